#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tarnwick {

// How much an option button tells about the option's effects before it is chosen: nothing, the
// direction and rough size of each change as marks, or the exact figures.
enum class EExactEffects : std::int32_t { OFF = 0, DIRECTION = 1, EXACT = 2 };

// The value as the save writes it: "off", "direction" or "exact".
std::string ExactEffectsName(EExactEffects value);
// The value a saved name stands for; a missing, empty or unknown name (a profile older than the
// setting) reads as DIRECTION, the default.
EExactEffects ExactEffectsFromName(const std::optional<std::string>& name);
// The value that follows in the settings menu's cycle: off, direction, exact, off again.
EExactEffects NextExactEffects(EExactEffects value);

}  // namespace tarnwick
