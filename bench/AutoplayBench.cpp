// Whole games played by the bot through the screens, headless and without rendering, from a
// profile with the tutorial done: games per second of one core. Runs once per process, since the
// content registry lives for the process.

#include "FlowSupport.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "shell/AutoplayBot.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace tarnwick::bench {
namespace {

constexpr const char* TUTORIAL_DONE_PROFILE =
    R"({"gameSessionData":{"maxDays":0,"day":0,"vaccineDevelopment":0,"growthRate":0,)"
    R"("capacity":0,"money":0,"publicOpinion":0,"patients":[],"advisorIds":[],)"
    R"("activeGameStoryIds":[],"gamePhaseId":0,"gamePhaseData":{"gamePhaseId":0,"startDay":0}},)"
    R"("playerSettingsData":{"skipIntro":true,"showTutorial":false,"musicOn":true,"sfxOn":true,)"
    R"("languageId":"English"},"highScoreData":{"day":2147483647,"growthRate":2147483647,)"
    R"("publicOpinion":-2147483648},"statisticsData":{"totGamesPlayed":0,"gamesWon":0,)"
    R"("gamesQuit":0,"gamesLostForMoney":0,"gamesLostForPublicOpinion":0,)"
    R"("gamesLostForPatients":0}})";

void BM_AutoplayGames(benchmark::State& state) {
    const auto games = static_cast<int>(state.range(0));
    for (auto _ : state) {
        GameProcess process(TUTORIAL_DONE_PROFILE);
        engine::SceneManager& scenes = process.app->sceneManager();
        scenes.LoadScene("Init");
        auto& bot = scenes.CreateGameObject("Autoplay").AddComponent<AutoplayBot>();
        bot.seed = 11;
        bot.games = games;
        bot.chronicle = [](const std::string&) {};
        std::int64_t frames = 0;
        const auto start = std::chrono::steady_clock::now();
        while (process.app->RunOneFrame()) {
            ++frames;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["games_per_second"] = games / seconds;
        state.counters["frames_per_game"] = static_cast<double>(frames) / games;
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_AutoplayGames)->Arg(5)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnwick::bench
