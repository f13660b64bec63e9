/*
 * Describes a single method, OnClick, whose empty body changes no state when called.
 */
#include "screens/ShowCheatsButton.h"

#include "platform/scene/ComponentType.h"

namespace tarnwick {

void ShowCheatsButton::DescribeType(engine::ComponentType& type) {
    type.Method("OnClick", &ShowCheatsButton::OnClick, "does nothing");
}

void ShowCheatsButton::OnClick() {}

}  // namespace tarnwick
