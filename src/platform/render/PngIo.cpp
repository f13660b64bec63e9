#include "platform/render/PngIo.h"

#include "platform/log/Log.h"
#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <cstring>
#include <system_error>
#include <vector>

namespace tarnwick::engine {
namespace {

// Frees an SDL surface when it goes out of scope.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Copies `height` rows of `rowBytes` between buffers of different pitches.
void CopyRows(const std::uint8_t* from, std::size_t fromPitch, std::uint8_t* to,
              std::size_t toPitch, std::size_t rowBytes, int height) {
    for (int row = 0; row < height; ++row) {
        std::memcpy(to + static_cast<std::size_t>(row) * toPitch,
                    from + static_cast<std::size_t>(row) * fromPitch, rowBytes);
    }
}

}  // namespace

std::shared_ptr<Texture> LoadPngTexture(const std::filesystem::path& file) {
    SDL_RWops* stream = SDL_RWFromFile(file.string().c_str(), "rb");
    if (stream == nullptr) {
        Log::Warning("Cannot open image {}: {}", file.string(), SDL_GetError());
        return nullptr;
    }
    if (IMG_isPNG(stream) == 0) {
        SDL_RWclose(stream);
        Log::Warning("Cannot load image {}: not a PNG file", file.string());
        return nullptr;
    }
    const SurfacePtr decoded(IMG_LoadPNG_RW(stream));
    SDL_RWclose(stream);
    if (!decoded) {
        Log::Warning("Cannot load image {}: {}", file.string(), IMG_GetError());
        return nullptr;
    }
    const SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        Log::Warning("Cannot convert image {} to RGBA: {}", file.string(), SDL_GetError());
        return nullptr;
    }
    const int width = rgba->w;
    const int height = rgba->h;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * Texture::BYTES_PER_PIXEL;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(height));
    if (SDL_LockSurface(rgba.get()) != 0) {
        Log::Warning("Cannot read the pixels of image {}: {}", file.string(), SDL_GetError());
        return nullptr;
    }
    CopyRows(static_cast<const std::uint8_t*>(rgba->pixels), static_cast<std::size_t>(rgba->pitch),
             pixels.data(), rowBytes, rowBytes, height);
    SDL_UnlockSurface(rgba.get());
    return std::make_shared<Texture>(width, height, std::move(pixels));
}

bool SavePngTexture(const Texture& texture, const std::filesystem::path& file) {
    if (texture.width() == 0 || texture.height() == 0) {
        Log::Warning("Cannot save {}: the texture is empty", file.string());
        return false;
    }
    if (file.has_parent_path()) {
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    const SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, texture.width(), texture.height(),
                                                            32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        Log::Warning("Cannot save {}: {}", file.string(), SDL_GetError());
        return false;
    }
    const std::size_t rowBytes =
        static_cast<std::size_t>(texture.width()) * Texture::BYTES_PER_PIXEL;
    if (SDL_LockSurface(surface.get()) != 0) {
        Log::Warning("Cannot save {}: {}", file.string(), SDL_GetError());
        return false;
    }
    CopyRows(texture.pixels().data(), rowBytes, static_cast<std::uint8_t*>(surface->pixels),
             static_cast<std::size_t>(surface->pitch), rowBytes, texture.height());
    SDL_UnlockSurface(surface.get());
    if (IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
        Log::Warning("Cannot save {}: {}", file.string(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace tarnwick::engine
