#pragma once

// The game booted without its screens, for playing many games in one process: the first scene
// loads headless in virtual time with its scene flow held, so the game manager boots the content,
// the profile and localization as it does in the game, but no menu or main scene ever loads.
// Analytics and audio are off (no frame runs to retire the music's voices, so the audio manager
// is taken out and the phases start none) and the profile is never written to disk. Its save points
// are skipped unless asked for: nothing reads a simulated game's save back, and serializing the
// whole profile at every save point was half the time of a game. Asked for, each save point
// serializes the profile as the game does and keeps the text in memory.
//
// A game is played on a view of its own (IDayTurnView): where the screens would show a step,
// the strategy plays it and the view announces the step's end with the completion event the
// day-turn machine waits for; it picks the day's advisors through the phase's spawn policy the
// way the advisors screen does. No frame runs, so no screen, chart or sound does either. Each day
// the view notes the values the bot finds when the advisors come up, the chart's overflow warning
// among them, and what it then chooses: the record's day-by-day trace.

#include "GameRecord.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace tarnwick {
class LocalPlayer;
namespace engine {
class Application;
}
}  // namespace tarnwick

namespace tarnwick::sim {

class Strategy;

// What the profile's save points do in a headless game.
enum class ProfileSaves { Skipped, Serialized };

class HeadlessGame {
public:
    // Boots from the game data in `gameData` (the default one when empty); std::runtime_error
    // when the content does not load.
    explicit HeadlessGame(const std::filesystem::path& gameData,
                          ProfileSaves saves = ProfileSaves::Skipped);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // One whole game from a new session with the tutorial off; the same seed and strategy give
    // the same game. std::runtime_error when the game does not end within MAX_DAYS.
    GameRecord Play(std::uint64_t seed, Strategy& strategy);

    static constexpr std::int32_t MAX_DAYS = 1000;

    // The ids of every suggestion and every story of the content, in id order.
    static std::vector<std::int32_t> SuggestionIds();
    static std::vector<std::int32_t> StoryIds();

private:
    LocalPlayer& Player() const;

    // A data folder of its own, removed with the game even when the boot fails.
    class ScratchFolder {
    public:
        ScratchFolder();
        ~ScratchFolder();
        ScratchFolder(const ScratchFolder&) = delete;
        ScratchFolder& operator=(const ScratchFolder&) = delete;
        const std::filesystem::path& path() const { return path_; }

    private:
        std::filesystem::path path_;
    };

    ScratchFolder dataFolder_;
    std::unique_ptr<engine::Application> app_;
};

// The seed of game `index` of a run with `runSeed`.
std::uint64_t GameSeed(std::uint64_t runSeed, std::int64_t index);

}  // namespace tarnwick::sim
