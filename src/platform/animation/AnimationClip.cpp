#include "platform/animation/AnimationClip.h"

namespace tarnwick::engine {

float AnimationCurve::Evaluate(float) const {
    return 0.0f;
}
std::shared_ptr<const AnimationClip> AnimationClip::Load(const std::string&) {
    return nullptr;
}
std::shared_ptr<AnimationClip> AnimationClip::Parse(std::string_view, const std::string&) {
    return std::make_shared<AnimationClip>();
}
int AnimationClip::UnloadUnused() {
    return 0;
}
void AnimationClip::Clear() {}
void AnimationClip::SampleAt(GameObject&, float) const {}
void AnimationClip::Evaluate(GameObject&, float, std::vector<AnimatedValue>&) const {}
void AnimationClip::Apply(const std::vector<AnimatedValue>&) {}
float AnimationClip::Read(const GameObject&, AnimatedProperty) {
    return 0.0f;
}
void AnimationClip::Fire(GameObject&, const AnimationEvent&) {}

}  // namespace tarnwick::engine
