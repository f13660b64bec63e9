/*
 * Shows a suggestion with two options and carries the player's pick through to the exit. Taps and
 * swipes meet in SelectOption, which either takes the option at once or, when the session's money
 * does not cover it, opens a dialog and waits for the answer on the event bus. Two fields guard
 * against a second pick: pendingOptionIndex_ while the question is open, and
 * selectedSuggestionOptionXmlModel once an option is taken. TakeOption announces the choice first
 * and then starts the exit recipe, whose callback announces the end of the exit.
 */
#include "screens/SuggestionEntry.h"

#include "content/AdvisorXmlModel.h"
#include "content/GenericDialogXmlModel.h"
#include "content/SuggestionOptionXmlModel.h"
#include "content/SuggestionXmlModel.h"
#include "cookbook/SuggestionEntryChef.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/CurrentGameSession.h"
#include "screens/GenericDialog.h"
#include "screens/GenericDialogExitCompletedEvent.h"
#include "screens/ScreenEntryUtils.h"
#include "screens/SuggestionButton.h"
#include "screens/SuggestionEntryEnterCompletedEvent.h"
#include "screens/SuggestionOptionSelectedEvent.h"
#include "simulation/SuggestionEntryExitCompletedEvent.h"

#include <stdexcept>
#include <string>

namespace tarnwick {
namespace {
// The transform of the outermost canvas above `object`, where a modal covers the whole screen.
engine::Transform* RootCanvasAbove(engine::GameObject& object) {
    // Climbs all the way to the top and overwrites the result at each canvas, so the last one
    // found, the outermost, wins. The object's own canvas counts; with no canvas on the way the
    // result is null.
    engine::Transform* root = nullptr;
    for (engine::GameObject* at = &object; at != nullptr; at = at->parent()) {
        if (at->GetComponent<engine::Canvas>() != nullptr) {
            root = &at->transform();
        }
    }
    return root;
}
}  // namespace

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
    // Checked before any field changes, so a rejected suggestion leaves the entry as it was.
    // TakeOption and the button filling below rely on indexes 0 and 1 being present.
    if (!suggestion || suggestion->suggestionOptionsList.size() < 2) {
        throw std::invalid_argument(
            "SuggestionEntry.SetSuggestion - suggestion " +
            (suggestion ? std::to_string(suggestion->id) : std::string("none")) +
            " needs two options");
    }
    suggestionXmlModel = suggestion;
    // A pick left from an earlier suggestion would make SelectOption and TakesSwipe refuse the new
    // one.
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

void SuggestionEntry::OnEnable() {
    pendingOptionIndex_.reset();
    Subscribe(GenericDialogExitCompletedEvent::EVENT_NAME, this,
              &SuggestionEntry::OnGenericDialogExitCompleted);
}

void SuggestionEntry::OnDisable() {
    // Once unsubscribed, the entry cannot hear the dialog's answer. An index left pending would
    // block taps and swipes after the entry is enabled again.
    pendingOptionIndex_.reset();
    confirmationDialog_.Reset();
    Unsubscribe(GenericDialogExitCompletedEvent::EVENT_NAME, this);
}

GenericDialog* SuggestionEntry::ConfirmationDialog() const {
    GenericDialog* dialog = confirmationDialog_.Get();
    // A set reference is not enough: the question must still be pending and the dialog object
    // switched on.
    return pendingOptionIndex_ && dialog != nullptr && dialog->gameObject().activeSelf() ? dialog
                                                                                         : nullptr;
}

bool SuggestionEntry::TakesSwipe() const {
    const SuggestionEntryChef* chef = suggestionEntryChef.Get();
    // Recipes still in the chef's queue mean the card is being animated, and a swipe has to wait
    // for them. SelectOption has no such test, so a tap on a button is accepted during the
    // entrance.
    return suggestionXmlModel && !selectedSuggestionOptionXmlModel && !pendingOptionIndex_ &&
           (chef == nullptr || chef->recipesQueue().Count() == 0);
}

void SuggestionEntry::SelectOption(std::size_t optionIndex) {
    if (!suggestionXmlModel || selectedSuggestionOptionXmlModel || pendingOptionIndex_) {
        return;
    }
    const GameSession* session = CurrentGameSession();
    const std::optional<std::int32_t> moneyLeft =
        session != nullptr ? std::optional<std::int32_t>(session->money) : std::nullopt;
    // The index is checked by at(), which throws std::out_of_range for one past the list. With 30
    // money left, an option with a modifier of -40 goes to the dialog, while one of -30 is taken
    // directly.
    if (SuggestionButton::IsUnaffordable(*suggestionXmlModel->suggestionOptionsList.at(optionIndex),
                                         moneyLeft)) {
        AskToConfirm(optionIndex);
        return;
    }
    TakeOption(optionIndex);
}

void SuggestionEntry::AskToConfirm(std::size_t optionIndex) {
    engine::Transform* canvas = RootCanvasAbove(gameObject());
    GenericDialog* dialog = canvas != nullptr
                                ? GenericDialog::Show(UNAFFORDABLE_OPTION_DIALOG_XML_ID, *canvas)
                                : nullptr;
    if (dialog == nullptr) {
        // Without its dialog the question cannot be put: the option is taken as tapped.
        engine::Log::Warning("SuggestionEntry - no dialog {} to confirm an unaffordable option",
                             UNAFFORDABLE_OPTION_DIALOG_XML_ID);
        TakeOption(optionIndex);
        return;
    }
    // Set only once a dialog exists: a pending index with no dialog to answer it would lock both
    // options.
    pendingOptionIndex_ = optionIndex;
    confirmationDialog_ = dialog;
}

void SuggestionEntry::OnGenericDialogExitCompleted(const Messages::EventMessage& eventMessage) {
    const auto payload =
        EventObject::GetInstance<GenericDialogExitCompletedEvent>(eventMessage.eventObject);
    if (!pendingOptionIndex_ || !payload || !payload->genericDialogXmlModel ||
        payload->genericDialogXmlModel->id != UNAFFORDABLE_OPTION_DIALOG_XML_ID) {
        return;
    }
    // The index is copied and cleared before the result is looked at. For an answer other than
    // Yes, this clearing is what makes the options selectable again; for Yes, listeners called
    // from TakeOption find no question pending.
    const std::size_t optionIndex = *pendingOptionIndex_;
    pendingOptionIndex_.reset();
    confirmationDialog_.Reset();
    if (payload->result == EGenericDialogResult::YES) {
        TakeOption(optionIndex);
    }
}

void SuggestionEntry::TakeOption(std::size_t optionIndex) {
    // Stored before the broadcast, so a listener that calls back into SelectOption finds the
    // choice already made and is turned away.
    selectedSuggestionOptionXmlModel = suggestionXmlModel->suggestionOptionsList.at(optionIndex);
    Messages::Broadcast(
        this, SuggestionOptionSelectedEvent::CreateInstance(selectedSuggestionOptionXmlModel));
    if (SuggestionEntryChef* chef = suggestionEntryChef.Get()) {
        // The callback captures only this and reads the selected option when it runs, not when it
        // is queued. Until then the field must stay untouched: a SetSuggestion in between would
        // reset it, and the exit event would carry no option.
        chef->Cook(chef->onExitRecipe, [this] {
            Messages::Broadcast(this, SuggestionEntryExitCompletedEvent::CreateInstance(
                                          selectedSuggestionOptionXmlModel));
        });
    }
}

}  // namespace tarnwick
