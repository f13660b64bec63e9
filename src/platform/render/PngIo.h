#pragma once

// PNG files in and out of textures, decoded by SDL_image's PNG loader alone: a file that is not
// a PNG fails rather than reaching another decoder (SVG art is baked at build time instead).

#include <filesystem>
#include <memory>

struct SDL_Surface;

namespace tarnwick::engine {

class Texture;

// The image in `file` as a straight-alpha RGBA8 texture, or nullptr (with a warning giving the
// reason in the log) when it cannot be read or is not a PNG. Only the header is read now: the
// pixels are decoded when first needed, and a file that then fails to decode leaves a
// transparent picture of the header's size and a warning.
std::shared_ptr<Texture> LoadPngTexture(const std::filesystem::path& file);

// Writes `texture` to `file` as an RGBA PNG, through a temporary file in the same folder renamed
// over `file`, so `file` is either the whole new picture or left as it was. The folder must
// exist (none is created); false (with a warning giving the reason in the log) when the picture
// could not be written whole.
bool SavePngTexture(const Texture& texture, const std::filesystem::path& file);

// The same for the pixels of `surface`, which must be RGBA32 (what an offscreen renderer draws
// into), written as they are.
bool SavePngSurface(SDL_Surface& surface, const std::filesystem::path& file);

}  // namespace tarnwick::engine
