// The heuristic bot scores an option by the state it leaves for the night: an option that loses
// the game at the next day start is never taken; otherwise each of the three loss conditions adds
// a risk that grows as its margin shrinks, and vaccine progress is a gain. The patients' margin
// is the number of days before the projected curve passes the beds, projected "if nothing
// changes": night after night by the session's own rule with the current phase's increments, and
// it stops counting once the vaccine would be done by the nightly increment alone. An
// advisor is worth the mean best score of the suggestions it could present now.
//
// An option's score depends only on the day's state and the option's five effects, so the
// valuation scores each distinct set of effects once a day, however many options share it, and
// values the suggestions that show the same options together (AvailableOptionSets).

#include "Heuristic.h"

#include "AvailableOptionSets.h"
#include "Strategy.h"
#include "content/AdvisorXmlModel.h"
#include "content/SuggestionOptionXmlModel.h"
#include "content/SuggestionXmlModel.h"
#include "content/XmlModelManager.h"
#include "player/LocalPlayer.h"
#include "simulation/GameSession.h"
#include "simulation/SessionValues.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tarnwick::sim {
namespace {

constexpr double LOSING_SCORE = -1.0e9;
// Each weight is the risk at a margin of one unit: one coin, one point of opinion, one day.
constexpr double MONEY_RISK = 120.0;
constexpr double OPINION_RISK = 12.0;
constexpr double PATIENTS_RISK = 10.0;
constexpr double VACCINE_GAIN = 0.04;
// Longest projection, in days.
constexpr int PROJECTION_DAYS = 200;

// What an option does to the session: everything its score depends on besides the day's state.
struct OptionEffects {
    std::int32_t money = 0;
    std::int32_t publicOpinion = 0;
    std::int32_t capacity = 0;
    std::int32_t growthRate = 0;
    std::int32_t vaccine = 0;

    // clang-tidy 14 takes the 0 its generated comparison is held against for a null pointer.
    auto operator<=>(const OptionEffects&) const = default;  // NOLINT(modernize-use-nullptr)
};

OptionEffects EffectsOf(const SuggestionOptionXmlModel& option) {
    return {option.moneyModifier, option.publicOpinionModifier, option.capacityModifier,
            option.growthRateModifier, option.vaccineModifier};
}

// The session's values after an option and the night that follows it, by the session's own
// rules.
SessionValues AfterNight(const GameSession& session, const OptionEffects& effects,
                         const NightlyIncrementSet& increments) {
    SuggestionOptionXmlModel option;
    option.moneyModifier = effects.money;
    option.publicOpinionModifier = effects.publicOpinion;
    option.capacityModifier = effects.capacity;
    option.growthRateModifier = effects.growthRate;
    option.vaccineModifier = effects.vaccine;
    SessionValues values = session.CurrentValues();
    GameSession::ApplyOptionEffects(values, option);
    GameSession::ApplyNight(values, increments);
    return values;
}

bool Loses(const SessionValues& night) {
    return night.vaccineDevelopment < GameSession::VACCINE_PROGRESS_END_DEVELOPMENT &&
           (night.capacity <= 0 || night.capacity < night.patients || night.money < 1 ||
            night.publicOpinion <= 0);
}

// Days, counted from the coming one, before the projected patients pass the beds; `horizon`
// when they stay below it that long.
int DaysBeforeOverflow(SessionValues night, const NightlyIncrementSet& increments, int horizon) {
    for (int days = 1; days < horizon; ++days) {
        GameSession::ApplyNight(night, increments);
        if (night.patients > night.capacity) {
            return days;
        }
    }
    return horizon;
}

int DaysToVaccineAlone(const SessionValues& night, std::int64_t vaccineIncrement) {
    const std::int64_t missing =
        GameSession::VACCINE_PROGRESS_END_DEVELOPMENT - night.vaccineDevelopment;
    if (vaccineIncrement <= 0) {
        return PROJECTION_DAYS;
    }
    return static_cast<int>(std::min<std::int64_t>(
        PROJECTION_DAYS, (missing + vaccineIncrement - 1) / vaccineIncrement));
}

double Score(const GameSession& session, const OptionEffects& option) {
    const NightlyIncrementSet increments = session.NightlyIncrements();
    const SessionValues night = AfterNight(session, option, increments);
    if (night.vaccineDevelopment >= GameSession::VACCINE_PROGRESS_END_DEVELOPMENT) {
        return -LOSING_SCORE;
    }
    if (Loses(night)) {
        return LOSING_SCORE;
    }
    const int horizon = DaysToVaccineAlone(night, increments.vaccineDevelopment);
    const int overflow = DaysBeforeOverflow(night, increments, horizon);
    const double patientsRisk = overflow >= horizon ? 0.0 : PATIENTS_RISK / overflow;
    const double risk = MONEY_RISK / static_cast<double>(night.money) +
                        OPINION_RISK / static_cast<double>(night.publicOpinion) + patientsRisk;
    return VACCINE_GAIN * static_cast<double>(night.vaccineDevelopment) - risk;
}

// The scores of options on one day, each distinct set of effects scored once.
class DayScores {
public:
    // Forgets the scores of the day before.
    void StartDay() { scored_.assign(scored_.size(), false); }

    // The number that stands for `option`'s effects.
    std::size_t IdOf(const SuggestionOptionXmlModel& option) {
        const OptionEffects effects = EffectsOf(option);
        const auto [found, added] = ids_.try_emplace(effects, effects_.size());
        if (added) {
            effects_.push_back(effects);
            scores_.push_back(0.0);
            scored_.push_back(false);
        }
        return found->second;
    }

    double ScoreOf(const GameSession& session, std::size_t id) {
        if (!scored_[id]) {
            scores_[id] = Score(session, effects_[id]);
            scored_[id] = true;
        }
        return scores_[id];
    }

private:
    std::map<OptionEffects, std::size_t> ids_;
    std::vector<OptionEffects> effects_;
    std::vector<double> scores_;
    std::vector<bool> scored_;
};

}  // namespace

// The advisors' worth on one day, each option's effects scored once.
class Heuristic::Valuation {
public:
    void StartDay() { dayScores_.StartDay(); }

    std::size_t BestAdvisor(const LocalPlayer& player, const AdvisorList& advisors,
                            const std::vector<std::size_t>& candidates) {
        std::size_t best = candidates.front();
        double bestValue = -std::numeric_limits<double>::infinity();
        for (const std::size_t index : candidates) {
            const double value = AdvisorValue(player, *advisors[index]);
            if (value > bestValue) {
                best = index;
                bestValue = value;
            }
        }
        return best;
    }

private:
    // The sets of options of the advisor's current list of suggestions, worked out once per list.
    AvailableOptionSets& OptionsOf(const AdvisorXmlModel& advisor) {
        auto suggestions = XmlModelManager::instance().FindSuggestionsOfAdvisor(advisor.id);
        AvailableOptionSets& options = advisorOptions_[advisor.id];
        if (options.Suggestions() != suggestions) {
            std::vector<std::vector<std::size_t>> shownEffects;
            for (const auto& suggestion : *suggestions) {
                std::vector<std::size_t>& shown = shownEffects.emplace_back();
                for (std::size_t index = 0; index < ShownOptionCount(*suggestion); ++index) {
                    shown.push_back(dayScores_.IdOf(*suggestion->suggestionOptionsList[index]));
                }
            }
            options = AvailableOptionSets(std::move(suggestions), shownEffects);
        }
        return options;
    }

    // The mean best score over the advisor's suggestions available now; an advisor with none
    // is worth the least.
    double AdvisorValue(const LocalPlayer& player, const AdvisorXmlModel& advisor) {
        double total = 0.0;
        int available = 0;
        for (const auto& optionSet : OptionsOf(advisor).In(*player.gameSession)) {
            if (optionSet.available > 0) {
                total += static_cast<double>(optionSet.available) *
                         BestScore(*player.gameSession, optionSet.shown);
                available += optionSet.available;
            }
        }
        return available > 0 ? total / available : -std::numeric_limits<double>::infinity();
    }

    double BestScore(const GameSession& session, const std::vector<std::size_t>& effects) {
        double best = -std::numeric_limits<double>::infinity();
        for (const std::size_t id : effects) {
            best = std::max(best, dayScores_.ScoreOf(session, id));
        }
        return best;
    }

    DayScores dayScores_;
    std::map<std::int32_t, AvailableOptionSets> advisorOptions_;
};

Heuristic::Heuristic() : valuation_(std::make_unique<Valuation>()) {}

Heuristic::~Heuristic() = default;

void Heuristic::StartDay() {
    valuation_->StartDay();
}

std::size_t Heuristic::BestAdvisor(const LocalPlayer& player, const AdvisorList& advisors,
                                   const std::vector<std::size_t>& candidates) {
    return valuation_->BestAdvisor(player, advisors, candidates);
}

std::size_t Heuristic::BestOption(const GameSession& session, const SuggestionXmlModel& suggestion,
                                  const std::vector<std::size_t>& candidates) const {
    std::pair<std::size_t, double> best{candidates.front(),
                                        -std::numeric_limits<double>::infinity()};
    for (const std::size_t index : candidates) {
        const double score = Score(session, EffectsOf(*suggestion.suggestionOptionsList[index]));
        if (score > best.second) {
            best = {index, score};
        }
    }
    return best.first;
}

}  // namespace tarnwick::sim
