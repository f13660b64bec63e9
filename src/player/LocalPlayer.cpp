#include "player/LocalPlayer.h"

#include "content/AchievementXmlModel.h"
#include "content/AdvisorXmlModel.h"
#include "content/GamePhaseXmlModel.h"
#include "content/GameStoryXmlModel.h"
#include "content/XmlModelManager.h"
#include "platform/log/Log.h"
#include "player/EGameOutcome.h"
#include "player/LocalPlayerData.h"
#include "services/AnalyticsManager.h"
#include "services/TarnwickAnalyticsEvent.h"
#include "services/TarnwickAnalyticsEventParameter.h"
#include "simulation/DailyChallenge.h"
#include "simulation/GameSession.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tarnwick {
namespace {

// The first id of `ids` that is listed more than once; none when every id is listed once.
std::optional<std::int32_t> FindRepeatedId(const std::vector<std::int32_t>& ids) {
    std::unordered_set<std::int32_t> seen;
    for (const std::int32_t id : ids) {
        if (!seen.insert(id).second) {
            return id;
        }
    }
    return std::nullopt;
}

// Why the saved game cannot be resumed with the content in use; none when it can.
std::optional<std::string> FindContentProblem(const GameSessionData& data) {
    const XmlModelManager& registry = XmlModelManager::instance();
    if (registry.FindModel<GamePhaseXmlModel>(data.gamePhaseId) == nullptr) {
        return fmt::format("its game phase {} is not in the content", data.gamePhaseId);
    }
    if (!data.gamePhaseData.has_value()) {
        return std::string("it holds no game phase record");
    }
    if (registry.FindModel<GamePhaseXmlModel>(data.gamePhaseData->gamePhaseId) == nullptr) {
        return fmt::format("its game phase {} is not in the content",
                           data.gamePhaseData->gamePhaseId);
    }
    for (const std::int32_t advisorId : data.advisorIds) {
        if (registry.FindModel<AdvisorXmlModel>(advisorId) == nullptr) {
            return fmt::format("its advisor {} is not in the content", advisorId);
        }
    }
    for (const std::int32_t storyId : data.activeGameStoryIds) {
        if (registry.FindModel<GameStoryXmlModel>(storyId) == nullptr) {
            return fmt::format("its story {} is not in the content", storyId);
        }
    }
    return std::nullopt;
}

// Why the saved game cannot be true, holding what no game played by the rules holds; none when
// it can. A game's day, length and phase start day are never below zero and lie within its
// history; its patients counts and its capacity are never below zero; it never lists an advisor
// or an active story twice; its phase record is of its own phase. Money and the growth rate have
// no bound in the rules, and the rules' sums saturate, so any value of theirs, the integer limits
// included, is one a game can reach and is resumed. Vaccine and public opinion start from the
// content's values and are clamped to 0 to 100 only when they change, so they are resumed as
// saved and the win and loss tests read them as they are.
std::optional<std::string> FindImpossibleValue(const GameSessionData& data) {
    if (data.gamePhaseData->gamePhaseId != data.gamePhaseId) {
        return fmt::format("its phase record is of game phase {}, not of its game phase {}",
                           data.gamePhaseData->gamePhaseId, data.gamePhaseId);
    }
    if (const auto advisorId = FindRepeatedId(data.advisorIds)) {
        return fmt::format("its advisor {} is listed twice", *advisorId);
    }
    if (const auto storyId = FindRepeatedId(data.activeGameStoryIds)) {
        return fmt::format("its story {} is listed twice", *storyId);
    }
    const auto historyDays = static_cast<std::int64_t>(data.patients.size());
    if (data.day < 0 || data.day >= historyDays) {
        return fmt::format("its day {} is outside its patients history of {} days", data.day,
                           historyDays);
    }
    if (data.maxDays < 0) {
        return fmt::format("its length of {} days is below zero", data.maxDays);
    }
    const std::int32_t maxDays = data.maxDays > 0 ? data.maxDays : GameSession::INITIAL_MAX_DAYS;
    if (maxDays > historyDays) {
        return fmt::format("its length of {} days is longer than its patients history of {} days",
                           maxDays, historyDays);
    }
    const std::int32_t startDay = data.gamePhaseData->startDay;
    if (startDay < 0 || startDay > data.day) {
        return fmt::format("its phase start day {} is outside days 0 to {}", startDay, data.day);
    }
    const auto negative = std::find_if(data.patients.begin(), data.patients.end(),
                                       [](std::int32_t count) { return count < 0; });
    if (negative != data.patients.end()) {
        return fmt::format("its patients count {} on day {} is below zero", *negative,
                           negative - data.patients.begin() + 1);
    }
    if (data.capacity < 0) {
        return fmt::format("its capacity {} is below zero", data.capacity);
    }
    return std::nullopt;
}

std::optional<std::string> FindResumeProblem(const GameSessionData& data) {
    if (auto problem = FindContentProblem(data)) {
        return problem;
    }
    if (const auto& daily = data.dailyChallengeData;
        daily && daily->date && !daily->date->empty() && !DailyChallenge::ParseDate(*daily->date)) {
        return "its daily challenge has the date " + *daily->date + ", which is no date";
    }
    return FindImpossibleValue(data);
}

// The event `eventName` with the games played and, when a session is given, its day.
TarnwickAnalyticsEvent MakeAnalyticsEvent(const char* eventName, std::int32_t totGamesPlayed,
                                          const GameSession* session) {
    TarnwickAnalyticsEvent analyticsEvent(std::make_shared<TarnwickAnalyticsEventName>(eventName));
    analyticsEvent.AddParam(std::make_shared<TarnwickAnalyticsEventParameter>(
                                TarnwickAnalyticsEventParameter::TotGamesPlayed),
                            std::to_string(totGamesPlayed));
    if (session != nullptr) {
        analyticsEvent.AddParam(std::make_shared<TarnwickAnalyticsEventParameter>(
                                    TarnwickAnalyticsEventParameter::GameCurrentDay),
                                std::to_string(session->day));
    }
    return analyticsEvent;
}

void SendAnalyticsEvent(const char* eventName, std::int32_t totGamesPlayed,
                        const GameSession* session) {
    MakeAnalyticsEvent(eventName, totGamesPlayed, session).Send();
}

// The win or loss event of the session's state, a loss classified first; none while the game
// goes on.
const char* GameOverAnalyticsEventName(const GameSession& session) {
    if (session.HasPlayerLose()) {
        if (session.HasPlayerLoseDueCapacity()) {
            return TarnwickAnalyticsEventName::LoseGamePatients;
        }
        if (session.HasPlayerLoseDueMoney()) {
            return TarnwickAnalyticsEventName::LoseGameMoney;
        }
        return TarnwickAnalyticsEventName::LoseGamePubOp;
    }
    if (session.HasPlayerWon()) {
        return TarnwickAnalyticsEventName::WinGame;
    }
    return nullptr;
}

// The ending of an ended session, a loss classified first as the counters do.
EGameOutcome EndedGameOutcome(const GameSession& session) {
    if (session.HasPlayerLose()) {
        if (session.HasPlayerLoseDueCapacity()) {
            return EGameOutcome::LOST_PATIENTS;
        }
        if (session.HasPlayerLoseDueMoney()) {
            return EGameOutcome::LOST_MONEY;
        }
        return EGameOutcome::LOST_PUBLIC_OPINION;
    }
    return session.HasPlayerWon() ? EGameOutcome::WON : EGameOutcome::QUIT;
}

}  // namespace

LocalPlayer::LocalPlayer() {
    Init();
}

// Defined here because the header only declares GameSession, and the unique_ptr needs the full
// type to delete it.
LocalPlayer::~LocalPlayer() = default;

void LocalPlayer::Init() {
    gameSession.reset();
    playerSettings = PlayerSettings();
    highScore = HighScore();
    statistics = Statistics();
    gameHistory = GameHistory();
    achievements = Achievements();
    newAchievements.clear();
}

// Stricter than the null checks in the other methods, which also act on a session whose history is
// empty.
bool LocalPlayer::HasSession() const {
    return gameSession != nullptr && !gameSession->patients.empty();
}

bool LocalPlayer::HasLanguageId() const {
    return playerSettings.HasLanguageId();
}

void LocalPlayer::SetLanguageId(std::optional<std::string> newLanguageId) {
    playerSettings.SetLanguageId(std::move(newLanguageId));
}

const std::optional<std::string>& LocalPlayer::GetLanguageId() const {
    return playerSettings.GetLanguageId();
}

std::int32_t LocalPlayer::GetInitialGamePhaseId() const {
    return playerSettings.showTutorial ? GameSession::TUTORIAL_GAME_PHASE_ID
                                       : GameSession::INITIAL_PHASE_ID;
}

void LocalPlayer::StartNewGameSession(IDayTurnView* dayTurnView) {
    gameSession = std::make_unique<GameSession>();
    gameSession->dayTurnView = dayTurnView;
    const std::int32_t initialGamePhaseId = GetInitialGamePhaseId();
    gameSession->Initialize(playerSettings.showTutorial);
    // Counted before it starts: the first day start saves the profile with the new game in it,
    // and that save must count it, or a kill then leaves a game that was never started.
    statistics.IncreaseTotGamesPlayed();
    gameSession->Start(initialGamePhaseId);
    SendAnalyticsEvent(TarnwickAnalyticsEventName::StartNewGame, statistics.totGamesPlayed,
                       nullptr);
}

void LocalPlayer::StartDailyGameSession(std::int32_t dayNumber, IDayTurnView* dayTurnView) {
    gameSession = std::make_unique<GameSession>();
    gameSession->dayTurnView = dayTurnView;
    gameSession->dailyChallenge.emplace(dayNumber);
    gameSession->Initialize(false);
    statistics.IncreaseTotGamesPlayed();
    gameSession->Start(GameSession::INITIAL_PHASE_ID);
    SendAnalyticsEvent(TarnwickAnalyticsEventName::StartNewGame, statistics.totGamesPlayed,
                       nullptr);
}

void LocalPlayer::ResumeGameSession(IDayTurnView* dayTurnView) {
    if (gameSession != nullptr) {
        gameSession->dayTurnView = dayTurnView;
        gameSession->Resume();
    }
}

void LocalPlayer::QuitGameSession() {
    if (gameSession == nullptr) {
        return;
    }
    if (!gameSession->endingRecorded) {
        statistics.IncreaseGamesQuit();
        gameHistory.Record(*gameSession, EGameOutcome::QUIT);
        EarnAchievements();
        SendAnalyticsEvent(TarnwickAnalyticsEventName::QuitGame, statistics.totGamesPlayed,
                           gameSession.get());
    }
    gameSession->Dispose();
    gameSession.reset();
}

void LocalPlayer::EndGameSession() {
    if (gameSession == nullptr || gameSession->endingRecorded) {
        return;
    }
    UpdateStatistics();
    statistics.IncreaseGamesQuit();
    RecordDailyChallengeResult();
    gameHistory.Record(*gameSession, EndedGameOutcome(*gameSession));
    EarnAchievements();
    gameSession->endingRecorded = true;
}

void LocalPlayer::EarnAchievements() {
    newAchievements = achievements.Earn(
        XmlModelManager::instance().FindModels<AchievementXmlModel>(), gameHistory.games,
        DailyChallenge::FormatDate(DailyChallenge::TodayUtc()));
}

void LocalPlayer::RecordDailyChallengeResult() {
    if (!gameSession->dailyChallenge) {
        return;
    }
    const GameSession& session = *gameSession;
    DailyChallengeResultData result;
    result.date = DailyChallenge::FormatDate(session.dailyChallenge->dayNumber);
    // Classified as the statistics are: a loss before a win.
    result.outcome = session.HasPlayerLoseDueCapacity() ? DailyChallengeResultData::LOST_PATIENTS
                     : session.HasPlayerLoseDueMoney()  ? DailyChallengeResultData::LOST_MONEY
                     : session.HasPlayerLoseDuePublicOpinion()
                         ? DailyChallengeResultData::LOST_PUBLIC_OPINION
                         : DailyChallengeResultData::WON;
    result.day = session.day;
    result.code = session.dailyChallenge->Code();
    dailyChallengeResult = std::move(result);
}

void LocalPlayer::SendGameEndAnalyticsEvents() {
    if (gameSession == nullptr) {
        return;
    }
    // Both reach the outbox in one write: a kill keeps both or neither.
    if (const char* eventName = GameOverAnalyticsEventName(*gameSession)) {
        MakeAnalyticsEvent(eventName, statistics.totGamesPlayed, gameSession.get()).Log();
    }
    MakeAnalyticsEvent(TarnwickAnalyticsEventName::QuitGame, statistics.totGamesPlayed,
                       gameSession.get())
        .Log();
    AnalyticsManager::FlushEvents();
}

// This and the two methods below give false without a session; otherwise HighScore decides whether
// the value is a record and stores it.
bool LocalPlayer::TryUpdateDayHighScore() {
    return gameSession != nullptr && highScore.TryUpdateDayHighScore(gameSession->day);
}

bool LocalPlayer::TryUpdateGrowthRateHighScore() {
    return gameSession != nullptr &&
           highScore.TryUpdateGrowthRateHighScore(gameSession->growthRate);
}

bool LocalPlayer::TryUpdatePublicOpinionHighScore() {
    return gameSession != nullptr &&
           highScore.TryUpdatePublicOpinionHighScore(gameSession->publicOpinion);
}

// Keeps no note of what it has counted: each call adds one for as long as the session reads as
// lost or won.
void LocalPlayer::UpdateStatistics() {
    if (gameSession == nullptr) {
        return;
    }
    if (gameSession->HasPlayerLose()) {
        // Only the first matching cause counts, so a game lost on both capacity and money adds to
        // the patients counter alone.
        if (gameSession->HasPlayerLoseDueCapacity()) {
            statistics.IncreaseGamesLostForPatients();
        } else if (gameSession->HasPlayerLoseDueMoney()) {
            statistics.IncreaseGamesLostForMoney();
        } else if (gameSession->HasPlayerLoseDuePublicOpinion()) {
            statistics.IncreaseGamesLostForPublicOpinion();
        }
    } else if (gameSession->HasPlayerWon()) {
        statistics.IncreaseGamesWon();
    }
}

void LocalPlayer::TrySendingGameOverAnalyticsEvent() {
    if (gameSession == nullptr) {
        return;
    }
    if (const char* eventName = GameOverAnalyticsEventName(*gameSession)) {
        SendAnalyticsEvent(eventName, statistics.totGamesPlayed, gameSession.get());
    }
}

std::unique_ptr<GameData> LocalPlayer::WriteSaveData() const {
    auto data = std::make_unique<LocalPlayerData>();
    // An ended game is over even while its dialog is up: it is not saved to be resumed.
    if (gameSession != nullptr && !gameSession->endingRecorded) {
        const std::unique_ptr<GameData> session = gameSession->WriteSaveData();
        data->gameSessionData = dynamic_cast<const GameSessionData&>(*session);
    }
    data->playerSettingsData =
        dynamic_cast<const PlayerSettingsData&>(*playerSettings.WriteSaveData());
    data->highScoreData = dynamic_cast<const HighScoreData&>(*highScore.WriteSaveData());
    data->statisticsData = dynamic_cast<const StatisticsData&>(*statistics.WriteSaveData());
    data->dailyChallengeResultData = dailyChallengeResult;
    data->gameHistoryData = dynamic_cast<const GameHistoryData&>(*gameHistory.WriteSaveData());
    data->achievementsData = dynamic_cast<const AchievementsData&>(*achievements.WriteSaveData());
    return data;
}

void LocalPlayer::ReadSaveData(const GameData& gameData) {
    const auto& data = dynamic_cast<const LocalPlayerData&>(gameData);

    gameSession.reset();
    if (data.gameSessionData.has_value() && !data.gameSessionData->patients.empty()) {
        if (const auto problem = FindResumeProblem(*data.gameSessionData)) {
            engine::Log::Warning(
                "LocalPlayer - the saved game cannot be resumed and is dropped: {}", *problem);
        } else {
            auto session = std::make_unique<GameSession>();
            session->ReadSaveData(*data.gameSessionData);
            gameSession = std::move(session);
        }
    }

    playerSettings = PlayerSettings();
    if (data.playerSettingsData.has_value()) {
        playerSettings.ReadSaveData(*data.playerSettingsData);
    }
    highScore = HighScore();
    if (data.highScoreData.has_value()) {
        highScore.ReadSaveData(*data.highScoreData);
    }
    statistics = Statistics();
    if (data.statisticsData.has_value()) {
        statistics.ReadSaveData(*data.statisticsData);
    }
    gameHistory = GameHistory();
    if (data.gameHistoryData.has_value()) {
        gameHistory.ReadSaveData(*data.gameHistoryData);
    }
    achievements = Achievements();
    newAchievements.clear();
    if (data.achievementsData.has_value()) {
        achievements.ReadSaveData(*data.achievementsData);
    }
    dailyChallengeResult.reset();
    if (data.dailyChallengeResultData.has_value() && data.dailyChallengeResultData->date &&
        !data.dailyChallengeResultData->date->empty()) {
        dailyChallengeResult = data.dailyChallengeResultData;
    }
}

}  // namespace tarnwick
