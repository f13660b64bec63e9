#pragma once

// The profile of the person playing on this device: the game in progress, the settings, the high
// scores and the statistics. It derives from ISavable directly: an abstract player base between
// them would add nothing.
//
// A saved game that cannot be resumed with the content in use (its phase, an advisor or a story
// is gone, or its day lies outside its patients history) is dropped with a warning when the
// profile is read; the settings, high scores and statistics are kept. A saved session with an
// empty patients history is no game in progress and reads as no session.
//
// The analytics events of a game's start and end ("StartNewGame", the win and loss events and
// "QuitGame") are sent by StartNewGameSession, SendGameEndAnalyticsEvents and QuitGameSession.
//
// A victory or a defeat is recorded once, at the moment the day-turn machine finds it
// (EndGameSession): counted by its kind and as quit, saved by the caller, then reported. The
// session stays for its game-over dialog but is no longer written into the profile, so a stop, a
// kill or a window closed while the dialog is up leaves a profile without a game to resume: a
// restart goes to the menu instead of reaching the same ending and counting it again.

#include "foundation/ISavable.h"
#include "player/Achievements.h"
#include "player/DailyChallengeResultData.h"
#include "player/GameHistory.h"
#include "player/HighScore.h"
#include "player/PlayerSettings.h"
#include "player/Statistics.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tarnwick {

class GameSession;
class IDayTurnView;

class LocalPlayer : public ISavable {
public:
    LocalPlayer();
    LocalPlayer(const LocalPlayer&) = delete;
    LocalPlayer& operator=(const LocalPlayer&) = delete;
    ~LocalPlayer() override;

    // No session, default settings, no high score, zero counters.
    void Init();

    // A session whose patients history is empty counts as none.
    bool HasSession() const;
    bool HasLanguageId() const;
    void SetLanguageId(std::optional<std::string> newLanguageId);
    const std::optional<std::string>& GetLanguageId() const;
    // The tutorial phase when the settings ask for it, else the first ordinary phase.
    std::int32_t GetInitialGamePhaseId() const;

    // A new game, played on `dayTurnView` (none: on the rules alone): counts it as started, then
    // starts it (a first day start that saves the profile), then sends "StartNewGame".
    void StartNewGameSession(IDayTurnView* dayTurnView);
    // The daily challenge of `dayNumber` (days since 2000-01-01), played on `dayTurnView`: a new
    // game without the tutorial whose draws all come from the day's seed, counted and announced
    // like any new game.
    void StartDailyGameSession(std::int32_t dayNumber, IDayTurnView* dayTurnView);
    // The saved game, played on `dayTurnView` from now on; nothing without a session.
    void ResumeGameSession(IDayTurnView* dayTurnView);
    // Counts the game as quit, whatever its ending, and drops the session; a session whose
    // ending EndGameSession recorded was counted then and is only dropped.
    void QuitGameSession();
    // Records the victory or defeat the session has reached: counts it (UpdateStatistics) and
    // counts it as quit, and keeps the session only for its game-over dialog: from now on the
    // profile is written without it. The caller saves the profile, then calls
    // SendGameEndAnalyticsEvents.
    void EndGameSession();
    // Once, after EndGameSession and the save that holds it: the win or loss event and
    // "QuitGame", flushed together.
    void SendGameEndAnalyticsEvents();

    // Each true when the running game's value became a new high score.
    bool TryUpdateDayHighScore();
    bool TryUpdateGrowthRateHighScore();
    bool TryUpdatePublicOpinionHighScore();
    // Counts a lost or won game by the session's state; a loss is classified before a win, in
    // the order capacity, money, public opinion.
    void UpdateStatistics();
    // Sends the win or loss event of the session's state, a loss classified as UpdateStatistics
    // does; nothing while the game goes on.
    void TrySendingGameOverAnalyticsEvent();

    std::unique_ptr<GameData> WriteSaveData() const override;
    // `gameData` must be a LocalPlayerData; a part it lacks reads as that part's defaults.
    void ReadSaveData(const GameData& gameData) override;

    std::unique_ptr<GameSession> gameSession;
    PlayerSettings playerSettings;
    HighScore highScore;
    Statistics statistics;
    // The last ended games, each added when its ending is recorded or it is quit.
    GameHistory gameHistory;
    Achievements achievements;
    // The goals the last ended or quit game earned, for the game-over screen to announce; not
    // saved.
    Achievements::AchievementList newAchievements;
    // The last daily challenge finished, recorded by EndGameSession; none before the first.
    std::optional<DailyChallengeResultData> dailyChallengeResult;
    // The daily challenge the next game in the main scene starts (the menu's choice); never
    // saved: a daily game in progress is the saved session itself.
    std::optional<std::int32_t> requestedDailyDayNumber;

private:
    // A daily game's ending, with its code, as the profile keeps it.
    void RecordDailyChallengeResult();
    // Marks the goals the history now meets as earned today, keeping them in newAchievements.
    void EarnAchievements();
};

}  // namespace tarnwick
