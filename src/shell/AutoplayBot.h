#pragma once

// A player for demos and soak tests: it taps through the game's screens with the same input a
// person gives (a press and a release at a button's centre), choosing cards and options at random
// from its own seed. A button is tapped once it has stood still for a moment, so entrances have
// ended; after a tap the bot waits before looking again. It writes a chronicle line for each day
// and, with a screenshot folder, a picture of each day's summary. After the games asked for it
// stops the application; when nothing can be tapped for a minute of game time, or a day's
// picture cannot be written, it stops it with exit code 1.

#include "foundation/MonoSingleton.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/random/RandomEngine.h"
#include "platform/ui/Button.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace tarnwick {
namespace engine {
class ComponentType;
class GameObject;
}  // namespace engine

class DailyChallengeButton;

class AutoplayBot : public MonoSingletonOf<AutoplayBot> {
public:
    static void DescribeType(engine::ComponentType& type);

    // Frames a button must keep still before it is tapped, and frames to wait after a tap.
    static constexpr int SETTLE_FRAMES = 20;
    static constexpr int COOLDOWN_FRAMES = 15;
    static constexpr double STALL_SECONDS = 60.0;

    std::uint64_t seed = 1;
    int games = 1;
    // Plays today's daily challenge from the menu's daily button instead of Play.
    bool daily = false;
    // Where the daily pictures go; empty writes none.
    std::filesystem::path screenshotFolder;
    // Where the chronicle goes; the default prints to standard output.
    std::function<void(const std::string&)> chronicle;

    int gamesFinished() const { return gamesFinished_; }

protected:
    void OnMonoSingletonStart() override;
    void OnMonoSingletonUpdate() override;

private:
    // The button to press next, decided once and kept while it can still be pressed; or none.
    engine::Button* ChooseTarget();
    engine::Button* DecideTarget();
    // The menu's daily button; none, stopping the run, once today's challenge was played.
    engine::Button* DailyChallengeTarget(const DailyChallengeButton& dailyButton);
    bool Settled(const engine::Button& button);
    void Tap(const engine::Button& button);
    void NoteSuggestion();
    void NoteDayEnd();
    // Writes the day's picture into the screenshot folder; a picture that cannot be written
    // stops the run with exit code 1.
    void SaveDayPicture(std::int32_t day);
    void NoteGameOver();
    void Write(const std::string& line) const;

    engine::RandomEngine random_;
    int cooldown_ = 0;
    int gamesFinished_ = 0;
    bool waitingForGameToClose_ = false;
    double idleSeconds_ = 0.0;
    engine::Ref<engine::Button> chosen_;
    // The option of the suggestion the chosen button picks; -1 for other buttons.
    int chosenOption_ = -1;
    engine::Vector2 chosenAt_{};
    int stillFrames_ = 0;
    std::string pendingChoice_;
    std::int32_t notedDay_ = -1;
};

}  // namespace tarnwick
