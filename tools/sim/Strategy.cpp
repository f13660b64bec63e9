// The heuristic bot scores an option by the state it leaves for the night: an option that loses
// the game at the next day start is never taken; otherwise each of the three loss conditions adds
// a risk that grows as its margin shrinks, and vaccine progress is a gain. The patients' margin
// is the number of days before the projected curve passes the beds, projected the way the chart
// does it ("if nothing changes": the growth rate rises by the nightly increment, no beds come),
// and it stops counting once the vaccine would be done by the nightly increment alone. An
// advisor is worth the mean best score of the suggestions it could present now.

#include "Strategy.h"

#include "content/AdvisorXmlModel.h"
#include "content/GameSessionXmlModel.h"
#include "content/SuggestionOptionXmlModel.h"
#include "content/SuggestionXmlModel.h"
#include "content/XmlModelManager.h"
#include "player/LocalPlayer.h"
#include "simulation/GameSession.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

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

// The session's values after an option and the night that follows it.
struct Night {
    std::int64_t money = 0;
    std::int64_t publicOpinion = 0;
    std::int64_t capacity = 0;
    std::int64_t growthRate = 0;
    std::int64_t patients = 0;
    std::int64_t vaccine = 0;
};

std::int64_t Grow(std::int64_t patients, std::int64_t rate) {
    return patients + patients * rate / 100;
}

Night AfterNight(const GameSession& session, const SuggestionOptionXmlModel& option) {
    const GameSessionXmlModel& tuning = *session.gameSessionXmlModel;
    Night night;
    night.money = std::int64_t{session.money} + option.moneyModifier + tuning.nextDayMoneyIncrement;
    night.publicOpinion = std::clamp<std::int64_t>(
        std::int64_t{session.publicOpinion} + option.publicOpinionModifier, 0, 100);
    night.capacity =
        std::max<std::int64_t>(0, std::int64_t{session.capacity} + option.capacityModifier);
    night.growthRate =
        std::max<std::int64_t>(GameSession::MIN_GROWTH_RATE,
                               std::int64_t{session.growthRate} + option.growthRateModifier) +
        tuning.nextDayGrowthRateIncrement;
    night.patients = Grow(session.GetCurrentPatients(), night.growthRate);
    night.vaccine =
        std::clamp<std::int64_t>(std::int64_t{session.vaccineDevelopment} + option.vaccineModifier +
                                     tuning.nextDayVaccineIncrement,
                                 0, GameSession::VACCINE_PROGRESS_END_DEVELOPMENT);
    return night;
}

bool Loses(const Night& night) {
    return night.vaccine < GameSession::VACCINE_PROGRESS_END_DEVELOPMENT &&
           (night.capacity <= 0 || night.capacity < night.patients || night.money < 1 ||
            night.publicOpinion <= 0);
}

// Days, counted from the coming one, before the projected patients pass the beds; `horizon`
// when they stay below it that long.
int DaysBeforeOverflow(const Night& night, std::int64_t growthIncrement, int horizon) {
    std::int64_t patients = night.patients;
    std::int64_t growth = night.growthRate;
    for (int days = 1; days < horizon; ++days) {
        growth += growthIncrement;
        patients = std::min(Grow(patients, growth), std::numeric_limits<std::int64_t>::max() / 200);
        if (patients > night.capacity) {
            return days;
        }
    }
    return horizon;
}

int DaysToVaccineAlone(const Night& night, std::int64_t vaccineIncrement) {
    const std::int64_t missing = GameSession::VACCINE_PROGRESS_END_DEVELOPMENT - night.vaccine;
    if (vaccineIncrement <= 0) {
        return PROJECTION_DAYS;
    }
    return static_cast<int>(std::min<std::int64_t>(
        PROJECTION_DAYS, (missing + vaccineIncrement - 1) / vaccineIncrement));
}

double Score(const GameSession& session, const SuggestionOptionXmlModel& option) {
    const Night night = AfterNight(session, option);
    if (night.vaccine >= GameSession::VACCINE_PROGRESS_END_DEVELOPMENT) {
        return -LOSING_SCORE;
    }
    if (Loses(night)) {
        return LOSING_SCORE;
    }
    const GameSessionXmlModel& tuning = *session.gameSessionXmlModel;
    const int horizon = DaysToVaccineAlone(night, tuning.nextDayVaccineIncrement);
    const int overflow = DaysBeforeOverflow(night, tuning.nextDayGrowthRateIncrement, horizon);
    const double patientsRisk = overflow >= horizon ? 0.0 : PATIENTS_RISK / overflow;
    const double risk = MONEY_RISK / static_cast<double>(night.money) +
                        OPINION_RISK / static_cast<double>(night.publicOpinion) + patientsRisk;
    return VACCINE_GAIN * static_cast<double>(night.vaccine) - risk;
}

class RandomStrategy : public Strategy {
public:
    std::size_t ChooseAdvisor(const LocalPlayer& /*player*/, const AdvisorList& advisors,
                              engine::RandomEngine& random) override {
        return static_cast<std::size_t>(
            random.NextInt(0, static_cast<std::int32_t>(advisors.size())));
    }
    std::size_t ChooseOption(const GameSession& /*session*/, const SuggestionXmlModel& suggestion,
                             engine::RandomEngine& random) override {
        return static_cast<std::size_t>(
            random.NextInt(0, static_cast<std::int32_t>(ShownOptionCount(suggestion))));
    }
};

class HeuristicStrategy : public Strategy {
public:
    std::size_t ChooseAdvisor(const LocalPlayer& player, const AdvisorList& advisors,
                              engine::RandomEngine& /*random*/) override {
        std::size_t best = 0;
        double bestValue = -std::numeric_limits<double>::infinity();
        for (std::size_t index = 0; index < advisors.size(); ++index) {
            const double value = AdvisorValue(player, *advisors[index]);
            if (value > bestValue) {
                best = index;
                bestValue = value;
            }
        }
        return best;
    }
    std::size_t ChooseOption(const GameSession& session, const SuggestionXmlModel& suggestion,
                             engine::RandomEngine& /*random*/) override {
        return BestOption(session, suggestion).first;
    }

private:
    static std::pair<std::size_t, double> BestOption(const GameSession& session,
                                                     const SuggestionXmlModel& suggestion) {
        std::pair<std::size_t, double> best{0, -std::numeric_limits<double>::infinity()};
        for (std::size_t index = 0; index < ShownOptionCount(suggestion); ++index) {
            const double score = Score(session, *suggestion.suggestionOptionsList[index]);
            if (score > best.second) {
                best = {index, score};
            }
        }
        return best;
    }

    // The mean best score over the advisor's suggestions available now; an advisor with none
    // is worth the least.
    static double AdvisorValue(const LocalPlayer& player, const AdvisorXmlModel& advisor) {
        const auto suggestions = XmlModelManager::instance().FindSuggestionsOfAdvisor(advisor.id);
        double total = 0.0;
        int available = 0;
        for (const auto& suggestion : *suggestions) {
            if (ShownOptionCount(*suggestion) > 0 && suggestion->IsAvailable(player)) {
                total += BestOption(*player.gameSession, *suggestion).second;
                ++available;
            }
        }
        return available > 0 ? total / available : -std::numeric_limits<double>::infinity();
    }
};

}  // namespace

std::size_t ShownOptionCount(const SuggestionXmlModel& suggestion) {
    return std::min<std::size_t>(2, suggestion.suggestionOptionsList.size());
}

std::unique_ptr<Strategy> MakeStrategy(const std::string& name) {
    if (name == "random") {
        return std::make_unique<RandomStrategy>();
    }
    if (name == "heuristic") {
        return std::make_unique<HeuristicStrategy>();
    }
    throw std::invalid_argument("unknown strategy \"" + name + "\" (random or heuristic)");
}

}  // namespace tarnwick::sim
