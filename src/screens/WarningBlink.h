#pragma once

namespace tarnwick {
namespace engine {
class Text;
}

class UIBlinkText;

// The step every warning panel takes each frame: inside the danger zone the value starts
// blinking (with a full half-period first) unless it already blinks; outside, the blinking stops
// and the value is left shown. Missing parts are skipped.
void ApplyWarningBlink(engine::Text* valueText, UIBlinkText* uiBlinkText, bool inDangerZone);

}  // namespace tarnwick
