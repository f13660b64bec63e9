#pragma once

#include "cookbook/Chef.h"

namespace tarnwick {

// The chef of the HUD; it holds no recipes and is never asked to cook.
class HudChef : public Chef {};

}  // namespace tarnwick
