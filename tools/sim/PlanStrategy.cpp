/*
 * Plays a plan: ChooseAdvisor picks one of the offered advisors and ChooseOption one of the
 * options a suggestion shows. Where an advisor rule has no pick or picks the ignored advisor, and
 * where an option rule compares options by a key and may leave a tie, the shared Heuristic
 * decides. ChooseAdvisor also starts the heuristic's day, so it has to run before that day's other
 * valuations. Results are indices into the lists passed in.
 */
#include "PlanStrategy.h"

#include "Forecast.h"
#include "content/AdvisorXmlModel.h"
#include "content/SuggestionOptionXmlModel.h"
#include "content/SuggestionXmlModel.h"
#include "content/TarnwickGameConstants.h"
#include "player/LocalPlayer.h"
#include "simulation/GameSession.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace tarnwick::sim {
namespace {

using Ids = TarnwickGameConstants;

std::optional<std::size_t> IndexOf(const AdvisorList& advisors, std::int32_t id) {
    for (std::size_t index = 0; index < advisors.size(); ++index) {
        if (advisors[index]->id == id) {
            return index;
        }
    }
    return std::nullopt;
}

// The first advisor of `ids` that is offered.
std::optional<std::size_t> FirstOffered(const AdvisorList& advisors,
                                        const std::vector<std::int32_t>& ids) {
    for (const std::int32_t id : ids) {
        if (const auto index = IndexOf(advisors, id)) {
            return index;
        }
    }
    return std::nullopt;
}

// The result is used directly as an index, so this relies on NextInt leaving its upper bound out.
std::size_t RandomIndex(std::size_t count, engine::RandomEngine& random) {
    return static_cast<std::size_t>(random.NextInt(0, static_cast<std::int32_t>(count)));
}

std::vector<std::size_t> AllIndices(std::size_t count) {
    std::vector<std::size_t> indices(count);
    for (std::size_t index = 0; index < count; ++index) {
        indices[index] = index;
    }
    return indices;
}

// The shown options whose key is the greatest.
std::vector<std::size_t> BestKeyed(
    const SuggestionXmlModel& suggestion,
    const std::function<std::int64_t(const SuggestionOptionXmlModel&)>& key) {
    std::vector<std::size_t> best;
    std::int64_t bestKey = std::numeric_limits<std::int64_t>::min();
    for (std::size_t index = 0; index < ShownOptionCount(suggestion); ++index) {
        const std::int64_t value = key(*suggestion.suggestionOptionsList[index]);
        // A greater key drops the earlier candidates and then reaches the equality test, which
        // adds the new one: keys 3, 7 leave {1}, keys 5, 5 leave {0, 1}.
        if (value > bestKey) {
            best.clear();
            bestKey = value;
        }
        if (value == bestKey) {
            best.push_back(index);
        }
    }
    return best;
}

}  // namespace

PlanStrategy::PlanStrategy(const Plan& plan) : plan_(plan) {}

std::size_t PlanStrategy::ChooseAdvisor(const LocalPlayer& player, const AdvisorList& advisors,
                                        engine::RandomEngine& random) {
    heuristic_.StartDay();
    std::vector<std::size_t> heard;
    for (std::size_t index = 0; index < advisors.size(); ++index) {
        // With no ignoredId the comparison is true for each advisor, so all of them are heard.
        if (advisors[index]->id != plan_.ignoredId) {
            heard.push_back(index);
        }
    }
    if (heard.empty()) {
        heard = AllIndices(advisors.size());
    }
    const std::optional<std::size_t> pick = RulePick(player, advisors, random);
    if (pick && std::find(heard.begin(), heard.end(), *pick) != heard.end()) {
        return *pick;
    }
    return heuristic_.BestAdvisor(player, advisors, heard);
}

std::optional<std::size_t> PlanStrategy::RulePick(const LocalPlayer& player,
                                                  const AdvisorList& advisors,
                                                  engine::RandomEngine& random) {
    switch (plan_.advisor.kind) {
        case Plan::AdvisorKind::Random:
            // Draws over the ignored advisor too; when it comes up, ChooseAdvisor drops the pick
            // and the heuristic decides instead of a second draw.
            return RandomIndex(advisors.size(), random);
        case Plan::AdvisorKind::Heuristic:
            // The heuristic's pick among those heard is the fallback itself.
            return std::nullopt;
        case Plan::AdvisorKind::Forecast:
            return ForecastPick(*player.gameSession, advisors);
        case Plan::AdvisorKind::Prefer:
            return IndexOf(advisors, plan_.advisor.preferredId);
    }
    return std::nullopt;
}

// Lists advisors in order of preference and takes the first one offered. With a crossing ahead,
// money 100 and opinion 20, the order is commander, doctor, press officer, treasurer, press
// officer, lab scientist; the repeat changes nothing, as the earlier entry already settled it.
std::optional<std::size_t> PlanStrategy::ForecastPick(const GameSession& session,
                                                      const AdvisorList& advisors) const {
    std::vector<std::int32_t> wanted;
    if (ForecastCrossingDay(session, nullptr, plan_.advisor.forecastDays)) {
        wanted = {Ids::COMMANDER_ADVISOR_ID, Ids::HOSPITAL_DOCTOR_ADVISOR_ID, Ids::PR_ADVISOR_ID};
    }
    if (session.money < LOW_MONEY) {
        wanted.push_back(Ids::TREASURER_ADVISOR_ID);
    }
    if (session.publicOpinion < LOW_PUBLIC_OPINION) {
        wanted.push_back(Ids::PR_ADVISOR_ID);
    }
    wanted.push_back(Ids::LAB_SCIENTIST_ADVISOR_ID);
    return FirstOffered(advisors, wanted);
}

std::size_t PlanStrategy::ChooseOption(const GameSession& session,
                                       const SuggestionXmlModel& suggestion,
                                       engine::RandomEngine& random) {
    const std::size_t shown = ShownOptionCount(suggestion);
    const auto breakTies = [&](const std::vector<std::size_t>& tied) {
        return heuristic_.BestOption(session, suggestion, tied);
    };
    switch (plan_.option.kind) {
        case Plan::OptionKind::Random:
            return RandomIndex(shown, random);
        case Plan::OptionKind::Heuristic:
            return breakTies(AllIndices(shown));
        case Plan::OptionKind::First:
            return 0;
        case Plan::OptionKind::Second:
            // A suggestion with a single shown option gives min(1, 0) = 0, so the rule takes that
            // one.
            return std::min<std::size_t>(1, shown - 1);
        case Plan::OptionKind::Cheapest:
            // The greatest modifier is the least money spent: -20 beats -50, and an income of 30
            // beats both.
            return breakTies(BestKeyed(
                suggestion, [](const auto& option) { return std::int64_t{option.moneyModifier}; }));
        case Plan::OptionKind::LowGrowth:
            return breakTies(BestKeyed(suggestion, [](const auto& option) {
                // Negated so that the lowest growth effect has the greatest key; widening to 64
                // bits first keeps the negation of the smallest 32-bit value from overflowing.
                return -std::int64_t{option.growthRateModifier};
            }));
        case Plan::OptionKind::Vaccine:
            return breakTies(BestKeyed(suggestion, [](const auto& option) {
                return std::int64_t{option.vaccineModifier};
            }));
        case Plan::OptionKind::Forecast: {
            const int days = plan_.option.forecastDays;
            return breakTies(BestKeyed(suggestion, [&session, days](const auto& option) {
                // No crossing within `days` counts as later than any that was found, so two such
                // options tie and go to the heuristic.
                return std::int64_t{ForecastCrossingDay(session, &option, days)
                                        .value_or(std::numeric_limits<std::int32_t>::max())};
            }));
        }
    }
    return 0;
}

// The limit for the option rules here: an option past the second is neither compared nor returned.
std::size_t ShownOptionCount(const SuggestionXmlModel& suggestion) {
    return std::min<std::size_t>(2, suggestion.suggestionOptionsList.size());
}

// ParsePlan throws std::invalid_argument for a malformed plan, and that reaches the caller before
// a strategy is built.
std::unique_ptr<Strategy> MakeStrategy(const std::string& plan) {
    return std::make_unique<PlanStrategy>(ParsePlan(plan));
}

}  // namespace tarnwick::sim
