#pragma once

// What a test driving the game from outside its process needs to play it as a person would:
// where the buttons it may press stand on the screen now, the day of the game in progress and the
// notice showing.
// It only reads. The web build's page test reaches it through a JavaScript hook.

#include <string>

namespace tarnwick {

// The screen as JSON: {"frames": N, "screen": [w, h], "scenes": [...], "logo": bool,
// "day": N or null, "chartAnimating": bool, "notice": localization id or null,
// "targets": {"play": [x, y], ...}}. A target is listed
// only while it can be pressed; its point is in screen pixels from the top left, like a pointer
// event's.
std::string DescribeScreenForTests();

}  // namespace tarnwick
