/*
 * Hands each kind of SDL object back to SDL; unique_ptr calls these only for a non-null pointer.
 */
#include "platform/render/SdlHandles.h"

#include <SDL.h>

namespace tarnwick::engine {

void SdlDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

void SdlDeleter::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}

void SdlDeleter::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}

}  // namespace tarnwick::engine
