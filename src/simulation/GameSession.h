#pragma once

// One running game and the rules it is played by. Every value is a 32-bit signed int; the
// rules' sums and products saturate at the ends of the 32-bit range instead of wrapping round
// (foundation/SaturatingInt32.h), and "/" truncates toward zero. A patients count never goes
// below 0: a growth rate below -100 % empties the wards instead of making the count negative.
// The nightly growth keeps the fraction of a patient it cannot add yet (patientsGrowthRemainder,
// in hundredths) for the next night, so a small count at a low rate still moves over the days.
// The nightly increments are the tuning's, each replaced by the current phase's own value when
// its record gives one (NightlyIncrements()).
//
// The session owns its day-turn machine (GameSessionFsm): Start() starts it after the phase,
// Resume() before the phase resumes, the main scene runs UpdateFsm() once per frame tick, and
// Dispose() disposes it after the phase. Whatever the rules show or save goes through the
// session's dayTurnView, which its owner sets before Start() or Resume(); without one (the rules
// alone) nothing is shown or saved.

#include "content/NightlyIncrementSet.h"
#include "content/TarnwickGameConstants.h"
#include "foundation/ISavable.h"
#include "simulation/DailyChallengeData.h"
#include "simulation/DailyChallengeRun.h"
#include "simulation/DayChoice.h"
#include "simulation/IAdvisorSpawnPolicy.h"
#include "simulation/SessionValues.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tarnwick {

class AdvisorXmlModel;
class GameSessionFsm;
class GameSessionXmlModel;
class GameStoryXmlModel;
class IDayTurnView;
class IGamePhase;
class ISuggestionSelectionPolicy;
class SuggestionOptionXmlModel;
class SuggestionXmlModel;

class GameSession : public ISavable {
public:
    static constexpr std::int32_t TUTORIAL_GAME_PHASE_ID =
        TarnwickGameConstants::TUTORIAL_GAME_PHASE_ID;
    static constexpr std::int32_t INITIAL_PHASE_ID = TarnwickGameConstants::INITIAL_PHASE_ID;
    static constexpr std::int32_t MIN_GROWTH_RATE = -50;
    static constexpr std::int32_t INITIAL_MAX_DAYS = 110;
    static constexpr std::int32_t EXTRA_MAX_DAYS = 10;
    static constexpr std::int32_t VACCINE_PROGRESS_END_DEVELOPMENT = 100;

    // Binds the first registered tuning record, nothing else.
    GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    ~GameSession() override;

    // The values of a new game: the tutorial's when `showTutorial` (the player's setting) is on.
    void Initialize(bool showTutorial);

    void Start(std::int32_t initialGamePhaseId);
    // A new day-turn machine, which enters its first state at once.
    void StartFsm();
    // The update of the machine's current state.
    void UpdateFsm();
    void Resume();
    void Dispose();

    // The next-day summary of the day that ends, entering.
    void ShowNextDayEntry();
    void ShowWonDialog();
    void ShowLoseDialog();
    // The victory or defeat screen, entering with its sound.
    void ShowGameOverEntry(bool hasPlayerWon);

    bool HasAdvisors() const;
    void DiscardAdvisors();
    // Applies the option's effects and story changes and records it as today's choice.
    void ApplySuggestionOption(const SuggestionOptionXmlModel& selectedSuggestionOptionXmlModel);
    // Records `option` as today's choice, replacing one recorded for today before; nothing when
    // no suggestion of the content holds the option.
    void RecordDayChoice(const SuggestionOptionXmlModel& option);
    void IncrementVaccineDevelopment(std::int32_t increment);
    void TryStartStory(const SuggestionOptionXmlModel& option);
    void TryStopStory(const SuggestionOptionXmlModel& option);
    // The daily increments and the patients of the coming day, while `day` is the day ending.
    void UpdateNextDayValues();
    // The increments the close of today applies: the tuning's, with the current phase record's
    // own values in their place (the phase is found by gamePhaseId, so a detached copy that
    // carries the id answers alike).
    NightlyIncrementSet NightlyIncrements() const;
    // The values an option and a night change, with today's patients count.
    SessionValues CurrentValues() const;
    // An option's five effects with their bounds, in the order ApplySuggestionOption applies them.
    static void ApplyOptionEffects(SessionValues& values, const SuggestionOptionXmlModel& option);
    // One night: money, vaccine, growth rate, public opinion and capacity take their increments,
    // then the patients grow by the new rate carrying the remainder.
    static void ApplyNight(SessionValues& values, const NightlyIncrementSet& increments);
    std::int32_t GetPreviousDayPatientsForTutorialDayZero() const;
    void NextDay();

    // One day's growth of a patients count: patients + (growthRate × patients) / 100, taken in
    // 64 bits and kept within 0 and the largest int. The future projector grows by it too.
    static std::int32_t GrowPatients(std::int32_t patients, std::int32_t growthRate);
    // The same growth with the fraction carried: `remainder` (hundredths of a patient) is added
    // before dividing and becomes what is left. A count that saturates or empties carries nothing.
    static std::int32_t GrowPatientsCarrying(std::int32_t patients, std::int32_t growthRate,
                                             std::int32_t& remainder);

    // patients[day - 1], or the tutorial's initial patients on day 0; 0 for a day the history
    // does not hold.
    std::int32_t GetCurrentPatients() const;

    bool IsCurrentPhaseFinished() const;
    bool HasPlayerWon() const;
    bool HasPlayerLose() const;
    bool HasPlayerLoseDueCapacity() const;
    bool HasPlayerLoseDueMoney() const;
    bool HasPlayerLoseDuePublicOpinion() const;

    // Creates the phase object for `nextGamePhaseId`, starts it on the current day with its
    // music. The previous phase is dropped without being stopped.
    void StartGamePhase(std::int32_t nextGamePhaseId);

    // The suggestion the chosen advisor presents today; none when the policy finds none.
    std::shared_ptr<const SuggestionXmlModel> PickNextAvailableSuggestion(
        const std::shared_ptr<const AdvisorXmlModel>& advisorXmlModel);

    // The advisors today's offer leaves out: the one chosen the day before, as the view
    // remembers it, or as a daily game keeps it through restarts.
    AdvisorList AdvisorsToAvoid(
        const std::shared_ptr<const AdvisorXmlModel>& previousAdvisorOfView) const;

    // The current phase; std::logic_error when the session has none yet.
    IGamePhase& GetGamePhase() const;

    // A daily game's record of the advisor chosen among today's three and of the option chosen
    // (none: the day passed without one); nothing for an ordinary game.
    void RecordDailyAdvisorChoice(const std::shared_ptr<const AdvisorXmlModel>& advisor);
    void RecordDailyOptionChoice(const std::shared_ptr<const SuggestionOptionXmlModel>& option);

    std::unique_ptr<GameData> WriteSaveData() const override;
    // `gameData` must be a GameSessionData with its phase record (std::invalid_argument
    // otherwise). Advisors and stories the content lacks are skipped; a stored `maxDays` of 0
    // reads as INITIAL_MAX_DAYS and the history is kept as saved.
    void ReadSaveData(const GameData& gameData) override;

    std::int32_t maxDays = 0;
    // 1 at the start of a normal game, 0 at the start of the tutorial.
    std::int32_t day = 0;
    // Element d - 1 holds the patients of day d.
    std::vector<std::int32_t> patients;
    // Within 0..100.
    std::int32_t vaccineDevelopment = 0;
    // Daily growth of patients in percent; an option never leaves it below MIN_GROWTH_RATE.
    std::int32_t growthRate = 0;
    std::int32_t capacity = 0;
    std::int32_t money = 0;
    // Within 0..100 after an option.
    std::int32_t publicOpinion = 0;
    // Hundredths of a patient the nightly growth has left over; within -99..99.
    std::int32_t patientsGrowthRemainder = 0;
    // Today's advisors; empty when not picked yet or once the advisors screen has closed.
    std::vector<std::shared_ptr<const AdvisorXmlModel>> advisors;
    std::unique_ptr<IGamePhase> gamePhase;
    std::int32_t gamePhaseId = 0;
    // Each day's choice, in the order the days were played (at most one a day).
    std::vector<DayChoice> dayChoices;
    // Each at most once, in the order they were started.
    std::vector<std::shared_ptr<const GameStoryXmlModel>> activeGameStories;
    std::shared_ptr<const GameSessionXmlModel> gameSessionXmlModel;
    // Made on the first suggestion drawn; never saved.
    std::unique_ptr<ISuggestionSelectionPolicy> suggestionSelectionPolicy;
    // None until started, none again after Dispose().
    std::unique_ptr<GameSessionFsm> gameSessionFsm;
    // What the game is played on; none plays it on the rules alone. Not owned: the owner of the
    // view outlives the session's use of it or takes it back.
    IDayTurnView* dayTurnView = nullptr;
    // The daily challenge this game is, set before Start(); none for an ordinary game. Its
    // generators draw from the day's seed and its choices are recorded for its code.
    std::optional<DailyChallengeRun> dailyChallenge;
    // Set once the profile has recorded this game's victory or defeat
    // (LocalPlayer::EndGameSession): the session then stays only for its game-over dialog and is
    // never saved again.
    bool endingRecorded = false;

private:
    const GameSessionXmlModel& Tuning() const;
    // A resumed daily game's suggestion bags go on from the draws its save counted.
    void SkipResumedDailySuggestionDraws();
    DailyChallengeData WriteDailyChallengeData() const;
    // `data` holds no date for an ordinary game; std::invalid_argument for a date that is none.
    void ReadDailyChallengeData(const std::optional<DailyChallengeData>& data);
    // The phase object for `phaseId`, not started but already this session's: a resumed game's
    // machine enters its first state before the phase is resumed, and that state's step shows
    // and saves through this session's view.
    std::unique_ptr<IGamePhase> CreateGamePhase(std::int32_t phaseId);

    // The phase replaced last, kept until the next change, so that a phase may start its
    // successor from one of its own operations.
    std::unique_ptr<IGamePhase> droppedGamePhase_;
    std::unique_ptr<GameSessionFsm> disposedGameSessionFsm_;
};

}  // namespace tarnwick
