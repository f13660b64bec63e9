// The tarnwick executable: reads the command line, prepares the data folder, the log and the
// process seed, then runs the application until it is closed or its frame budget is spent.

#include "content/LocalizationXmlModel.h"
#include "content/XmlModelManager.h"
#include "platform/app/Application.h"
#include "platform/app/LibraryVersions.h"
#include "platform/app/StartupTrace.h"
#include "platform/core/GameObject.h"
#include "platform/device/DataFolder.h"
#include "platform/device/DataFolderLock.h"
#include "platform/device/TemporaryFolder.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/resources/OnDemandFiles.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "player/LocalPlayer.h"
#include "shell/AutoplayBot.h"
#include "shell/ComponentRegistration.h"
#include "shell/DailyChallengeReplay.h"
#include "shell/FetchesAfterFirstScreen.h"
#include "shell/GameManager.h"
#include "shell/InitScene.h"
#include "shell/InteractiveMenuProbe.h"
#include "shell/ScenesFlowManager.h"
#include "simulation/DailyChallenge.h"
#include "version.h"

#include <CLI/CLI.hpp>
#include <CLI/Version.hpp>

#include <charconv>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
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
    // The process seed; without --seed, the bot's seed when --autoplay gives one.
    std::optional<std::uint64_t> seed;
    bool autoplay = false;
    // The bot's seed when --autoplay gives one; otherwise the bot plays from the process seed.
    std::optional<std::uint64_t> autoplaySeed;
    int games = 1;
    std::string screenshots;
    bool exitWhenInteractive = false;
    // With the bot: today's daily challenge instead of an ordinary game.
    bool daily = false;
    // The day taken as today for the daily challenge (--date); none: today on the UTC calendar.
    std::optional<std::int32_t> dailyDayNumber;
    // A daily challenge's code to replay (--verify).
    std::string verifyCode;
};

// A whole number from `minimum` to `maximum`, in decimal. CLI11's own conversion takes a number
// past the type's range as the type's limit and a leading 0 as octal; this check refuses the
// first and hands the conversion the number in plain decimal.
template <typename Number>
CLI::Validator WholeNumber(Number minimum, Number maximum) {
    return CLI::Validator(
        [minimum, maximum](std::string& text) {
            Number value{};
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            if (error != std::errc() || stop != end || value < minimum || value > maximum) {
                return "expected a whole number from " + std::to_string(minimum) + " to " +
                       std::to_string(maximum);
            }
            text = std::to_string(value);
            return std::string();
        },
        "INT in [" + std::to_string(minimum) + " - " + std::to_string(maximum) + "]");
}

template <typename Number>
CLI::Validator AnyWholeNumber() {
    return WholeNumber(std::numeric_limits<Number>::min(), std::numeric_limits<Number>::max());
}

// The first scene is loaded by every run and holds the managers: loading it again would make
// a second set of them.
std::string NotTheFirstScene(const std::string& name) {
    return name == tarnwick::InitScene::NAME
               ? std::string("the first scene ") + name +
                     " is loaded by every run; name another scene, e.g. Gallery"
               : std::string();
}

// The data folder of a run, locked for the run (one game per folder). Without --data-dir a bot
// plays in a throw-away folder, so it never touches the player's profile.
struct RunDataFolder {
    std::unique_ptr<TemporaryFolder> throwAway;
    std::unique_ptr<DataFolderLock> lock;
};

RunDataFolder UseDataFolder(const LaunchOptions& options) {
    RunDataFolder folder;
    std::filesystem::path path = options.dataDir.empty() ? DataFolder::DefaultPath()
                                                         : std::filesystem::path(options.dataDir);
    if ((options.autoplay || !options.verifyCode.empty()) && options.dataDir.empty()) {
        folder.throwAway = std::make_unique<TemporaryFolder>("tarnwick-autoplay");
        path = folder.throwAway->path();
        Log::Info("The bot plays in the throw-away data folder {}, removed at the end",
                  path.string());
    }
    DataFolder::Use(path);
    folder.lock = std::make_unique<DataFolderLock>(DataFolder::Path());
    return folder;
}

// The folders the pictures go to, checked before the run rather than found wanting at its end:
// --screenshots DIR is made when missing, --screenshot FILE must name a file in a folder that
// exists (none is made for it).
void PrepareScreenshotFolders(const LaunchOptions& options) {
    if (!options.screenshots.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.screenshots, error);
        if (error || !std::filesystem::is_directory(options.screenshots)) {
            throw std::runtime_error(
                "cannot use " + options.screenshots +
                " as the folder of the pictures: " + (error ? error.message() : "not a folder"));
        }
    }
    if (!options.screenshot.empty()) {
        const std::filesystem::path file = std::filesystem::absolute(options.screenshot);
        if (!std::filesystem::is_directory(file.parent_path())) {
            throw std::runtime_error("cannot write the screenshot " + options.screenshot +
                                     ": no folder " + file.parent_path().string());
        }
        if (std::filesystem::is_directory(file)) {
            throw std::runtime_error("cannot write the screenshot " + options.screenshot +
                                     ": it is a folder");
        }
    }
}

// Runs in signal context, at any point of the program, so it only passes the request on.
void OnStopSignal(int /*signal*/) {
    Application::RequestStopFromSignal();
}

// Until this has run, SIGINT and SIGTERM keep their default action and end the process at once.
void InstallSignalHandlers() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

// Loads the Init scene, whose content loader reads every content document. Content that does
// not load is a start-up error: the game stops with the reason rather than run without rules.
void LoadFirstScene(SceneManager& scenes) {
    // The total is compared with its value before the load, so an exception caught earlier is not
    // blamed on the content: 2 before and 2 after passes, 3 after throws.
    const std::size_t caughtBefore = CaughtExceptions::TotalCount();
    scenes.LoadScene("Init");
    if (CaughtExceptions::TotalCount() > caughtBefore) {
        // Only the last caught message is quoted, even when the load caught several.
        throw std::runtime_error("the game's content did not load: " +
                                 CaughtExceptions::All().back().message);
    }
}

// Hands the command line's language to the game manager, which takes it at boot; an id the
// content does not offer is a start-up error naming the offered ones.
void UseLaunchLanguage(const std::string& languageId) {
    // Collects the ids passed over; the list is complete only when the loop finds no match, the
    // one case that uses it.
    std::string offered;
    for (const auto& language :
         tarnwick::XmlModelManager::instance().FindModels<tarnwick::LocalizationXmlModel>()) {
        // The match is exact, so "english" does not find "English", and a record without an id
        // matches nothing.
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
    bot.seed = options.autoplaySeed.value_or(Random::ProcessSeed());
    bot.games = options.games;
    bot.daily = options.daily;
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
    // Drops the line end after the last library, since CLI11 adds its own when it prints the
    // version.
    text.pop_back();
    return text;
}

// Whether a "YYYY-MM-DD" date names a day a daily challenge can have.
std::string DailyChallengeDate(const std::string& text) {
    return tarnwick::DailyChallenge::ParseDate(text)
               ? std::string()
               : "expected a date YYYY-MM-DD from " +
                     tarnwick::DailyChallenge::FormatDate(
                         tarnwick::DailyChallenge::FIRST_DAY_NUMBER) +
                     " to " +
                     tarnwick::DailyChallenge::FormatDate(
                         tarnwick::DailyChallenge::LAST_DAY_NUMBER);
}

// Replays a daily challenge's code on the rules and prints how the game ended; a code that
// cannot be read or does not fit its game is refused with the reason, exit code 1.
int VerifyDailyCode(const LaunchOptions& options) {
    // The log goes to its file only: the output is the outcome, or the refusal.
    Log::SetStderrEnabled(false);
    RunDataFolder dataFolder = UseDataFolder(options);
    Log::Initialize(DataFolder::Path());
    Random::SetProcessSeed(options.seed.value_or(Random::EntropySeed()));
    ApplicationOptions application = options.application;
    application.headless = true;
    Application app(application);
    tarnwick::RegisterAllComponents(ComponentRegistry::Instance());
    if (!options.gameData.empty()) {
        Resources::SetRoot(options.gameData);
    }
    LoadFirstScene(app.sceneManager());
    if (tarnwick::ScenesFlowManager* flow = tarnwick::ScenesFlowManager::instance()) {
        flow->SetEnabled(false);
    }
    try {
        const tarnwick::DailyCodeContent content =
            tarnwick::DailyChallenge::DecodeCode(options.verifyCode);
        const tarnwick::DailyChallengeOutcome outcome =
            tarnwick::DailyChallengeReplay::Replay(content);
        std::cout << tarnwick::DailyChallengeReplay::Describe(outcome) << std::endl;
        return 0;
    } catch (const tarnwick::DailyCodeError& error) {
        std::cerr << "tarnwick: the code " << options.verifyCode << " is refused: " << error.what()
                  << std::endl;
        return 1;
    }
}

#ifndef __EMSCRIPTEN__
// The code of the daily game the bot finished, alone on the last line of the output; exit code
// 1 when the run ended before the game did.
int PrintDailyCode(int exitCode) {
    const tarnwick::GameManager* manager = tarnwick::GameManager::instance();
    const auto* result = manager != nullptr && manager->localPlayer
                             ? &manager->localPlayer->dailyChallengeResult
                             : nullptr;
    if (result == nullptr || !result->has_value() || !(*result)->code ||
        (*result)->date != tarnwick::DailyChallenge::FormatDate(manager->TodayDailyDayNumber())) {
        Log::Error("The run ended before today's daily challenge did: no code to print");
        return 1;
    }
    std::cout << *(*result)->code << std::endl;
    return exitCode;
}
#endif

int RunGame(LaunchOptions options) {
    RunDataFolder dataFolder = UseDataFolder(options);
    options.application.window.rendererCheckFolder = DataFolder::Path();
    Log::Initialize(DataFolder::Path());
    PrepareScreenshotFolders(options);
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
    application->BeginBoot();
    tarnwick::RegisterAllComponents(ComponentRegistry::Instance());
    StartupTrace::Mark("components registered");
    if (!options.gameData.empty()) {
        Resources::SetRoot(options.gameData);
    }
    Log::Info("Game data in {}", Resources::Root().string());
    if (options.scene.empty()) {
        OnDemandFiles::HoldFetches();
        application->sceneManager()
            .CreateGameObject("FetchesAfterFirstScreen")
            .AddComponent<tarnwick::FetchesAfterFirstScreen>();
    }
    LoadFirstScene(application->sceneManager());
    StartupTrace::Mark("first scene loaded");
    if (!options.language.empty()) {
        UseLaunchLanguage(options.language);
    }
    if (options.dailyDayNumber) {
        tarnwick::GameManager::instance()->dailyDayNumberOverride = options.dailyDayNumber;
    }
    if (options.autoplay) {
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
    static RunDataFolder inPageDataFolder;
    inPage = std::move(application);
    inPageDataFolder = std::move(dataFolder);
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
    if (options.daily) {
        exitCode = PrintDailyCode(exitCode);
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
    cli.add_option("--frames", frames, "Stop after N frames")
        ->transform(WholeNumber<std::int64_t>(0, std::numeric_limits<std::int64_t>::max()));
    cli.add_option("--screenshot", options.screenshot,
                   "Write the last frame to this PNG file at exit");
    cli.add_option("--language", options.language,
                   "Play in this language (a language id such as English), as if picked in "
                   "the language menu");
    std::uint64_t autoplaySeed = 0;
    CLI::Option* autoplayOption =
        cli.add_option("--autoplay", autoplaySeed,
                       "A bot plays through the screens, choosing at random from SEED "
                       "(default: the process seed), which also seeds the game unless --seed is "
                       "given; without --data-dir it plays in a throw-away data folder")
            ->expected(0, 1)
            ->transform(AnyWholeNumber<std::uint64_t>());
    cli.add_option("--games", options.games, "With --autoplay: stop after N games")
        ->transform(WholeNumber(1, std::numeric_limits<int>::max()))
        ->needs(autoplayOption);
    cli.add_option("--screenshots", options.screenshots,
                   "With --autoplay: write a picture of each day into this folder")
        ->needs(autoplayOption);
    cli.add_flag("--exit-when-interactive", options.exitWhenInteractive,
                 "Stop at the end of the first frame in which the menu takes a tap (start-up "
                 "timings)");
    bool traceStartup = false;
    cli.add_flag("--trace-startup", traceStartup,
                 "Log the moments of the start-up with the wall clock (start-up timings)");
    cli.add_option("--scene", options.scene, "Start from this scene (after Init), e.g. Gallery")
        ->check(NotTheFirstScene);
    cli.add_flag("--daily", options.daily,
                 "With --autoplay: the bot plays today's daily challenge and prints its code on "
                 "the last line")
        ->needs(autoplayOption);
    std::string dailyDate;
    cli.add_option("--date", dailyDate,
                   "The day taken as today for the daily challenge, YYYY-MM-DD (UTC)")
        ->check(DailyChallengeDate);
    cli.add_option("--verify", options.verifyCode,
                   "Replay a daily challenge's CODE and print how it ended, then exit; a code "
                   "that does not check or fit its game is refused (exit code 1)");
    std::uint64_t seed = 0;
    const CLI::Option* seedOption =
        cli.add_option("--seed", seed, "Seed of every random generator, for a reproducible run")
            ->transform(AnyWholeNumber<std::uint64_t>());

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
    if (autoplayOption->count() > 0) {
        options.autoplay = true;
        // `--autoplay` without a value leaves an empty result.
        if (!autoplayOption->results().front().empty()) {
            options.autoplaySeed = autoplaySeed;
        }
    }
    // The bot's seed also seeds the game, so `--autoplay=SEED` alone plays the same game again.
    options.seed =
        seedOption->count() > 0 ? std::optional<std::uint64_t>(seed) : options.autoplaySeed;

    if (!dailyDate.empty()) {
        options.dailyDayNumber = tarnwick::DailyChallenge::ParseDate(dailyDate);
    }

    if (traceStartup) {
        StartupTrace::Enable();
        StartupTrace::Mark("main");
    }
    try {
        if (!options.verifyCode.empty()) {
            return VerifyDailyCode(options);
        }
        return RunGame(options);
    } catch (const std::exception& error) {
        Log::Error("Start-up failed: {}", error.what());
        return 1;
    } catch (...) {
        Log::Error("Start-up failed: an exception of unknown type");
        return 1;
    }
}
