#include "screens/SuggestionEntry.h"

#include "content/AdvisorXmlModel.h"
#include "content/SuggestionOptionXmlModel.h"
#include "content/SuggestionXmlModel.h"
#include "cookbook/SuggestionEntryChef.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/ScreenEntryUtils.h"
#include "screens/SuggestionButton.h"
#include "screens/SuggestionEntryEnterCompletedEvent.h"
#include "screens/SuggestionOptionSelectedEvent.h"
#include "simulation/SuggestionEntryExitCompletedEvent.h"

#include <stdexcept>
#include <string>

namespace tarnwick {

void SuggestionEntry::DescribeType(engine::ComponentType& type) {
    type.Field("suggestionEntryChef", &SuggestionEntry::suggestionEntryChef,
               "runs the entrance and the exit")
        .Field("advisorIcon", &SuggestionEntry::advisorIcon, "the advisor's icon")
        .Field("title", &SuggestionEntry::title, "the suggestion's title")
        .Field("description", &SuggestionEntry::description, "the suggestion's text")
        .Field("buttonOptionA", &SuggestionEntry::buttonOptionA, "the first option")
        .Field("buttonOptionB", &SuggestionEntry::buttonOptionB, "the second option")
        .Field("background", &SuggestionEntry::background, "the advisor's suggestion background")
        .Field("advisorBubble", &SuggestionEntry::advisorBubble, "the advisor's speech bubble")
        .Method("OnButtonOptionASelected", &SuggestionEntry::OnButtonOptionASelected,
                "the first option was tapped")
        .Method("OnButtonOptionBSelected", &SuggestionEntry::OnButtonOptionBSelected,
                "the second option was tapped");
}

void SuggestionEntry::SetSuggestion(const std::shared_ptr<const SuggestionXmlModel>& suggestion,
                                    const std::shared_ptr<const AdvisorXmlModel>& advisor) {
    if (!suggestion || suggestion->suggestionOptionsList.size() < 2) {
        throw std::invalid_argument(
            "SuggestionEntry.SetSuggestion - suggestion " +
            (suggestion ? std::to_string(suggestion->id) : std::string("none")) +
            " needs two options");
    }
    suggestionXmlModel = suggestion;
    selectedSuggestionOptionXmlModel.reset();
    ShowLocalizedText(title.Get(), suggestion->title);
    ShowLocalizedText(description.Get(), suggestion->description);
    if (advisor) {
        ShowOverrideSprite(advisorIcon.Get(), advisor->iconSprite);
        ShowOverrideSprite(advisorBubble.Get(), advisor->bubbleSprite);
        ShowOverrideSprite(background.Get(), advisor->suggestionBackgroundSprite);
    }
    if (SuggestionButton* optionA = buttonOptionA.Get()) {
        optionA->SetButton(*suggestion->suggestionOptionsList[0]);
    }
    if (SuggestionButton* optionB = buttonOptionB.Get()) {
        optionB->SetButton(*suggestion->suggestionOptionsList[1]);
    }
}

void SuggestionEntry::PlayEnterRecipe() {
    if (SuggestionEntryChef* chef = suggestionEntryChef.Get()) {
        chef->Cook(chef->onEnterRecipe, [this] {
            Messages::Broadcast(this, SuggestionEntryEnterCompletedEvent::CreateInstance(this));
        });
    }
}

void SuggestionEntry::OnButtonOptionASelected() {
    SelectOption(0);
}

void SuggestionEntry::OnButtonOptionBSelected() {
    SelectOption(1);
}

void SuggestionEntry::SelectOption(std::size_t optionIndex) {
    if (!suggestionXmlModel || selectedSuggestionOptionXmlModel) {
        return;
    }
    selectedSuggestionOptionXmlModel = suggestionXmlModel->suggestionOptionsList.at(optionIndex);
    Messages::Broadcast(
        this, SuggestionOptionSelectedEvent::CreateInstance(selectedSuggestionOptionXmlModel));
    if (SuggestionEntryChef* chef = suggestionEntryChef.Get()) {
        chef->Cook(chef->onExitRecipe, [this] {
            Messages::Broadcast(this, SuggestionEntryExitCompletedEvent::CreateInstance(
                                          selectedSuggestionOptionXmlModel));
        });
    }
}

}  // namespace tarnwick
