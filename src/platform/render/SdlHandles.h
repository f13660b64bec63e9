#pragma once

// Owning handles for SDL's surfaces, textures and renderers: each frees its object when it goes
// out of scope, so an early return or an exception leaks nothing and an owner needs no destructor
// of its own. Members holding them are destroyed in the reverse order of their declaration, so an
// owner declares its renderer before the textures made on it.

#include <memory>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace tarnwick::engine {

struct SdlDeleter {
    void operator()(SDL_Surface* surface) const;
    void operator()(SDL_Texture* texture) const;
    void operator()(SDL_Renderer* renderer) const;
};

using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;

}  // namespace tarnwick::engine
