/*
 * Offers an advisor's suggestions in random order from one shuffle bag per advisor, skipping those
 * whose requirements the session does not meet. Reset builds the bags and GetSuggestion draws from
 * them. Draws and returns go through Draw and PutBack, which log them per advisor; Replay runs
 * such a log against a bag to bring it to the same position, provided the bag was shuffled the
 * same way. Initialize comes first, as Reset reads the session for a daily seed and GetSuggestion
 * throws without a session.
 */
#include "simulation/SuggestionSelectionRandomPolicy.h"

#include "content/AdvisorXmlModel.h"
#include "content/GameStoryXmlModel.h"
#include "content/SuggestionXmlModel.h"
#include "content/XmlModelManager.h"
#include "platform/log/Log.h"
#include "simulation/DailyChallengeRun.h"
#include "simulation/GameRequirementContext.h"
#include "simulation/GameSession.h"
#include "simulation/IGamePhase.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace tarnwick {
namespace {

std::shared_ptr<const XmlModelManager::SuggestionList> SuggestionsOf(
    const AdvisorXmlModel& advisor) {
    return XmlModelManager::instance().FindSuggestionsOfAdvisor(advisor.id);
}

}  // namespace

void SuggestionSelectionRandomPolicy::Initialize(const GameSession& session) {
    // Only the address is kept, so the session must stay alive and in place for as long as the
    // policy uses it.
    gameSession = &session;
}

void SuggestionSelectionRandomPolicy::Reset() {
    advisorSuggestionDictionary.clear();
    operations_.clear();
    // Before Initialize there is no session to ask, and the bags are built as for an ordinary
    // game, with a null generator.
    const DailyChallengeRun* daily = gameSession != nullptr && gameSession->dailyChallenge
                                         ? &*gameSession->dailyChallenge
                                         : nullptr;
    for (const auto& advisor : XmlModelManager::instance().FindModels<AdvisorXmlModel>()) {
        // A daily game's bags draw from the day's seed, one stream per advisor.
        std::shared_ptr<engine::RandomEngine> generator;
        if (daily != nullptr) {
            generator = std::make_shared<engine::RandomEngine>(DailyChallenge::DailyStreamSeed(
                daily->seed, DailyChallenge::SUGGESTIONS_STREAM, advisor->id));
        }
        auto& bag = advisorSuggestionDictionary.try_emplace(advisor, 0, generator).first->second;
        bag.AddEach(SuggestionsOf(*advisor));
        bag.Shuffle();
    }
}

std::shared_ptr<const SuggestionXmlModel> SuggestionSelectionRandomPolicy::GetSuggestion(
    const std::shared_ptr<const AdvisorXmlModel>& advisorXmlModel) {
    if (gameSession == nullptr) {
        throw std::logic_error("the suggestion selection policy has not been initialized");
    }
    if (advisorXmlModel == nullptr) {
        return nullptr;
    }
    const GameRequirementContext requirementContext(*gameSession);
    // An advisor the bags were not built for has an empty bag: it has no suggestion to offer.
    auto& bag = advisorSuggestionDictionary[advisorXmlModel];
    // The first time the bag runs out may end a cycle partly used up by earlier calls, so it
    // proves nothing; the second ends a full one. With five suggestions and two left in the cycle,
    // up to seven draws are made before giving up.
    int exhaustedCycles = 0;
    // The unavailable ones drawn from the current cycle, put back in it once the draw is done.
    std::vector<std::shared_ptr<const SuggestionXmlModel>> unavailable;
    while (true) {
        auto suggestion = Draw(bag, advisorXmlModel->id);
        if (suggestion != nullptr && suggestion->IsAvailable(requirementContext)) {
            for (const auto& skipped : unavailable) {
                PutBack(bag, advisorXmlModel->id, skipped);
            }
            return suggestion;
        }
        // A null draw is kept here as well; PutBack ignores it later.
        unavailable.push_back(std::move(suggestion));
        if (bag.IsBagEmpty()) {
            // The next cycle holds every suggestion again.
            unavailable.clear();
            engine::Log::Warning("No available suggestion for Advisor:{} --> re-shuffling",
                                 advisorXmlModel->name.value_or(""));
            ++exhaustedCycles;
            if (exhaustedCycles > 1) {
                break;
            }
        }
    }
    engine::Log::Error("{}", ReturnNoAvailableSuggestionErrorLog(*advisorXmlModel, *gameSession));
    return nullptr;
}

const std::vector<std::int32_t>& SuggestionSelectionRandomPolicy::OperationsOf(
    std::int32_t advisorId) const {
    // Returned by reference, so it must outlive the call; looking up with find keeps a mere
    // question from adding an empty log.
    static const std::vector<std::int32_t> none;
    const auto found = operations_.find(advisorId);
    return found != operations_.end() ? found->second : none;
}

// Expects the bag and log as Reset leaves them. Replayed steps are logged again, so the log grows
// back along with the bag's position. For that reason `operations` must not be the very list
// OperationsOf returns for this advisor, which is appended to during the loop.
void SuggestionSelectionRandomPolicy::Replay(
    const std::shared_ptr<const AdvisorXmlModel>& advisorXmlModel,
    const std::vector<std::int32_t>& operations) {
    auto& bag = advisorSuggestionDictionary[advisorXmlModel];
    for (const std::int32_t operation : operations) {
        if (operation == DRAWN) {
            Draw(bag, advisorXmlModel->id);
        } else {
            PutBack(bag, advisorXmlModel->id,
                    XmlModelManager::instance().FindModel<SuggestionXmlModel>(operation));
        }
    }
}

std::shared_ptr<const SuggestionXmlModel> SuggestionSelectionRandomPolicy::Draw(
    ShuffleBag<std::shared_ptr<const SuggestionXmlModel>>& bag, std::int32_t advisorId) {
    // Logged even when the bag yields null, so that a replay makes the same number of Next calls.
    operations_[advisorId].push_back(DRAWN);
    return bag.Next();
}

void SuggestionSelectionRandomPolicy::PutBack(
    ShuffleBag<std::shared_ptr<const SuggestionXmlModel>>& bag, std::int32_t advisorId,
    const std::shared_ptr<const SuggestionXmlModel>& item) {
    if (item == nullptr) {
        return;
    }
    operations_[advisorId].push_back(item->id);
    bag.PutBack(item);
}

std::string SuggestionSelectionRandomPolicy::ReturnNoAvailableSuggestionErrorLog(
    const AdvisorXmlModel& advisorXmlModel, const GameSession& session) const {
    std::string text =
        fmt::format("No available suggestion for Advisor:{}\n", advisorXmlModel.name.value_or(""));
    if (session.gamePhase != nullptr) {
        text += fmt::format("Game Phase --> ID:{} Name:{}\n", session.gamePhase->GetPhaseId(),
                            session.gamePhase->GetName());
    }
    text += "Active Game Stories: [\n";
    for (const auto& story : session.activeGameStories) {
        text += fmt::format("{};", story->id);
    }
    text += "]\n";
    text += "Advisor Suggestions:\n";
    // Asks each suggestion again under the session as it stands, without drawing from the bag, so
    // writing the text leaves the order and the log alone.
    for (const auto& suggestion : *SuggestionsOf(advisorXmlModel)) {
        text += fmt::format(
            ">> ID:{} Title:{} Is Available Now:{}\n", suggestion->id,
            suggestion->title.value_or(""),
            suggestion->IsAvailable(GameRequirementContext(session)) ? "True" : "False");
    }
    return text;
}

}  // namespace tarnwick
