/*
 * Holds the state and rules of one game: the day's values, the patient history, the active
 * stories, the advisors on offer, the current phase and the state machine. A new game goes through
 * Initialize and then Start, a saved one through ReadSaveData and then Resume. Within a day
 * ApplySuggestionOption applies the chosen option, UpdateNextDayValues applies the night and
 * NextDay moves on. The arithmetic of both works on a SessionValues copy that is written back
 * afterwards. A daily challenge also keeps its choices and random draws, so that a resumed game
 * continues the same sequence.
 */
#include "simulation/GameSession.h"

#include "content/AdvisorXmlModel.h"
#include "content/ContentErrors.h"
#include "content/GamePhaseXmlModel.h"
#include "content/GameSessionXmlModel.h"
#include "content/GameStoryXmlModel.h"
#include "content/SuggestionOptionXmlModel.h"
#include "content/SuggestionXmlModel.h"
#include "content/XmlModelManager.h"
#include "foundation/SaturatingInt32.h"
#include "platform/log/Log.h"
#include "simulation/GamePhase.h"
#include "simulation/GameSessionData.h"
#include "simulation/GameSessionFsm.h"
#include "simulation/IDayTurnView.h"
#include "simulation/SuggestionSelectionRandomPolicy.h"
#include "simulation/TutorialGamePhase.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace tarnwick {
namespace {

// Callers must rule out negative days first, as the cast would turn one into a huge index.
std::size_t IndexOf(std::int32_t dayIndex) {
    return static_cast<std::size_t>(dayIndex);
}

// The upper bound is also the value HasPlayerWon tests for, so development stops exactly at the
// winning mark.
std::int32_t BoundVaccine(std::int32_t vaccineDevelopment) {
    return std::max(0, std::min(GameSession::VACCINE_PROGRESS_END_DEVELOPMENT, vaccineDevelopment));
}

}  // namespace

// A missing record is not reported here but at the first use, when Tuning throws.
GameSession::GameSession()
    : gameSessionXmlModel(XmlModelManager::instance().FindModel<GameSessionXmlModel>()) {}

GameSession::~GameSession() = default;

void GameSession::Initialize(bool showTutorial) {
    const GameSessionXmlModel& tuning = Tuning();
    maxDays = INITIAL_MAX_DAYS;
    patients.assign(IndexOf(INITIAL_MAX_DAYS), 0);
    activeGameStories.clear();
    patientsGrowthRemainder = 0;
    if (showTutorial) {
        // Day 0 exists only in the tutorial; GetCurrentPatients then answers from the tuning
        // record and not from the history.
        day = 0;
        vaccineDevelopment = tuning.initialTutorialVaccineDevelopment;
        patients[0] = tuning.initialTutorialPatients;
        growthRate = tuning.initialTutorialGrowthRate;
        capacity = tuning.initialTutorialCapacity;
        money = tuning.initialTutorialMoney;
        publicOpinion = tuning.initialTutorialPublicOpinion;
    } else {
        // On day 1 the current count is patients[0], the entry filled just below.
        day = 1;
        vaccineDevelopment = tuning.initialVaccineDevelopment;
        patients[0] = tuning.initialPatients;
        growthRate = tuning.initialGrowthRate;
        capacity = tuning.initialCapacity;
        money = tuning.initialMoney;
        publicOpinion = tuning.initialPublicOpinion;
    }
    advisors.clear();
}

// The phase is in place before the state machine starts, because GetGamePhase throws without one.
void GameSession::Start(std::int32_t initialGamePhaseId) {
    gamePhaseId = initialGamePhaseId;
    StartGamePhase(initialGamePhaseId);
    StartFsm();
}

// A machine that is already running is disposed before it is replaced, so the session drives one
// at a time.
void GameSession::StartFsm() {
    if (gameSessionFsm != nullptr) {
        gameSessionFsm->Dispose();
    }
    gameSessionFsm = std::make_unique<GameSessionFsm>(*this);
    gameSessionFsm->StartFsm();
}

void GameSession::UpdateFsm() {
    if (gameSessionFsm != nullptr) {
        gameSessionFsm->Update();
    }
}

// Needs a phase, normally the one ReadSaveData made, and throws through GetGamePhase without it.
// The phase gets its spawn policy and music only in its own Resume.
void GameSession::Resume() {
    StartFsm();
    GetGamePhase().Resume(*this);
}

// The phase goes first, which stops its music. Moving the machine away leaves gameSessionFsm null,
// so a later UpdateFsm or a second Dispose finds nothing to run.
void GameSession::Dispose() {
    if (gamePhase != nullptr) {
        gamePhase->Dispose();
    }
    if (gameSessionFsm != nullptr) {
        gameSessionFsm->Dispose();
        // Kept alive until the session goes: Dispose may run inside one of its own handlers.
        disposedGameSessionFsm_ = std::move(gameSessionFsm);
    }
}

// The day passed on is the one that is ending, since NextDay runs only when the confirmation is
// left.
void GameSession::ShowNextDayEntry() {
    if (dayTurnView != nullptr) {
        dayTurnView->ShowNextDayEntry(NightlyIncrements(), day);
    }
}

void GameSession::ShowWonDialog() {
    ShowGameOverEntry(true);
}

void GameSession::ShowLoseDialog() {
    ShowGameOverEntry(false);
}

void GameSession::ShowGameOverEntry(bool hasPlayerWon) {
    if (dayTurnView != nullptr) {
        dayTurnView->ShowGameOverEntry(hasPlayerWon, *this);
    }
}

bool GameSession::HasAdvisors() const {
    return !advisors.empty();
}

void GameSession::DiscardAdvisors() {
    advisors.clear();
}

// The patient count is not written back because an option does not change it. Starting comes
// before stopping, so an option that names the same story for both leaves it inactive.
void GameSession::ApplySuggestionOption(
    const SuggestionOptionXmlModel& selectedSuggestionOptionXmlModel) {
    SessionValues values = CurrentValues();
    ApplyOptionEffects(values, selectedSuggestionOptionXmlModel);
    money = values.money;
    growthRate = values.growthRate;
    publicOpinion = values.publicOpinion;
    capacity = values.capacity;
    vaccineDevelopment = values.vaccineDevelopment;
    TryStartStory(selectedSuggestionOptionXmlModel);
    TryStopStory(selectedSuggestionOptionXmlModel);
    RecordDayChoice(selectedSuggestionOptionXmlModel);
}

// The option is matched by address, so it must be the very object held by a registered suggestion.
// An equal copy is not found and leaves the recorded choices as they were.
void GameSession::RecordDayChoice(const SuggestionOptionXmlModel& option) {
    for (const auto& suggestion : XmlModelManager::instance().FindModels<SuggestionXmlModel>()) {
        const auto& options = suggestion->suggestionOptionsList;
        const auto found = std::find_if(options.begin(), options.end(), [&option](const auto& own) {
            return own.get() == &option;
        });
        if (found == options.end()) {
            continue;
        }
        // A day keeps one choice: a second one on the same day replaces the first.
        std::erase_if(dayChoices, [this](const DayChoice& choice) { return choice.day == day; });
        // The option is stored by its position in the suggestion, counted from 0, so the third
        // option is saved as 2.
        dayChoices.push_back(
            DayChoice{day, suggestion, static_cast<std::int32_t>(found - options.begin())});
        return;
    }
}

// Each sum saturates before it is bounded, so an extreme modifier cannot wrap round to the other
// end. Public opinion of 95 with a modifier of 10 ends at 100, and 5 with -20 ends at 0.
void GameSession::ApplyOptionEffects(SessionValues& values,
                                     const SuggestionOptionXmlModel& option) {
    values.money = SaturatingAdd(values.money, option.moneyModifier);
    values.growthRate =
        std::max(MIN_GROWTH_RATE, SaturatingAdd(values.growthRate, option.growthRateModifier));
    values.publicOpinion = std::max(
        0, std::min(100, SaturatingAdd(values.publicOpinion, option.publicOpinionModifier)));
    values.capacity = std::max(0, SaturatingAdd(values.capacity, option.capacityModifier));
    values.vaccineDevelopment =
        BoundVaccine(SaturatingAdd(values.vaccineDevelopment, option.vaccineModifier));
}

void GameSession::IncrementVaccineDevelopment(std::int32_t increment) {
    vaccineDevelopment = BoundVaccine(SaturatingAdd(vaccineDevelopment, increment));
}

void GameSession::TryStartStory(const SuggestionOptionXmlModel& option) {
    if (!option.HasStartStoryId()) {
        return;
    }
    auto story = XmlModelManager::instance().FindModel<GameStoryXmlModel>(option.GetStartStoryId());
    // The story is compared by pointer, which keeps one that is already running from being listed
    // twice.
    if (story != nullptr && std::find(activeGameStories.begin(), activeGameStories.end(), story) ==
                                activeGameStories.end()) {
        activeGameStories.push_back(std::move(story));
    }
}

// Stopping a story that is unknown or not running changes nothing.
void GameSession::TryStopStory(const SuggestionOptionXmlModel& option) {
    if (!option.HasStopStoryId()) {
        return;
    }
    const auto story =
        XmlModelManager::instance().FindModel<GameStoryXmlModel>(option.GetStopStoryId());
    if (story == nullptr) {
        return;
    }
    const auto found = std::find(activeGameStories.begin(), activeGameStories.end(), story);
    if (found != activeGameStories.end()) {
        activeGameStories.erase(found);
    }
}

// Today's count is read from patients[day - 1] and the grown one is written to patients[day]. On
// day 3 that means entry 2 is read and entry 3 written, which becomes the current count once
// NextDay has made the day 4.
void GameSession::UpdateNextDayValues() {
    SessionValues values = CurrentValues();
    ApplyNight(values, NightlyIncrements());
    money = values.money;
    vaccineDevelopment = values.vaccineDevelopment;
    growthRate = values.growthRate;
    publicOpinion = values.publicOpinion;
    capacity = values.capacity;
    // A negative day has no place in the history, so neither the count nor the remainder is kept;
    // the other values have already changed.
    if (day < 0) {
        return;
    }
    patientsGrowthRemainder = values.patientsGrowthRemainder;
    // A history too short for the coming day grows to hold it instead of being written past.
    if (patients.size() <= IndexOf(day)) {
        patients.resize(IndexOf(day) + 1, 0);
    }
    // On the tutorial's day 0 the grown count overwrites the initial entry.
    patients[IndexOf(day)] = values.patients;
}

// The phase record is looked up by id and not asked of the phase object, so this also works before
// a phase exists. An id without a record gives the session's own increments.
NightlyIncrementSet GameSession::NightlyIncrements() const {
    const NightlyIncrementSet sessionIncrements = Tuning().NightlyIncrements();
    const auto phase = XmlModelManager::instance().FindModel<GamePhaseXmlModel>(gamePhaseId);
    return phase != nullptr ? phase->OverrideNightlyIncrements(sessionIncrements)
                            : sessionIncrements;
}

SessionValues GameSession::CurrentValues() const {
    return SessionValues{.money = money,
                         .vaccineDevelopment = vaccineDevelopment,
                         .growthRate = growthRate,
                         .publicOpinion = publicOpinion,
                         .capacity = capacity,
                         .patients = GetCurrentPatients(),
                         .patientsGrowthRemainder = patientsGrowthRemainder};
}

// Growth rate is raised before the patients grow, so tonight's increment already counts tonight.
// With 200 patients, a rate of 10, an increment of 5 and no remainder, the rate becomes 15 and the
// count 230.
void GameSession::ApplyNight(SessionValues& values, const NightlyIncrementSet& increments) {
    values.money = SaturatingAdd(values.money, increments.money);
    values.vaccineDevelopment =
        BoundVaccine(SaturatingAdd(values.vaccineDevelopment, increments.vaccineDevelopment));
    // The floor of an option's growth does not hold here.
    values.growthRate = SaturatingAdd(values.growthRate, increments.growthRate);
    values.publicOpinion =
        std::max(0, std::min(100, SaturatingAdd(values.publicOpinion, increments.publicOpinion)));
    values.capacity = std::max(0, SaturatingAdd(values.capacity, increments.capacity));
    values.patients =
        GrowPatientsCarrying(values.patients, values.growthRate, values.patientsGrowthRemainder);
}

// The rate is a percentage and the fraction is dropped towards zero: 150 patients at 5 gain 7 and
// become 157. The product is taken in 64 bits because two 32-bit values can exceed 32 bits.
std::int32_t GameSession::GrowPatients(std::int32_t patients, std::int32_t growthRate) {
    const std::int64_t grown =
        std::int64_t{patients} + std::int64_t{growthRate} * std::int64_t{patients} / 100;
    return std::max(0, SaturateToInt32(grown));
}

// Keeps the fraction that GrowPatients drops, in hundredths of a patient. 150 patients at 5 give
// 750 hundredths: 7 are added and 50 carried. The next night 157 * 5 + 50 = 835 adds 8 and carries
// 35, giving 165, where dropping the fraction would give 164.
std::int32_t GameSession::GrowPatientsCarrying(std::int32_t patients, std::int32_t growthRate,
                                               std::int32_t& remainder) {
    const std::int64_t hundredths =
        std::int64_t{growthRate} * std::int64_t{patients} + std::int64_t{remainder};
    const std::int64_t grown = std::int64_t{patients} + hundredths / 100;
    // At either bound the count is cut off, so the fraction has no meaning any more and must not
    // leak into later nights.
    if (grown <= 0 || grown >= std::int64_t{std::numeric_limits<std::int32_t>::max()}) {
        remainder = 0;
        return std::max(0, SaturateToInt32(grown));
    }
    // The remainder takes the sign of the growth, so it stays between -99 and 99 and a shrinking
    // count carries a negative part.
    remainder = static_cast<std::int32_t>(hundredths % 100);
    return static_cast<std::int32_t>(grown);
}

std::int32_t GameSession::GetPreviousDayPatientsForTutorialDayZero() const {
    return Tuning().initialTutorialPatients;
}

// When the day reaches maxDays, the limit and the history grow by EXTRA_MAX_DAYS, so the game has
// no fixed last day. The larger of the two sizes is used so that recorded entries are never cut
// off.
void GameSession::NextDay() {
    day = SaturatingAdd(day, 1);
    if (day < maxDays) {
        return;
    }
    maxDays = SaturatingAdd(maxDays, EXTRA_MAX_DAYS);
    patients.resize(std::max(patients.size(), IndexOf(std::max(maxDays, 0))), 0);
}

// The history is offset by one: day 1 reads entry 0 and day 4 reads entry 3. A day outside the
// history counts as 0 patients.
std::int32_t GameSession::GetCurrentPatients() const {
    if (day == 0) {
        return GetPreviousDayPatientsForTutorialDayZero();
    }
    if (day < 0 || IndexOf(day - 1) >= patients.size()) {
        return 0;
    }
    return patients[IndexOf(day - 1)];
}

bool GameSession::IsCurrentPhaseFinished() const {
    return GetGamePhase().IsFinished();
}

bool GameSession::HasPlayerWon() const {
    return vaccineDevelopment >= VACCINE_PROGRESS_END_DEVELOPMENT;
}

bool GameSession::HasPlayerLose() const {
    return HasPlayerLoseDueCapacity() || HasPlayerLoseDueMoney() || HasPlayerLoseDuePublicOpinion();
}

// A capacity equal to the patient count still holds: 100 for 100 patients is enough, 101 patients
// lose. A capacity of 0 loses even without patients.
bool GameSession::HasPlayerLoseDueCapacity() const {
    return capacity <= 0 || capacity < GetCurrentPatients();
}

bool GameSession::HasPlayerLoseDueMoney() const {
    return money <= 0;
}

bool GameSession::HasPlayerLoseDuePublicOpinion() const {
    return publicOpinion <= 0;
}

void GameSession::StartGamePhase(std::int32_t nextGamePhaseId) {
    // The outgoing phase is set aside and not destroyed, because this call may come from its own
    // ChangeGamePhase_Enter, which still has to return. It is released when another phase replaces
    // it here or the session ends.
    droppedGamePhase_ = std::move(gamePhase);
    gamePhase = CreateGamePhase(nextGamePhaseId);
    gamePhaseId = nextGamePhaseId;
    gamePhase->Start(*this, nextGamePhaseId, day);
    // Music comes after Start, which binds the record that names the clip.
    gamePhase->StartMusic();
    engine::Log::Info("GameSession = Starting Game Phase:{}", gamePhase->GetName());
}

std::shared_ptr<const SuggestionXmlModel> GameSession::PickNextAvailableSuggestion(
    const std::shared_ptr<const AdvisorXmlModel>& advisorXmlModel) {
    // The policy is made at the first pick. Saved draws are replayed before the first
    // GetSuggestion, or a resumed daily game would repeat suggestions from the start of its
    // sequence.
    if (suggestionSelectionPolicy == nullptr) {
        suggestionSelectionPolicy = std::make_unique<SuggestionSelectionRandomPolicy>();
        suggestionSelectionPolicy->Initialize(*this);
        suggestionSelectionPolicy->Reset();
        SkipResumedDailySuggestionDraws();
    }
    auto suggestion = suggestionSelectionPolicy->GetSuggestion(advisorXmlModel);
    // Remembered so that RecordDailyOptionChoice can find the position of the chosen option within
    // it.
    if (dailyChallenge) {
        dailyChallenge->pendingSuggestion = suggestion;
    }
    return suggestion;
}

// Hands each advisor its part of the flat saved list. With 2, 7, 4, 0, 1, 9 the first advisor
// replays 7 and 4, the second nothing and the third 9.
void GameSession::SkipResumedDailySuggestionDraws() {
    auto* policy = dynamic_cast<SuggestionSelectionRandomPolicy*>(suggestionSelectionPolicy.get());
    if (!dailyChallenge || policy == nullptr) {
        return;
    }
    // Each advisor in registration order: the length of its bag's log, then the log.
    const auto advisorModels = XmlModelManager::instance().FindModels<AdvisorXmlModel>();
    std::vector<std::int32_t>& logs = dailyChallenge->suggestionDrawsToSkip;
    std::size_t at = 0;
    for (const auto& advisor : advisorModels) {
        if (at >= logs.size()) {
            break;
        }
        // A negative length counts as 0, and the end below is held to the list's size, so a list
        // that is cut short replays what it has.
        const auto length = static_cast<std::size_t>(std::max(0, logs[at]));
        const auto first = logs.begin() + static_cast<std::ptrdiff_t>(at + 1);
        const auto last =
            logs.begin() + static_cast<std::ptrdiff_t>(std::min(logs.size(), at + 1 + length));
        policy->Replay(advisor, std::vector<std::int32_t>(first, last));
        at += 1 + length;
    }
    // From here on WriteDailyChallengeData takes the logs from the policy, so the saved ones are
    // no longer needed.
    logs.clear();
}

// Must run while the day's advisors are still listed: after DiscardAdvisors the position would be
// -1 and the option choice would be recorded as none.
void GameSession::RecordDailyAdvisorChoice(const std::shared_ptr<const AdvisorXmlModel>& advisor) {
    if (!dailyChallenge) {
        return;
    }
    const auto found = std::find(advisors.begin(), advisors.end(), advisor);
    dailyChallenge->pendingAdvisorIndex =
        found == advisors.end() ? -1 : static_cast<std::int32_t>(found - advisors.begin());
    dailyChallenge->previousAdvisor = advisor;
}

// Adds exactly one entry per call in a daily game, NO_OPTION_CHOICE when the advisor, suggestion
// or option cannot be placed, so that later entries keep their position. The pending advisor and
// suggestion are then cleared for the next day.
void GameSession::RecordDailyOptionChoice(
    const std::shared_ptr<const SuggestionOptionXmlModel>& option) {
    if (!dailyChallenge) {
        return;
    }
    DailyChallengeRun& daily = *dailyChallenge;
    std::int32_t choice = DailyChallenge::NO_OPTION_CHOICE;
    if (option != nullptr && daily.pendingSuggestion != nullptr && daily.pendingAdvisorIndex >= 0) {
        const auto& options = daily.pendingSuggestion->suggestionOptionsList;
        const auto found = std::find(options.begin(), options.end(), option);
        if (found != options.end()) {
            choice = DailyChallenge::Choice(daily.pendingAdvisorIndex,
                                            static_cast<std::int32_t>(found - options.begin()));
        }
    }
    daily.choices.push_back(choice);
    daily.pendingAdvisorIndex = -1;
    daily.pendingSuggestion = nullptr;
}

// Outside a daily challenge the record is returned with nothing filled in.
DailyChallengeData GameSession::WriteDailyChallengeData() const {
    DailyChallengeData data;
    if (!dailyChallenge) {
        return data;
    }
    const DailyChallengeRun& daily = *dailyChallenge;
    data.date = DailyChallenge::FormatDate(daily.dayNumber);
    data.choices = daily.choices;
    data.previousAdvisorId = daily.previousAdvisor != nullptr ? daily.previousAdvisor->id : 0;
    // Before a resumed game makes its generators, their counts are still those of the save.
    const auto* phase = dynamic_cast<const GamePhase*>(gamePhase.get());
    const auto advisorDraws = phase != nullptr ? phase->AdvisorDrawCount() : std::nullopt;
    data.advisorDraws =
        advisorDraws ? static_cast<std::int32_t>(*advisorDraws) : daily.advisorDrawsToSkip;
    const auto* policy =
        dynamic_cast<const SuggestionSelectionRandomPolicy*>(suggestionSelectionPolicy.get());
    if (policy == nullptr) {
        data.suggestionDraws = daily.suggestionDrawsToSkip;
        return data;
    }
    // The order of the advisors and the layout, a length followed by that many entries, must match
    // what SkipResumedDailySuggestionDraws reads.
    for (const auto& advisor : XmlModelManager::instance().FindModels<AdvisorXmlModel>()) {
        const std::vector<std::int32_t>& log = policy->OperationsOf(advisor->id);
        data.suggestionDraws.push_back(static_cast<std::int32_t>(log.size()));
        data.suggestionDraws.insert(data.suggestionDraws.end(), log.begin(), log.end());
    }
    return data;
}

// Any earlier run is dropped first, so loading an ordinary game ends a daily one. An absent or
// empty date means no daily game, while a date that cannot be parsed is an error.
void GameSession::ReadDailyChallengeData(const std::optional<DailyChallengeData>& data) {
    dailyChallenge.reset();
    if (!data || !data->date || data->date->empty()) {
        return;
    }
    const auto dayNumber = DailyChallenge::ParseDate(*data->date);
    if (!dayNumber) {
        throw std::invalid_argument("a saved daily challenge has the date " + *data->date +
                                    ", which is no date");
    }
    DailyChallengeRun& daily = dailyChallenge.emplace(*dayNumber);
    daily.choices = data->choices;
    daily.previousAdvisor =
        XmlModelManager::instance().FindModel<AdvisorXmlModel>(data->previousAdvisorId);
    // The draw counts only wait here; they are used when the phase makes its policy and when the
    // first suggestion is picked.
    daily.advisorDrawsToSkip = std::max(0, data->advisorDraws);
    daily.suggestionDrawsToSkip = data->suggestionDraws;
}

// A daily game uses the advisor kept in its own run, which is saved, so a resumed game avoids the
// same one whatever the view remembers.
AdvisorList GameSession::AdvisorsToAvoid(
    const std::shared_ptr<const AdvisorXmlModel>& previousAdvisorOfView) const {
    return {dailyChallenge ? dailyChallenge->previousAdvisor : previousAdvisorOfView};
}

IGamePhase& GameSession::GetGamePhase() const {
    if (gamePhase == nullptr) {
        throw std::logic_error("the game session has no game phase yet");
    }
    return *gamePhase;
}

// Advisors, stories and suggestions are saved by id and looked up again on reading, so the save
// does not hold their content.
std::unique_ptr<GameData> GameSession::WriteSaveData() const {
    auto data = std::make_unique<GameSessionData>();
    data->maxDays = maxDays;
    data->day = day;
    data->vaccineDevelopment = vaccineDevelopment;
    data->growthRate = growthRate;
    data->capacity = capacity;
    data->money = money;
    data->publicOpinion = publicOpinion;
    data->patientsGrowthRemainder = patientsGrowthRemainder;
    data->patients = patients;
    for (const auto& advisor : advisors) {
        data->advisorIds.push_back(advisor->id);
    }
    for (const auto& story : activeGameStories) {
        data->activeGameStoryIds.push_back(story->id);
    }
    data->gamePhaseId = gamePhaseId;
    // Without a phase this part stays empty, and ReadSaveData refuses such a save.
    if (gamePhase != nullptr) {
        data->gamePhaseData = dynamic_cast<const GamePhaseData&>(*gamePhase->WriteSaveData());
    }
    for (const DayChoice& choice : dayChoices) {
        DayChoiceData saved;
        saved.day = choice.day;
        saved.suggestionId = choice.suggestion->id;
        saved.optionIndex = choice.optionIndex;
        data->dayChoices.push_back(saved);
    }
    data->dailyChallengeData = WriteDailyChallengeData();
    return data;
}

void GameSession::ReadSaveData(const GameData& gameData) {
    const auto& data = dynamic_cast<const GameSessionData&>(gameData);
    // Checked before anything is assigned, so a save refused here leaves the session as it was.
    if (!data.gamePhaseData.has_value()) {
        throw std::invalid_argument("a saved game session holds no game phase record");
    }
    maxDays = data.maxDays > 0 ? data.maxDays : INITIAL_MAX_DAYS;
    day = data.day;
    growthRate = data.growthRate;
    money = data.money;
    vaccineDevelopment = data.vaccineDevelopment;
    capacity = data.capacity;
    publicOpinion = data.publicOpinion;
    // A save from before the remainder was kept reads 0: nothing is carried.
    patientsGrowthRemainder = std::max(-99, std::min(99, data.patientsGrowthRemainder));
    patients = data.patients;

    const XmlModelManager& registry = XmlModelManager::instance();
    advisors.clear();
    for (const std::int32_t advisorId : data.advisorIds) {
        // Ids the content no longer knows are skipped. If none is left, HasAdvisors is false and
        // the day picks new advisors.
        if (auto advisor = registry.FindModel<AdvisorXmlModel>(advisorId)) {
            advisors.push_back(std::move(advisor));
        }
    }

    ReadDailyChallengeData(data.dailyChallengeData);
    gamePhaseId = data.gamePhaseId;
    // The phase is only made and filled here; it takes up play in Resume.
    gamePhase = CreateGamePhase(gamePhaseId);
    gamePhase->ReadSaveData(*data.gamePhaseData);

    activeGameStories.clear();
    for (const std::int32_t storyId : data.activeGameStoryIds) {
        if (auto story = registry.FindModel<GameStoryXmlModel>(storyId)) {
            activeGameStories.push_back(std::move(story));
        }
    }

    // Choices of suggestions the content no longer holds are dropped; an older save has none.
    dayChoices.clear();
    for (const DayChoiceData& saved : data.dayChoices) {
        auto suggestion = registry.FindModel<SuggestionXmlModel>(saved.suggestionId);
        // The index is checked against the current content, as a suggestion may now have fewer
        // options than when the choice was saved.
        if (suggestion != nullptr && saved.optionIndex >= 0 &&
            static_cast<std::size_t>(saved.optionIndex) <
                suggestion->suggestionOptionsList.size()) {
            dayChoices.push_back(DayChoice{saved.day, std::move(suggestion), saved.optionIndex});
        }
    }
}

const GameSessionXmlModel& GameSession::Tuning() const {
    if (gameSessionXmlModel == nullptr) {
        throw ContentError("the content holds no \"gameSession\" record");
    }
    return *gameSessionXmlModel;
}

std::unique_ptr<IGamePhase> GameSession::CreateGamePhase(std::int32_t phaseId) {
    std::unique_ptr<GamePhase> phase;
    if (phaseId == TUTORIAL_GAME_PHASE_ID) {
        phase = std::make_unique<TutorialGamePhase>();
    } else {
        phase = std::make_unique<GamePhase>();
    }
    // Set before Start or Resume because the session's Resume starts the state machine ahead of
    // the phase's Resume, and a handler run in between needs its session.
    phase->gameSession = this;
    return phase;
}

}  // namespace tarnwick
