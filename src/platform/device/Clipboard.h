#pragma once

// The system clipboard (SDL_SetClipboardText). It needs SDL's video subsystem, so a run without
// a window keeps the text it was given instead; tests read it back from there.

#include <optional>
#include <string>
#include <string_view>

namespace tarnwick::engine {

class Clipboard {
public:
    // Puts `text` on the clipboard; false, with a warning line, when the platform refuses it. The
    // text is kept as lastText() either way.
    static bool SetText(std::string_view text);
    // The text given last; none before the first.
    static const std::optional<std::string>& lastText() { return lastText_; }

private:
    static inline std::optional<std::string> lastText_;
};

}  // namespace tarnwick::engine
