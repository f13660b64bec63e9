/*
 * Turns an ended session into a compact PlayedGameData and keeps the newest games. Record gathers
 * the figures and passes them to Add, which enforces the size limit; ReadSaveData loads through
 * Add as well, so a longer saved list is trimmed in the same way.
 */
#include "player/GameHistory.h"

#include "content/SuggestionXmlModel.h"
#include "player/GameHistoryData.h"
#include "simulation/GameSession.h"

#include <algorithm>
#include <utility>

namespace tarnwick {
namespace {

// The patients of days 1 to the session's day, as far as its history holds them.
std::vector<std::int32_t> PlayedCurve(const GameSession& session) {
    // Clamped at 0 first, since a negative day would become a huge unsigned count and let the
    // whole patients list through.
    const auto days = static_cast<std::size_t>(std::max(session.day, 0));
    const std::size_t held = std::min(days, session.patients.size());
    return {session.patients.begin(), session.patients.begin() + static_cast<long>(held)};
}

std::vector<AdvisorChoicesData> CountChoicesByAdvisor(const GameSession& session) {
    std::vector<AdvisorChoicesData> counts;
    for (const DayChoice& choice : session.dayChoices) {
        // A day's choice without a suggestion belongs to no advisor and is not counted.
        if (choice.suggestion == nullptr) {
            continue;
        }
        const std::int32_t advisorId = choice.suggestion->advisorId;
        auto found = std::find_if(counts.begin(), counts.end(),
                                  [&](const auto& count) { return count.advisorId == advisorId; });
        if (found == counts.end()) {
            // A new entry starts at 1, so counts are never zero here, and advisors stand in the
            // order they were first chosen.
            counts.push_back(AdvisorChoicesData(advisorId, 1));
        } else {
            ++found->choices;
        }
    }
    return counts;
}

}  // namespace

void GameHistory::Record(const GameSession& session, EGameOutcome outcome) {
    PlayedGameData game;
    game.outcome = static_cast<std::int32_t>(outcome);
    game.days = session.day;
    game.patients = Thin(PlayedCurve(session), MAX_CURVE_POINTS);
    game.capacity = session.capacity;
    game.advisorChoices = CountChoicesByAdvisor(session);
    const std::vector<std::int32_t> played = PlayedCurve(session);
    // Taken from the full curve, because thinning may skip the highest day; an empty curve has no
    // maximum to dereference and gives 0.
    game.peakPatients = played.empty() ? 0 : *std::max_element(played.begin(), played.end());
    game.publicOpinion = session.publicOpinion;
    // For an ordinary game dailyDayNumber keeps its initial value.
    if (session.dailyChallenge) {
        game.dailyDayNumber = session.dailyChallenge->dayNumber;
    }
    Add(std::move(game));
}

void GameHistory::Add(PlayedGameData game) {
    games.push_back(std::move(game));
    while (games.size() > MAX_GAMES) {
        games.pop_front();
    }
}

std::vector<std::int32_t> GameHistory::Thin(const std::vector<std::int32_t>& curve,
                                            std::size_t maxPoints) {
    if (curve.size() <= maxPoints) {
        return curve;
    }
    // Handled apart because the spacing below divides by maxPoints - 1, which is 0 for one point.
    // A single point keeps the last count; the curve cannot be empty here, being longer than
    // maxPoints.
    if (maxPoints < 2) {
        return maxPoints == 0 ? std::vector<std::int32_t>() : std::vector{curve.back()};
    }
    std::vector<std::int32_t> thinned;
    thinned.reserve(maxPoints);
    const std::size_t last = curve.size() - 1;
    for (std::size_t point = 0; point < maxPoints; ++point) {
        // Integer division spreads the indexes from 0 to last. Ten counts thinned to 5 points take
        // indexes 0, 2, 4, 6 and 9.
        thinned.push_back(curve[point * last / (maxPoints - 1)]);
    }
    return thinned;
}

std::unique_ptr<GameData> GameHistory::WriteSaveData() const {
    auto data = std::make_unique<GameHistoryData>();
    data->games.assign(games.begin(), games.end());
    return data;
}

void GameHistory::ReadSaveData(const GameData& gameData) {
    const auto& data = dynamic_cast<const GameHistoryData&>(gameData);
    games.clear();
    for (const PlayedGameData& game : data.games) {
        Add(game);
    }
}

}  // namespace tarnwick
