#include "platform/animation/Animation.h"

#include "platform/scene/ComponentType.h"

namespace tarnwick::engine {

AnimationState::AnimationState(std::shared_ptr<const AnimationClip> stateClip)
    : clip_(std::move(stateClip)) {}
float AnimationState::normalizedTime() const {
    return 0.0f;
}
void AnimationState::SetNormalizedTime(float) {}

void Animation::DescribeType(ComponentType&) {}
bool Animation::Play() {
    return false;
}
bool Animation::Play(const std::string&) {
    return false;
}
void Animation::Stop() {}
void Animation::Stop(const std::string&) {}
bool Animation::isPlaying() const {
    return false;
}
bool Animation::IsPlaying(const std::string&) const {
    return false;
}
AnimationState* Animation::GetState(const std::string&) {
    return nullptr;
}
void Animation::Sample() {}
void Animation::AddClip(std::shared_ptr<const AnimationClip>) {}
void Animation::Advance(float) {}
void Animation::Start() {}
void Animation::Update() {}
void Animation::SyncStates() {}
void Animation::AdvanceState(AnimationState&, float) {}

}  // namespace tarnwick::engine
