/*
 * Shows what the picked option changes and waits for the player to confirm it. SetSuggestionResult
 * fills the pictures and tiles, PlayEnterRecipe brings the entry in, and the OK button starts the
 * exit recipe. When that recipe completes, the tiles are destroyed and an exit event goes out, on
 * which SuggestionMenu releases the entry. The option is kept from filling to exit because the
 * event carries it.
 */
#include "screens/SuggestionResultEntry.h"

#include "content/AdvisorXmlModel.h"
#include "content/SuggestionOptionXmlModel.h"
#include "cookbook/SuggestionResultEntryChef.h"
#include "foundation/GameObjectUtils.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/resources/SpriteLoader.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "screens/OptionParameterEntry.h"
#include "screens/ScreenEntryUtils.h"
#include "screens/SuggestionResultEntryEnterCompletedEvent.h"
#include "simulation/SuggestionResultEntryExitCompletedEvent.h"

namespace tarnwick {

void SuggestionResultEntry::DescribeType(engine::ComponentType& type) {
    type.Field("moneySprite", &SuggestionResultEntry::moneySprite, "icon of the money tile")
        .Field("publicOpinionSprite", &SuggestionResultEntry::publicOpinionSprite,
               "icon of the public opinion tile")
        .Field("growRateSprite", &SuggestionResultEntry::growRateSprite,
               "icon of the growth rate tile")
        .Field("capacitySprite", &SuggestionResultEntry::capacitySprite,
               "icon of the capacity tile")
        .Field("vaccineSprite", &SuggestionResultEntry::vaccineSprite, "icon of the vaccine tile")
        .Field("suggestionResultEntryChef", &SuggestionResultEntry::suggestionResultEntryChef,
               "runs the entrance and the exit")
        .Field("advisorPortrait", &SuggestionResultEntry::advisorPortrait,
               "the advisor's full portrait")
        .Field("background", &SuggestionResultEntry::background, "the advisor's result background")
        .Field("parametersGridLayoutGroup", &SuggestionResultEntry::parametersGridLayoutGroup,
               "the grid of the tiles, their parent")
        .Method("OnOkButtonSelected", &SuggestionResultEntry::OnOkButtonSelected,
                "the OK button was tapped");
}

void SuggestionResultEntry::SetSuggestionResult(
    const std::shared_ptr<const SuggestionOptionXmlModel>& option,
    const std::shared_ptr<const AdvisorXmlModel>& advisor) {
    suggestionOptionXmlModel = option;
    // An entry that has been closed before still has this flag set; without the reset, its OK
    // button would ignore the next showing.
    closing_ = false;
    // Without an advisor the portrait and background keep whatever they showed before.
    if (advisor) {
        ShowOverrideSprite(advisorPortrait.Get(), advisor->portraitFullSprite);
        ShowOverrideSprite(background.Get(), advisor->suggestionResultBackgroundSprite);
    }
    // A null option leaves the pictures in place but adds no tiles, and the exit event will carry
    // null.
    if (!option) {
        return;
    }
    // The sprites are matched by position, not by name: public opinion comes first here, although
    // money is declared first in the class.
    OptionParameterEntry::ShowOptionUnder(
        parametersGridLayoutGroup->transform(), *option,
        {publicOpinionSprite, moneySprite, growRateSprite, capacitySprite, vaccineSprite});
}

OptionParameterEntry* SuggestionResultEntry::CreateOptionParameterEntry() {
    return OptionParameterEntry::CreateUnder(parametersGridLayoutGroup->transform());
}

void SuggestionResultEntry::PlayEnterRecipe() {
    if (SuggestionResultEntryChef* chef = suggestionResultEntryChef.Get()) {
        // The callback holds a bare this, so the entry must outlive the recipe.
        chef->Cook(chef->onEnterRecipe, [this] {
            Messages::Broadcast(this,
                                SuggestionResultEntryEnterCompletedEvent::CreateInstance(this));
        });
    }
}

void SuggestionResultEntry::OnOkButtonSelected() {
    SuggestionResultEntryChef* chef = suggestionResultEntryChef.Get();
    // Without a chef the tap is dropped before closing_ is set, so no exit event follows.
    if (closing_ || chef == nullptr) {
        return;
    }
    closing_ = true;
    chef->Cook(chef->onExitRecipe, [this] { OnExitRecipeCompleted(); });
}

void SuggestionResultEntry::OnExitRecipeCompleted() {
    // The grid is emptied before the broadcast, since SuggestionMenu gives this entry back to its
    // pool in response to the event.
    GameObjectUtils::instance().DestroyAllChildren(parametersGridLayoutGroup->transform());
    Messages::Broadcast(this, SuggestionResultEntryExitCompletedEvent::CreateInstance(
                                  this, suggestionOptionXmlModel));
}

}  // namespace tarnwick
