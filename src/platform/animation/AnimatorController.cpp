#include "platform/animation/AnimatorController.h"

namespace tarnwick::engine {

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string&) {
    return nullptr;
}
std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view,
                                                              const std::string&) {
    return std::make_shared<AnimatorController>();
}
int AnimatorController::UnloadUnused() {
    return 0;
}
void AnimatorController::Clear() {}
int AnimatorController::FindState(std::string_view) const {
    return -1;
}
int AnimatorController::FindParameter(std::string_view) const {
    return -1;
}

}  // namespace tarnwick::engine
