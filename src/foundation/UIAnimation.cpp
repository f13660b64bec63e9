#include "foundation/UIAnimation.h"

namespace tarnwick {

void UIAnimation::Play() {}
void UIAnimation::Stop() {}
void UIAnimation::Finish() {}
void UIAnimation::Update() {}
void UIAnimation::SampleAt(float) {}

}  // namespace tarnwick
