/*
 * Carries one phase of a session from start to stop: it binds the phase's content record by id,
 * plays its music, makes the advisor spawn policy and does the phase's part of each step of the
 * day. A new phase gets its record in Start; a loaded one gets it in ReadSaveData and its policy
 * and music in Resume. The handlers reach the HUD through the session's view and go on without it
 * when there is none.
 */
#include "simulation/GamePhase.h"

#include "content/GamePhaseXmlModel.h"
#include "content/XmlModelManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "services/AudioManager.h"
#include "simulation/AdvisorRandomSpawnPolicy.h"
#include "simulation/DailyChallengeRun.h"
#include "simulation/GamePhaseData.h"
#include "simulation/GameRequirementContext.h"
#include "simulation/GameSession.h"
#include "simulation/GameSessionFsm.h"
#include "simulation/IDayTurnView.h"

#include <stdexcept>

namespace tarnwick {

GamePhase::GamePhase() = default;

GamePhase::~GamePhase() = default;

// The record id and start day are set before the policy is made, because a daily game's advisor
// stream is seeded from both.
void GamePhase::Start(GameSession& session, std::int32_t gamePhaseId, std::int32_t day) {
    gameSession = &session;
    BindRecord(gamePhaseId);
    startDay = day;
    CreateAdvisorSpawnPolicy();
}

void GamePhase::Stop() {
    StopMusic();
}

// ReadSaveData must have bound the record first: StartMusic reads it and throws without one, and a
// daily game's seed uses the id and start day it restored.
void GamePhase::Resume(GameSession& session) {
    gameSession = &session;
    CreateAdvisorSpawnPolicy();
    StartMusic();
}

void GamePhase::Dispose() {
    StopMusic();
}

void GamePhase::StartMusic() {
    const GamePhaseXmlModel& record = Record();
    if (!record.musicAudioClip.has_value() || record.musicAudioClip->empty()) {
        return;
    }
    // Without the audio manager (a session run outside the game's scenes) no music plays.
    AudioManager* audioManager = AudioManager::instance();
    if (audioManager == nullptr) {
        return;
    }
    // The returned source is kept as the handle that StopMusic needs to end this music.
    musicAudioSource = audioManager->PlayMusic(engine::AudioClip::Load(*record.musicAudioClip),
                                               record.musicVolume);
}

// Clearing the source makes a second call harmless, so Dispose may follow Stop. It is cleared even
// when the audio manager is already gone.
void GamePhase::StopMusic() {
    if (!musicAudioSource) {
        return;
    }
    if (AudioManager* audioManager = AudioManager::instance()) {
        audioManager->StopMusic(musicAudioSource.Get());
    }
    musicAudioSource.Reset();
}

std::string GamePhase::GetName() const {
    return Record().name.value_or("");
}

IAdvisorSpawnPolicy& GamePhase::GetAdvisorSpawnPolicy() {
    if (advisorSpawnPolicy == nullptr) {
        throw std::logic_error("the game phase has not been started or resumed");
    }
    return *advisorSpawnPolicy;
}

std::int32_t GamePhase::GetNextPhaseId() const {
    return Record().nextPhaseId;
}

std::int32_t GamePhase::GetPhaseId() const {
    return Record().id;
}

std::int32_t GamePhase::GetStartDay() const {
    return startDay;
}

// Without end conditions a phase goes on until something else ends the game. A missing record
// still throws here, as it is read first.
bool GamePhase::IsFinished() const {
    const GamePhaseXmlModel& record = Record();
    if (record.endConditions == nullptr || gameSession == nullptr) {
        return false;
    }
    return record.endConditions->IsSatisfied(GameRequirementContext(*gameSession));
}

void GamePhase::DayStart_Enter() {
    if (IDayTurnView* view = View()) {
        view->UpdateDayValues();
    }
    SaveProfile();
}

// The session and the next id are taken into locals first, and the old music stops before
// StartGamePhase starts the new phase's.
void GamePhase::ChangeGamePhase_Enter() {
    GameSession& session = Session();
    const std::int32_t nextPhaseId = GetNextPhaseId();
    Stop();
    // Replaces this object; nothing of it may be touched after this call.
    session.StartGamePhase(nextPhaseId);
}

void GamePhase::Advisor_Enter() {
    GameSession& session = Session();
    IDayTurnView* view = View();
    if (!session.HasAdvisors() && view != nullptr) {
        session.advisors = view->PickAdvisors();
    }
    // Saved after the pick and before the display, so a game resumed on this day finds the same
    // advisors and does not draw again.
    SaveProfile();
    if (view != nullptr) {
        view->ShowAdvisors(session.advisors);
    }
}

void GamePhase::UpdateResult_Enter() {
    if (IDayTurnView* view = View()) {
        view->UpdateSuggestionOptions();
        view->RestartCurrentDayChartAnimation(true);
        view->UpdateDayValues();
    }
}

// The state lasts only until its first update, which moves straight on to the next-day
// confirmation.
void GamePhase::UpdateResult_Update(GameSessionFsm& gameSessionFsm) {
    gameSessionFsm.TriggerState(GameSessionFsm::NextDayConfirmationState);
}

// The night's values are applied before the summary is shown, but the day itself advances only on
// exit.
void GamePhase::NextDayConfirmation_Enter() {
    GameSession& session = Session();
    session.UpdateNextDayValues();
    session.ShowNextDayEntry();
}

void GamePhase::NextDayConfirmation_Exit() {
    if (IDayTurnView* view = View()) {
        view->RestartChartAnimation(true);
    }
    Session().NextDay();
}

GameSession& GamePhase::Session() const {
    if (gameSession == nullptr) {
        throw std::logic_error("GamePhase - the phase has not been started or resumed");
    }
    return *gameSession;
}

IDayTurnView* GamePhase::View() const {
    return gameSession != nullptr ? gameSession->dayTurnView : nullptr;
}

void GamePhase::SaveProfile() const {
    if (IDayTurnView* view = View()) {
        view->SaveProfile();
    }
}

std::unique_ptr<GameData> GamePhase::WriteSaveData() const {
    auto data = std::make_unique<GamePhaseData>();
    data->gamePhaseId = Record().id;
    data->startDay = startDay;
    return data;
}

void GamePhase::ReadSaveData(const GameData& gameData) {
    const auto& data = dynamic_cast<const GamePhaseData&>(gameData);
    BindRecord(data.gamePhaseId);
    startDay = data.startDay;
}

const GamePhaseXmlModel& GamePhase::Record() const {
    if (gamePhaseXmlModel == nullptr) {
        throw std::logic_error("no game phase record with id " + std::to_string(requestedPhaseId_));
    }
    return *gamePhaseXmlModel;
}

// The id is kept even when the lookup finds nothing, since the error message needs it.
void GamePhase::BindRecord(std::int32_t gamePhaseId) {
    requestedPhaseId_ = gamePhaseId;
    gamePhaseXmlModel = XmlModelManager::instance().FindModel<GamePhaseXmlModel>(gamePhaseId);
}

void GamePhase::CreateAdvisorSpawnPolicy() {
    auto policy = std::make_unique<AdvisorRandomSpawnPolicy>();
    DailyChallengeRun* daily = gameSession != nullptr && gameSession->dailyChallenge
                                   ? &*gameSession->dailyChallenge
                                   : nullptr;
    // A daily game's phase draws from the day's seed, one stream per phase and start day, and a
    // resumed one goes on from the draws its save counted.
    if (daily != nullptr) {
        // The phase id fills the upper 32 bits and the start day the lower: phase 2 from day 5
        // gives 2 * 4294967296 + 5 = 8589934597.
        const std::int64_t key = (static_cast<std::int64_t>(requestedPhaseId_) << 32) | startDay;
        policy->randomGenerator = std::make_shared<engine::RandomEngine>(
            DailyChallenge::DailyStreamSeed(daily->seed, DailyChallenge::ADVISORS_STREAM, key));
    }
    policy->Initialize();
    if (daily != nullptr) {
        // The saved count is used up here, so 3 saved draws mean three discarded ones and a later
        // phase starts its own stream from the beginning.
        for (; daily->advisorDrawsToSkip > 0; --daily->advisorDrawsToSkip) {
            policy->advisorsShuffleBag->Next();
        }
    }
    advisorSpawnPolicy = std::move(policy);
}

// An empty result tells WriteDailyChallengeData to write the count still waiting in
// advisorDrawsToSkip instead.
std::optional<std::int64_t> GamePhase::AdvisorDrawCount() const {
    const auto* policy = dynamic_cast<const AdvisorRandomSpawnPolicy*>(advisorSpawnPolicy.get());
    if (policy == nullptr || !policy->advisorsShuffleBag.has_value()) {
        return std::nullopt;
    }
    return policy->advisorsShuffleBag->DrawCount();
}

}  // namespace tarnwick
