#pragma once

// Pixels live on the CPU and belong to the texture; the renderer keeps its own GPU copy keyed by
// id() and uploads it again whenever version() has moved on. Whoever writes into
// mutablePixels() calls MarkChanged() once the edits are done, so many edits cost one upload.
// A texture may be made with its size only and its pixels decoded the first time anything reads
// or writes them, so a picture that is loaded but never drawn (a headless run) costs no decoding.
// A writer that knows where it wrote says so (MarkChanged with an area), and a renderer whose
// copy is one version behind uploads only that area.
// A deferred texture can also let go of its decoded pixels once the renderer holds its own copy
// (ReleasePixels): a picture is then kept once, by the renderer, and a later reader decodes the
// same pixels again. Writing into mutablePixels() ends that: the pixels are then the writer's.

#include "platform/math/Color.h"
#include "platform/render/PixelArea.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tarnwick::engine {

enum class FilterMode { Linear, Point };

// An 8-bit RGBA colour with straight (non-premultiplied) alpha.
using Rgba8 = std::array<std::uint8_t, 4>;

// Each channel clamped to 0..1 and rounded to the nearest byte.
Rgba8 ToRgba8(Color color);
Color FromRgba8(const Rgba8& bytes);

// An RGBA8 image: row-major, top row first, 4 bytes per pixel, straight alpha.
class Texture {
public:
    static constexpr int BYTES_PER_PIXEL = 4;

    // A texture of the given size filled with `fill`; throws std::invalid_argument when a side
    // is negative.
    Texture(int pixelWidth, int pixelHeight, Color fill = Color::Clear());
    // A texture over `rgba` (top row first); throws std::invalid_argument unless it holds exactly
    // pixelWidth × pixelHeight pixels.
    Texture(int pixelWidth, int pixelHeight, std::vector<std::uint8_t> rgba);

    // A texture of that size whose pixels `decode` supplies when they are first needed; `decode`
    // returns exactly pixelWidth × pixelHeight pixels. Throws std::invalid_argument when a side is
    // negative.
    static std::shared_ptr<Texture> Deferred(int pixelWidth, int pixelHeight,
                                             std::function<std::vector<std::uint8_t>()> decode);

    // A copy would share the id the renderer caches by; textures are shared through shared_ptr.
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const {
        Decode();
        return pixels_;
    }
    std::vector<std::uint8_t>& mutablePixels();
    // False while the pixels of a deferred texture are not in memory: before they are first
    // needed, and after ReleasePixels.
    bool isDecoded() const { return decoded_; }
    // Frees the pixels when they can be decoded again as they are (a deferred texture nobody
    // wrote into); the next reader decodes them afresh. Readers see the same pixels either way.
    void ReleasePixels() const;
    // The pixel at `column`, `row` (row 0 is the top); both must be inside the texture.
    Rgba8 PixelAt(int column, int row) const;

    // Tells the renderer the pixels changed: bumps version().
    void MarkChanged() { MarkChanged(PixelArea::Whole(width_, height_)); }
    // The same, when only the pixels of `area` (row 0 at the top) changed.
    void MarkChanged(const PixelArea& area);
    // Where the pixels changed from version `since` to this one, when that is known (a copy one
    // version behind); nothing otherwise.
    std::optional<PixelArea> ChangedSince(std::uint64_t since) const;
    std::uint64_t version() const { return version_; }
    // Unique among every texture this process creates.
    std::uint64_t id() const { return id_; }

    // How the renderer samples the texture when it is drawn scaled.
    FilterMode filterMode = FilterMode::Linear;

private:
    void Decode() const;

    int width_;
    int height_;
    mutable std::vector<std::uint8_t> pixels_;
    // Makes the pixels of a deferred texture; kept after decoding so that they can be made again.
    std::function<std::vector<std::uint8_t>()> decode_;
    mutable bool decoded_ = true;
    std::uint64_t version_ = 1;
    std::uint64_t changedFrom_ = 0;
    PixelArea changedArea_;
    std::uint64_t id_;
};

}  // namespace tarnwick::engine
