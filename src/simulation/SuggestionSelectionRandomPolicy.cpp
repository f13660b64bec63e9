#include "simulation/SuggestionSelectionRandomPolicy.h"

#include "content/AdvisorXmlModel.h"
#include "content/GameStoryXmlModel.h"
#include "content/SuggestionXmlModel.h"
#include "content/XmlModelManager.h"
#include "platform/log/Log.h"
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
    gameSession = &session;
}

void SuggestionSelectionRandomPolicy::Reset() {
    advisorSuggestionDictionary.clear();
    for (const auto& advisor : XmlModelManager::instance().FindModels<AdvisorXmlModel>()) {
        auto& bag = advisorSuggestionDictionary.try_emplace(advisor).first->second;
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
    int exhaustedCycles = 0;
    // The unavailable ones drawn from the current cycle, put back in it once the draw is done.
    std::vector<std::shared_ptr<const SuggestionXmlModel>> unavailable;
    while (true) {
        auto suggestion = bag.Next();
        if (suggestion != nullptr && suggestion->IsAvailable(requirementContext)) {
            for (const auto& skipped : unavailable) {
                bag.PutBack(skipped);
            }
            return suggestion;
        }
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
    for (const auto& suggestion : *SuggestionsOf(advisorXmlModel)) {
        text += fmt::format(
            ">> ID:{} Title:{} Is Available Now:{}\n", suggestion->id,
            suggestion->title.value_or(""),
            suggestion->IsAvailable(GameRequirementContext(session)) ? "True" : "False");
    }
    return text;
}

}  // namespace tarnwick
