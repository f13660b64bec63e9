#pragma once

#include <cstdint>

namespace tarnwick {
namespace engine {
class Text;
}

class UIBlinkText;

// The step every warning panel takes each frame: inside the danger zone the value starts
// warning (with a full half-period first) unless it already does, and the tick sounds once on
// each `day` the warning is on; outside, the warning stops and the value is left shown in its
// own colour. Missing parts are skipped.
void ApplyWarningBlink(engine::Text* valueText, UIBlinkText* uiBlinkText, bool inDangerZone,
                       std::int32_t day);

// The day a warning's tick is counted on: the running game's, 0 without one.
std::int32_t WarningDay();

}  // namespace tarnwick
