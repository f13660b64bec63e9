/*
 * Skips SDL, and still reports success, while its video subsystem is not running.
 */
#include "platform/device/Clipboard.h"

#include "platform/log/Log.h"

#include <SDL.h>

namespace tarnwick::engine {

bool Clipboard::SetText(std::string_view text) {
    lastText_ = std::string(text);
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return true;
    }
    // SDL needs the terminated copy, since a string_view may lack a terminator.
    if (SDL_SetClipboardText(lastText_->c_str()) != 0) {
        Log::Warning("The clipboard did not take the text: {}", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace tarnwick::engine
