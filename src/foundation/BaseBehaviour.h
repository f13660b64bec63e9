#pragma once

#include "platform/core/Component.h"

namespace tarnwick {

// The common base of the game's own components.
class BaseBehaviour : public engine::Behaviour {};

}  // namespace tarnwick
