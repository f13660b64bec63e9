/*
 * Moves a displayed number towards a target in timed steps. SetTargetValue stores the target and
 * the interval, and Update then advances currentValue whenever the timer expires, until both
 * values are equal.
 */
#include "screens/ScrollingNumberText.h"

#include "platform/scene/ComponentType.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace tarnwick {

void ScrollingNumberText::DescribeType(engine::ComponentType& type) {
    type.Field("scrollingText", &ScrollingNumberText::scrollingText,
               "the text that shows the number")
        .Field("scrollingTime", &ScrollingNumberText::scrollingTime,
               "seconds per unit of distance, divided among the steps")
        .Field("stepValue", &ScrollingNumberText::stepValue, "how far one step moves the number")
        .Field("suffix", &ScrollingNumberText::suffix, "written after the number")
        .Method("SetTargetValue", &ScrollingNumberText::SetTargetValue,
                "rolls the number towards this value")
        .Method("ForceTextValue", &ScrollingNumberText::ForceTextValue, "shows this value at once");
}

void ScrollingNumberText::Start() {
    timer = Timer(0.0f);
}

void ScrollingNumberText::Update() {
    // Exact float comparison works here because StepTowardsTarget clamps to the target itself, so
    // the last step lands on it precisely.
    if (currentValue == targetValue) {
        return;
    }
    timer.Update(engine::Time::deltaTime());
    if (!timer.IsExpired()) {
        return;
    }
    // Restarts the wait for the next step. One frame makes at most one step, however long it
    // lasted.
    timer.ResetElapsedTime();
    StepTowardsTarget();
    ShowCurrentValue();
}

// Clamping prevents overshoot in both directions: with a step of 1, going from 9.5 to 10 gives
// min(10.5, 10) = 10.
void ScrollingNumberText::StepTowardsTarget() {
    const float step = std::abs(stepValue);
    if (currentValue < targetValue) {
        currentValue = std::min(currentValue + step, targetValue);
    } else {
        currentValue = std::max(currentValue - step, targetValue);
    }
}

void ScrollingNumberText::ShowCurrentValue() {
    if (engine::Text* text = scrollingText.Get()) {
        text->SetText(fmt::format("{}", currentValue) + suffix);
    }
}

// The interval is fixed once, from the distance at this moment: a scrollingTime of 1 and a roll
// from 0 to 10 give 0.1 seconds per step.
void ScrollingNumberText::SetTargetValue(float target) {
    targetValue = target;
    timer.SetTimeout(scrollingTime / std::abs(currentValue - target));
}

// Setting both values alike also ends a roll in progress, because Update then returns early.
void ScrollingNumberText::ForceTextValue(float value) {
    targetValue = value;
    currentValue = value;
    ShowCurrentValue();
}

}  // namespace tarnwick
