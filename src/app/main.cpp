// The tarnwick executable: reads the command line, prepares the data folder, the log and the
// process seed, then runs the application until it is closed or its frame budget is spent.

#include "content/LocalizationXmlModel.h"
#include "content/XmlModelManager.h"
#include "platform/app/Application.h"
#include "platform/app/LibraryVersions.h"
#include "platform/core/GameObject.h"
#include "platform/device/DataFolder.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "shell/AutoplayBot.h"
#include "shell/ComponentRegistration.h"
#include "shell/GameManager.h"
#include "shell/InteractiveMenuProbe.h"
#include "shell/ScenesFlowManager.h"
#include "version.h"

#include <CLI/CLI.hpp>
#include <CLI/Version.hpp>

#include <csignal>
#include <optional>
#include <regex>
#include <string>

namespace {
using namespace tarnwick::engine;

struct LaunchOptions {
    ApplicationOptions application;
    std::string dataDir;
    std::string gameData;
    std::string screenshot;
    std::string scene;
    std::string language;
    std::optional<std::uint64_t> seed;
    // Set when a bot plays: its seed (the process seed when --autoplay has no value).
    std::optional<std::uint64_t> autoplaySeed;
    int games = 1;
    std::string screenshots;
    bool exitWhenInteractive = false;
};

void OnStopSignal(int /*signal*/) {
    Application::RequestStopFromSignal();
}

void InstallSignalHandlers() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

// Loads the Init scene, whose content loader reads every content document. Content that does
// not load is a start-up error: the game stops with the reason rather than run without rules.
void LoadFirstScene(SceneManager& scenes) {
    const std::size_t caughtBefore = CaughtExceptions::TotalCount();
    scenes.LoadScene("Init");
    if (CaughtExceptions::TotalCount() > caughtBefore) {
        throw std::runtime_error("the game's content did not load: " +
                                 CaughtExceptions::All().back().message);
    }
}

// Hands the command line's language to the game manager, which takes it at boot; an id the
// content does not offer is a start-up error naming the offered ones.
void UseLaunchLanguage(const std::string& languageId) {
    std::string offered;
    for (const auto& language :
         tarnwick::XmlModelManager::instance().FindModels<tarnwick::LocalizationXmlModel>()) {
        if (language->languageId == languageId) {
            tarnwick::GameManager::instance()->launchLanguageId = languageId;
            return;
        }
        offered += (offered.empty() ? "" : ", ") + language->languageId.value_or("");
    }
    throw std::runtime_error("no language with the id " + languageId + "; offered: " + offered);
}

// A bot that taps through the game, in an object of its own that survives the scene changes.
void StartAutoplay(SceneManager& scenes, const LaunchOptions& options) {
    GameObject& object = scenes.CreateGameObject("Autoplay");
    auto& bot = object.AddComponent<tarnwick::AutoplayBot>();
    bot.seed = *options.autoplaySeed;
    bot.games = options.games;
    bot.screenshotFolder = options.screenshots;
    if (!options.screenshots.empty()) {
        Log::Info("Autoplay writes a picture of each day into {}", options.screenshots);
    }
}

// Shows a scene named on the command line beside the first scene, and only it: the scene flow,
// which would load the logo and then the menu over it, is switched off before its first frame.
void ShowSceneAlone(SceneManager& scenes, const std::string& sceneName) {
    if (tarnwick::ScenesFlowManager* flow = tarnwick::ScenesFlowManager::instance()) {
        flow->SetEnabled(false);
    }
    Scene& scene = scenes.LoadScene(sceneName);
    scenes.SetActiveScene(scene);
    Log::Info("Showing scene {} alone: the scene flow does not start", sceneName);
}

// The game's version, then each library's, one per line, for bug reports.
std::string VersionText() {
    auto libraries = EngineLibraryVersions();
    libraries.push_back({"CLI11", "", CLI11_VERSION});
    std::string text =
        std::string("tarnwick ") + TARNWICK_VERSION + "\n" + FormatLibraryVersions(libraries);
    text.pop_back();
    return text;
}

int RunGame(LaunchOptions options) {
    DataFolder::Use(options.dataDir.empty() ? DataFolder::DefaultPath()
                                            : std::filesystem::path(options.dataDir));
    Log::Initialize(DataFolder::Path());
    Random::SetProcessSeed(options.seed.value_or(Random::EntropySeed()));
    Log::Info("Tarnwick {} starting: seed {}, data folder {}", TARNWICK_VERSION,
              Random::ProcessSeed(), DataFolder::Path().string());

    std::unique_ptr<Application> application;
    try {
        application = std::make_unique<Application>(options.application);
    } catch (const std::runtime_error& error) {
        if (options.application.headless) {
            throw;
        }
        Log::Warning("No display available ({}); running headless on the real clock", error.what());
        options.application.headless = true;
        options.application.realtime = true;
        application = std::make_unique<Application>(options.application);
    }
    InstallSignalHandlers();
    tarnwick::RegisterAllComponents(ComponentRegistry::Instance());
    if (!options.gameData.empty()) {
        Resources::SetRoot(options.gameData);
    }
    Log::Info("Game data in {}", Resources::Root().string());
    LoadFirstScene(application->sceneManager());
    if (!options.language.empty()) {
        UseLaunchLanguage(options.language);
    }
    if (options.autoplaySeed) {
        if (*options.autoplaySeed == 0) {
            options.autoplaySeed = Random::ProcessSeed();
        }
        StartAutoplay(application->sceneManager(), options);
    }
    if (options.exitWhenInteractive) {
        application->sceneManager()
            .CreateGameObject("InteractiveMenuProbe")
            .AddComponent<tarnwick::InteractiveMenuProbe>();
    }
    if (!options.scene.empty()) {
        ShowSceneAlone(application->sceneManager(), options.scene);
    }
#ifdef __EMSCRIPTEN__
    // The browser runs the frames after main returns, so the application outlives this call.
    static std::unique_ptr<Application> inPage;
    inPage = std::move(application);
    inPage->RunInBrowser([](int exitCode) {
        Log::Info("Tarnwick stopped after {} frames (exit code {})", inPage->framesRun(), exitCode);
    });
    return 0;
#else
    int exitCode = application->Run();
    if (!options.screenshot.empty() && !application->SaveScreenshot(options.screenshot) &&
        exitCode == 0) {
        exitCode = 1;
    }
    Log::Info("Tarnwick stopped after {} frames", application->framesRun());
    application.reset();
    Log::Shutdown();
    return exitCode;
#endif
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Tarnwick: steer a city through an epidemic, one day at a time.", "tarnwick"};
    cli.set_version_flag("--version", VersionText,
                         "Print the version of the game and of its libraries, and exit");

    LaunchOptions options;
    std::string windowed;
    std::int64_t frames = -1;
    cli.add_option("--windowed", windowed, "Window size in pixels, e.g. 1280x720")
        ->check([](const std::string& value) {
            return std::regex_match(value, std::regex("[1-9][0-9]{1,4}x[1-9][0-9]{1,4}"))
                       ? std::string()
                       : std::string("expected WIDTHxHEIGHT, e.g. 1280x720");
        });
    cli.add_flag("--fullscreen", options.application.window.fullscreen, "Start in fullscreen");
    cli.add_option("--data-dir", options.dataDir,
                   "Persistent data folder (save, log, analytics outbox)");
    cli.add_option(
        "--data", options.gameData,
        "The game's data folder (content, scenes, assets); default: beside the executable");
    cli.add_flag("--headless", options.application.headless,
                 "Run without a window, in virtual time unless --realtime");
    cli.add_flag("--realtime", options.application.realtime,
                 "Use the real clock even when headless");
    cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", options.screenshot,
                   "Write the last frame to this PNG file at exit");
    cli.add_option("--language", options.language,
                   "Play in this language (a language id such as English), as if picked in "
                   "the language menu");
    std::uint64_t autoplaySeed = 0;
    const CLI::Option* autoplayOption =
        cli.add_option("--autoplay", autoplaySeed,
                       "A bot plays through the screens, choosing at random from SEED (default: "
                       "the process seed)")
            ->expected(0, 1)
            ->default_str("0");
    cli.add_option("--games", options.games, "With --autoplay: stop after N games")
        ->check(CLI::PositiveNumber);
    cli.add_option("--screenshots", options.screenshots,
                   "With --autoplay: write a picture of each day into this folder");
    cli.add_flag("--exit-when-interactive", options.exitWhenInteractive,
                 "Stop at the end of the first frame in which the menu takes a tap (start-up "
                 "timings)");
    cli.add_option("--scene", options.scene, "Start from this scene (after Init), e.g. Gallery");
    std::uint64_t seed = 0;
    const CLI::Option* seedOption =
        cli.add_option("--seed", seed, "Seed of every random generator, for a reproducible run");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help and version end normally; a bad command line is a usage error.
        return cli.exit(error) == 0 ? 0 : 2;
    }
    if (!windowed.empty()) {
        const auto x = windowed.find('x');
        options.application.window.width = std::stoi(windowed.substr(0, x));
        options.application.window.height = std::stoi(windowed.substr(x + 1));
    } else if (options.application.headless) {
        // Headless frames (screenshots) are drawn at the reference resolution.
        options.application.window.width = 1920;
        options.application.window.height = 1080;
    }
    options.application.maxFrames = frames;
    if (seedOption->count() > 0) {
        options.seed = seed;
    }
    if (autoplayOption->count() > 0) {
        options.autoplaySeed = autoplaySeed;
    }

    try {
        return RunGame(options);
    } catch (const std::exception& error) {
        Log::Error("Start-up failed: {}", error.what());
        return 1;
    }
}
