#pragma once

#include "cookbook/CookbookStatus.h"
#include "cookbook/TapSkippableIngredient.h"
#include "platform/core/Ref.h"

#include <string>

namespace tarnwick {
namespace engine {
class ComponentType;
}

class SpeechMenu;

// Shows a localized line in a speech bubble for `durationTime` seconds, then hides it; a
// skippable line also ends on a tap behind the bubble.
class ShowSpeechBubbleIngredient : public TapSkippableIngredient {
public:
    static void DescribeType(engine::ComponentType& type);

    void Prepare() override;
    CookbookStatus Use(float deltaTime) override;
    void OnBackgroundButtonTapped() override;
    // Hides the bubble and ends the step.
    void Complete();

    float elapsedTime() const { return elapsedTime_; }

    engine::Ref<SpeechMenu> speechMenu;
    std::string localizationId;
    float durationTime = 0.0f;

private:
    float elapsedTime_ = 0.0f;
};

}  // namespace tarnwick
