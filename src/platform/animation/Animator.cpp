#include "platform/animation/Animator.h"

#include "platform/scene/ComponentType.h"

namespace tarnwick::engine {

bool AnimatorStateInfo::IsName(const std::string&) const {
    return false;
}
void Animator::DescribeType(ComponentType&) {}
void Animator::SetTrigger(const std::string&) {}
void Animator::ResetTrigger(const std::string&) {}
void Animator::SetFloat(const std::string&, float) {}
float Animator::GetFloat(const std::string&) const {
    return 0.0f;
}
void Animator::SetBool(const std::string&, bool) {}
bool Animator::GetBool(const std::string&) const {
    return false;
}
void Animator::SetInteger(const std::string&, int) {}
int Animator::GetInteger(const std::string&) const {
    return 0;
}
bool Animator::GetTrigger(const std::string&) const {
    return false;
}
int Animator::layerCount() const {
    return 1;
}
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    return {};
}
bool Animator::IsInTransition(int) const {
    return false;
}
const std::vector<AnimatorParameter>& Animator::parameters() const {
    static const std::vector<AnimatorParameter> none;
    return none;
}
bool Animator::Play(const std::string&, float) {
    return false;
}
void Animator::Advance(float) {}
void Animator::OnEnable() {}
void Animator::Update() {}

}  // namespace tarnwick::engine
