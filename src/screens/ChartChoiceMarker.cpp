/*
 * Turns hovers and taps on one chart dot into calls on a tooltip. SetChoice binds the day and the
 * tooltip, Update watches the button for hover changes, and OnSelected toggles the pinned state.
 */
#include "screens/ChartChoiceMarker.h"

#include "platform/scene/ComponentType.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/ChartChoiceTooltip.h"

namespace tarnwick {

void ChartChoiceMarker::DescribeType(engine::ComponentType& type) {
    type.Field("dot", &ChartChoiceMarker::dot, "the dot, tinted with the advisor's colour")
        .Field("button", &ChartChoiceMarker::button, "takes the hover and the tap")
        .Method("OnSelected", &ChartChoiceMarker::OnSelected, "the marker was tapped");
}

void ChartChoiceMarker::SetChoice(const DayChoice& dayChoice, engine::Color color,
                                  ChartChoiceTooltip* tooltip) {
    // A marker that now stands for another day no longer tells the choice it told.
    if (ChartChoiceTooltip* shown = tooltip_.Get();
        shown != nullptr && (dayChoice.day != choice_.day || shown != tooltip)) {
        shown->HideFor(*this);
    }
    choice_ = dayChoice;
    tooltip_ = tooltip;
    // Forgetting the hover lets the next Update treat a pointer still resting here as newly
    // arrived and show the new choice.
    hovered_ = false;
    if (engine::Image* image = dot.Get()) {
        image->SetColor(color);
    }
}

void ChartChoiceMarker::OnSelected() {
    if (ChartChoiceTooltip* tooltip = tooltip_.Get()) {
        tooltip->Toggle(*this);
    }
}

void ChartChoiceMarker::Update() {
    const engine::Button* target = button.Get();
    ChartChoiceTooltip* tooltip = tooltip_.Get();
    if (target == nullptr || tooltip == nullptr) {
        return;
    }
    const bool hovered = target->state() == engine::Button::State::Highlighted;
    if (hovered == hovered_) {
        return;
    }
    // Recorded even while a tooltip is pinned, so after unpinning the pointer must leave and
    // return before a hover shows anything.
    hovered_ = hovered;
    if (hovered && !tooltip->IsPinned()) {
        tooltip->Show(*this, false);
    } else if (!hovered && !tooltip->IsPinned()) {
        tooltip->HideFor(*this);
    }
}

}  // namespace tarnwick
