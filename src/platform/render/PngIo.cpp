#include "platform/render/PngIo.h"

#include "platform/device/FileWrites.h"
#include "platform/log/Log.h"
#include "platform/render/SdlHandles.h"
#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick::engine {
namespace {

// Copies `height` rows of `rowBytes` between buffers of different pitches.
void CopyRows(const std::uint8_t* from, std::size_t fromPitch, std::uint8_t* to,
              std::size_t toPitch, std::size_t rowBytes, int height) {
    for (int row = 0; row < height; ++row) {
        std::memcpy(to + static_cast<std::size_t>(row) * toPitch,
                    from + static_cast<std::size_t>(row) * fromPitch, rowBytes);
    }
}

// Writes `surface` as a new PNG file at `file`, replacing a stale one (unlink never follows a
// link, and the file is created afresh); the reason when any write, the flush or the close
// failed. SDL_image trusts its writes, so the stream's own error state is checked here.
std::optional<std::string> WritePngFile(SDL_Surface& surface, const std::filesystem::path& file) {
    file_writes::RemoveStale(file);
    const int descriptor = file_writes::CreateExclusive(file, 0666);
    if (descriptor < 0) {
        return std::strerror(errno);
    }
    std::FILE* stream = ::fdopen(descriptor, "wb");
    if (stream == nullptr) {
        const int error = errno;
        ::close(descriptor);
        return std::strerror(error);
    }
    SDL_RWops* output = SDL_RWFromFP(stream, SDL_FALSE);
    std::optional<std::string> failure;
    // SDL_image reports its errors through SDL's (IMG_GetError is SDL_GetError).
    if (output == nullptr || IMG_SavePNG_RW(&surface, output, 1) != 0) {
        failure = SDL_GetError();
    }
    if (!failure && (std::fflush(stream) != 0 || std::ferror(stream) != 0)) {
        failure = std::strerror(errno);
    }
    if (std::fclose(stream) != 0 && !failure) {
        failure = std::strerror(errno);
    }
    return failure;
}

// The size in the header of a PNG file (its signature and IHDR chunk), or nullopt when the file
// does not start like a PNG.
std::optional<std::array<int, 2>> ReadPngSize(SDL_RWops* stream) {
    constexpr std::array<std::uint8_t, 8> SIGNATURE{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Eight bytes of signature, four of chunk length, four of chunk type at offset 12, then the
    // width at 16 and the height at 20.
    std::array<std::uint8_t, 24> header{};
    // A file shorter than 24 bytes fails on the read count, before its contents are compared.
    if (SDL_RWread(stream, header.data(), 1, header.size()) != header.size() ||
        !std::equal(SIGNATURE.begin(), SIGNATURE.end(), header.begin()) ||
        std::memcmp(header.data() + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    // Puts the most significant byte first whatever the machine's own order: 0, 0, 2, 128 gives 2
    // × 256 + 128 = 640. Each byte is widened before the shift so that the top one cannot run into
    // an int's sign bit.
    const auto bigEndian = [&header](std::size_t at) {
        return (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
               (std::uint32_t{header[at + 2]} << 8) | std::uint32_t{header[at + 3]};
    };
    const std::uint32_t width = bigEndian(16);
    const std::uint32_t height = bigEndian(20);
    // The format allows up to 2^31 - 1; no picture of this game comes near this bound.
    constexpr std::uint32_t LARGEST_SIDE = 1U << 15;
    // With both sides between 1 and 32768 the casts to int below lose nothing.
    if (width == 0 || height == 0 || width > LARGEST_SIDE || height > LARGEST_SIDE) {
        return std::nullopt;
    }
    return std::array<int, 2>{static_cast<int>(width), static_cast<int>(height)};
}

// The surface's pixels as straight-alpha RGBA8, top row first, in one pass for the formats the
// decoder gives for RGB and RGBA files; empty when they cannot be read.
std::vector<std::uint8_t> RgbaPixelsOf(SDL_Surface& surface) {
    const auto width = static_cast<std::size_t>(surface.w);
    const std::size_t rowBytes = width * Texture::BYTES_PER_PIXEL;
    const std::uint32_t format = surface.format->format;
    if (format != SDL_PIXELFORMAT_RGBA32 && format != SDL_PIXELFORMAT_RGB24) {
        const SdlSurfacePtr converted(
            SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0));
        return converted ? RgbaPixelsOf(*converted) : std::vector<std::uint8_t>{};
    }
    if (SDL_LockSurface(&surface) != 0) {
        return {};
    }
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(surface.h));
    const auto* from = static_cast<const std::uint8_t*>(surface.pixels);
    const auto pitch = static_cast<std::size_t>(surface.pitch);
    if (format == SDL_PIXELFORMAT_RGBA32) {
        CopyRows(from, pitch, pixels.data(), rowBytes, rowBytes, surface.h);
    } else {
        std::uint8_t* to = pixels.data();
        for (int row = 0; row < surface.h; ++row) {
            const std::uint8_t* rgb = from + static_cast<std::size_t>(row) * pitch;
            for (std::size_t column = 0; column < width; ++column, rgb += 3, to += 4) {
                to[0] = rgb[0];
                to[1] = rgb[1];
                to[2] = rgb[2];
                to[3] = 255;
            }
        }
    }
    SDL_UnlockSurface(&surface);
    return pixels;
}

// The decoded pixels of `file`, which its header says are width × height; empty, with a warning,
// when the file no longer reads as that picture.
std::vector<std::uint8_t> DecodePngPixels(const std::filesystem::path& file, int width,
                                          int height) {
    SDL_RWops* stream = SDL_RWFromFile(file.string().c_str(), "rb");
    if (stream == nullptr) {
        Log::Warning("Cannot open image {}: {}", file.string(), SDL_GetError());
        return {};
    }
    const SdlSurfacePtr decoded(IMG_LoadPNG_RW(stream));
    SDL_RWclose(stream);
    if (!decoded) {
        Log::Warning("Cannot load image {}: {}", file.string(), IMG_GetError());
        return {};
    }
    if (decoded->w != width || decoded->h != height) {
        Log::Warning("Cannot load image {}: it decodes to {}x{}, its header says {}x{}",
                     file.string(), decoded->w, decoded->h, width, height);
        return {};
    }
    std::vector<std::uint8_t> pixels = RgbaPixelsOf(*decoded);
    if (pixels.empty()) {
        Log::Warning("Cannot read the pixels of image {}: {}", file.string(), SDL_GetError());
    }
    return pixels;
}

}  // namespace

std::shared_ptr<Texture> LoadPngTexture(const std::filesystem::path& file) {
    SDL_RWops* stream = SDL_RWFromFile(file.string().c_str(), "rb");
    if (stream == nullptr) {
        Log::Warning("Cannot open image {}: {}", file.string(), SDL_GetError());
        return nullptr;
    }
    const std::optional<std::array<int, 2>> size = ReadPngSize(stream);
    SDL_RWclose(stream);
    if (!size) {
        Log::Warning("Cannot load image {}: not a PNG file", file.string());
        return nullptr;
    }
    const auto [width, height] = *size;
    // The callback holds its own copies of the path and size, as it can run after this function
    // has returned.
    return Texture::Deferred(width, height, [file, width = width, height = height] {
        return DecodePngPixels(file, width, height);
    });
}

bool SavePngTexture(const Texture& texture, const std::filesystem::path& file) {
    if (texture.width() == 0 || texture.height() == 0) {
        Log::Warning("Cannot save {}: the texture is empty", file.string());
        return false;
    }
    // The encoder reads the texture's own pixels through a surface over them: a screenshot is
    // not copied again to be written.
    const SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(texture.pixels().data()), texture.width(), texture.height(), 32,
        texture.width() * Texture::BYTES_PER_PIXEL, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        Log::Warning("Cannot save {}: {}", file.string(), SDL_GetError());
        return false;
    }
    return SavePngSurface(*surface, file);
}

bool SavePngSurface(SDL_Surface& surface, const std::filesystem::path& file) {
    std::filesystem::path temporary = file;
    temporary += "." + std::to_string(::getpid()) + ".tmp";
    const std::optional<std::string> failure = WritePngFile(surface, temporary);
    if (!failure && ::rename(temporary.c_str(), file.c_str()) == 0) {
        return true;
    }
    Log::Warning("Cannot save {}: {}", file.string(), failure.value_or(std::strerror(errno)));
    ::unlink(temporary.c_str());
    return false;
}

}  // namespace tarnwick::engine
