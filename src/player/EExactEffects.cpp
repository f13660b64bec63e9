/*
 * Converts the effects setting to and from its saved name and steps it through its cycle. The
 * names are shared by writer and reader, so changing one makes profiles saved with the old name
 * read as DIRECTION.
 */
#include "player/EExactEffects.h"

namespace tarnwick {
namespace {
constexpr const char* OFF_NAME = "off";
constexpr const char* DIRECTION_NAME = "direction";
constexpr const char* EXACT_NAME = "exact";
}  // namespace

std::string ExactEffectsName(EExactEffects value) {
    switch (value) {
        case EExactEffects::OFF:
            return OFF_NAME;
        case EExactEffects::EXACT:
            return EXACT_NAME;
        case EExactEffects::DIRECTION:
            break;
    }
    // Also the answer for a value outside the enum, matching the reader's default.
    return DIRECTION_NAME;
}

EExactEffects ExactEffectsFromName(const std::optional<std::string>& name) {
    // A none compares unequal to both names and so falls through to the default.
    if (name == OFF_NAME) {
        return EExactEffects::OFF;
    }
    if (name == EXACT_NAME) {
        return EExactEffects::EXACT;
    }
    return EExactEffects::DIRECTION;
}

EExactEffects NextExactEffects(EExactEffects value) {
    switch (value) {
        case EExactEffects::OFF:
            return EExactEffects::DIRECTION;
        case EExactEffects::DIRECTION:
            return EExactEffects::EXACT;
        case EExactEffects::EXACT:
            break;
    }
    return EExactEffects::OFF;
}

}  // namespace tarnwick
