/*
 * Plays a daily code through the game's own rules without screens. Replay starts a daily session
 * on a ReplayView and loops: the event bus delivers the completion events the view queued, then
 * UpdateFsm moves the game's state machine on. ShowAdvisors takes the next choice and keeps it
 * with its advisor for ShowAdvisorSuggestion, so the two must run in that order. The final figures
 * are copied out before the session is quit; the outcome and code are taken from the player
 * afterwards.
 */
#include "shell/DailyChallengeReplay.h"

#include "content/SuggestionOptionXmlModel.h"
#include "content/SuggestionXmlModel.h"
#include "foundation/EventMessageManager.h"
#include "player/DailyChallengeResultData.h"
#include "player/LocalPlayer.h"
#include "simulation/AllAdvisorsExitCompletedEvent.h"
#include "simulation/GameSession.h"
#include "simulation/IGamePhase.h"
#include "simulation/NextDayEntryExitCompletedEvent.h"
#include "simulation/SuggestionEntryExitCompletedEvent.h"
#include "simulation/SuggestionResultEntryExitCompletedEvent.h"
#include "simulation/UnseenDayTurnView.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace tarnwick {
namespace {

// The options the suggestion screen shows: the first two.
constexpr std::size_t SHOWN_OPTIONS = 2;

// Where the screens would show a step, the code's choice plays it and the step's completion
// event is queued, as the screens queue it when their exit ends.
class ReplayView : public UnseenDayTurnView {
public:
    ReplayView(LocalPlayer& player, const DailyCodeContent& content)
        : player_(player), content_(content) {}

    bool Ended() const { return ended_; }

    // The offer comes from the session's own spawn policy, because the code holds only indexes:
    // with another offer the same index would mean another advisor.
    AdvisorList PickAdvisors() override {
        const AdvisorList avoid = Session().AdvisorsToAvoid(nullptr);
        return Session().GetGamePhase().GetAdvisorSpawnPolicy().GetAdvisors(&avoid);
    }

    void ShowAdvisors(const AdvisorList& advisors) override {
        const GameSession& session = Session();
        // Checked before the read: once the choices are used up, one more day means the game
        // outlasts the code. With 12 choices, the 13th call throws.
        if (next_ >= content_.choices.size()) {
            throw DailyCodeError(fmt::format(
                "the game goes on after the code's {} days: it does not end where the code says",
                content_.choices.size()));
        }
        choice_ = content_.choices[next_++];
        // One number packs both indexes: dividing by OPTIONS_PER_ADVISOR gives the advisor, and
        // the remainder gives the option in ShowAdvisorSuggestion. If that constant were 2, choice
        // 5 would mean advisor index 2 and option index 1. NO_OPTION_CHOICE names no advisor, so
        // the first one offered is taken.
        const std::size_t advisorIndex =
            choice_ == DailyChallenge::NO_OPTION_CHOICE
                ? 0
                : static_cast<std::size_t>(choice_ / DailyChallenge::OPTIONS_PER_ADVISOR);
        if (advisorIndex >= advisors.size()) {
            throw DailyCodeError(fmt::format("day {}: the code picks advisor {} of {} offered",
                                             session.day, advisorIndex + 1, advisors.size()));
        }
        chosenAdvisor_ = advisors[advisorIndex];
        Messages::Broadcast(this, AllAdvisorsExitCompletedEvent::CreateInstance(chosenAdvisor_));
    }

    void ShowAdvisorSuggestion() override {
        GameSession& session = Session();
        // A missing suggestion counts as zero options shown, so NO_OPTION_CHOICE is the one choice
        // that fits it.
        const auto suggestion = session.PickNextAvailableSuggestion(chosenAdvisor_);
        const std::size_t shown =
            suggestion == nullptr
                ? 0
                : std::min(SHOWN_OPTIONS, suggestion->suggestionOptionsList.size());
        // Stays null when the code chooses no option, and the event below then carries that null.
        std::shared_ptr<const SuggestionOptionXmlModel> option;
        if (choice_ == DailyChallenge::NO_OPTION_CHOICE) {
            if (shown > 0) {
                throw DailyCodeError(
                    fmt::format("day {}: the code chooses no option, but the advisor offers {}",
                                session.day, shown));
            }
        } else {
            const auto optionIndex =
                static_cast<std::size_t>(choice_ % DailyChallenge::OPTIONS_PER_ADVISOR);
            if (optionIndex >= shown) {
                throw DailyCodeError(fmt::format("day {}: the code picks option {} of {} offered",
                                                 session.day, optionIndex + 1, shown));
            }
            // The suggestion cannot be null here: an index below shown means that shown is above
            // 0.
            option = suggestion->suggestionOptionsList[optionIndex];
        }
        Messages::Broadcast(this, SuggestionEntryExitCompletedEvent::CreateInstance(option));
    }

    void ShowAdvisorSuggestionResult(
        const std::shared_ptr<const SuggestionOptionXmlModel>& /*option*/) override {
        Messages::Broadcast(this, SuggestionResultEntryExitCompletedEvent::CreateInstance());
    }

    void ShowNextDayEntry(const NightlyIncrementSet& /*increments*/,
                          std::int32_t /*day*/) override {
        Messages::Broadcast(this, NextDayEntryExitCompletedEvent::CreateInstance());
    }

    // The end fits only when the choices are used up; with 12 choices and a game over after 10,
    // this throws.
    void ShowGameOverEntry(bool /*hasPlayerWon*/, GameSession& session) override {
        if (next_ < content_.choices.size()) {
            throw DailyCodeError(
                fmt::format("the game ended at the start of day {}, after {} of the code's {} days",
                            session.day, next_, content_.choices.size()));
        }
        ended_ = true;
    }

    // A daily game has no tutorial.
    void ShowAdvisorPresentation(
        const std::shared_ptr<const AdvisorXmlModel>& /*advisor*/) override {
        throw std::logic_error("a daily game has no tutorial");
    }
    void ShowNextDayTipDialog() override { throw std::logic_error("a daily game has no tutorial"); }
    // Nothing is saved.
    void SaveProfile() override {}
    void SaveTutorialFinished() override {}
    // Ends the session in the player without writing a file; Replay afterwards requires the daily
    // result that this player holds.
    void SaveGameEnding(bool /*won*/) override { player_.EndGameSession(); }
    void LeaveForMenu() override { ended_ = true; }

private:
    GameSession& Session() const { return *player_.gameSession; }

    LocalPlayer& player_;
    const DailyCodeContent& content_;
    std::size_t next_ = 0;
    std::int32_t choice_ = 0;
    std::shared_ptr<const AdvisorXmlModel> chosenAdvisor_;
    bool ended_ = false;
};

// Quits the replayed game however the replay ends, so its machine leaves the bus.
class QuitOnExit {
public:
    explicit QuitOnExit(LocalPlayer& player) : player_(player) {}
    ~QuitOnExit() { player_.QuitGameSession(); }
    // A copy would quit the same player's session a second time.
    QuitOnExit(const QuitOnExit&) = delete;
    QuitOnExit& operator=(const QuitOnExit&) = delete;

private:
    LocalPlayer& player_;
};

const char* OutcomeText(std::int32_t outcome) {
    switch (outcome) {
        case DailyChallengeResultData::WON:
            return "won: the vaccine is ready";
        case DailyChallengeResultData::LOST_PATIENTS:
            return "lost: the patients overflowed the hospitals";
        case DailyChallengeResultData::LOST_MONEY:
            return "lost: the money ran out";
        default:
            return "lost: public opinion fell to 0";
    }
}

}  // namespace

DailyChallengeOutcome DailyChallengeReplay::Replay(const DailyCodeContent& content) {
    // Declared before the view and the guard, which both keep references to it, so it is destroyed
    // after them.
    LocalPlayer player;
    ReplayView view(player, content);
    DailyChallengeOutcome outcome;
    {
        // Made before the session starts, so a throw from the start or from one of the view's
        // checks still quits the session.
        QuitOnExit quit(player);
        player.StartDailyGameSession(content.dayNumber, &view);
        // Each pass delivers what the view announced, then gives the machine's state its update;
        // a code holds at most MAX_CODE_DAYS days, so a game that goes on is caught above.
        while (!view.Ended()) {
            Messages::EventMessageManager::instance().Update();
            // Delivering the events can itself end the game, so this is asked again before the
            // machine gets another update.
            if (!view.Ended()) {
                player.gameSession->UpdateFsm();
            }
        }
        // The figures are copied inside this block because the guard quits the session at its
        // closing brace.
        const GameSession& session = *player.gameSession;
        outcome.dayNumber = content.dayNumber;
        outcome.day = session.day;
        outcome.money = session.money;
        outcome.publicOpinion = session.publicOpinion;
        outcome.capacity = session.capacity;
        outcome.patients = session.GetCurrentPatients();
        outcome.growthRate = session.growthRate;
        outcome.vaccineDevelopment = session.vaccineDevelopment;
    }
    if (!player.dailyChallengeResult) {
        throw std::logic_error("the replayed daily game ended without its result");
    }
    outcome.outcome = player.dailyChallengeResult->outcome;
    outcome.code = player.dailyChallengeResult->code.value_or("");
    return outcome;
}

std::string DailyChallengeReplay::Describe(const DailyChallengeOutcome& outcome) {
    // The day on which the game ended does not count as survived, hence day - 1: an end on day 12
    // gives 11 days.
    return fmt::format(
        "Daily challenge of {}: {} on day {}\n"
        "Days survived: {}\n"
        "Final values: money {}, public opinion {}, capacity {}, patients {}, growth rate {}, "
        "vaccine {}",
        DailyChallenge::FormatDate(outcome.dayNumber), OutcomeText(outcome.outcome), outcome.day,
        outcome.day - 1, outcome.money, outcome.publicOpinion, outcome.capacity, outcome.patients,
        outcome.growthRate, outcome.vaccineDevelopment);
}

}  // namespace tarnwick
