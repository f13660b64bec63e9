/*
 * Holds RGBA pixels, given at once or made by a decoder at the first read, and counts the changes
 * to them. Readers pass through Decode, which fills the buffer while decoded_ is false;
 * ReleasePixels empties it again as long as the decoder is kept. MarkChanged notes the changed
 * area and the version before it, and ChangedSince answers from that one record.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

namespace tarnwick::engine {
namespace {

std::uint64_t NextTextureId() {
    static std::atomic<std::uint64_t> next{1};
    // Atomic, so textures made on different threads still get different ids; relaxed order is
    // enough because nothing else is published through the counter.
    return next.fetch_add(1, std::memory_order_relaxed);
}

std::uint8_t ToByte(float channel) {
    // Without the clamp a channel of 1.2 would become 306 and wrap to 50 as a byte; 0.5 gives
    // 127.5, rounded to 128.
    const float clamped = std::clamp(channel, 0.0f, 1.0f);
    return static_cast<std::uint8_t>(std::lround(clamped * 255.0f));
}

std::size_t ByteCount(int pixelWidth, int pixelHeight) {
    if (pixelWidth < 0 || pixelHeight < 0) {
        throw std::invalid_argument("a texture cannot be " + std::to_string(pixelWidth) + "x" +
                                    std::to_string(pixelHeight));
    }
    // Widened before multiplying: 40000x40000 pixels take 6,400,000,000 bytes, more than an int
    // holds. The sign is checked first because a negative side would turn into a huge size.
    return static_cast<std::size_t>(pixelWidth) * static_cast<std::size_t>(pixelHeight) *
           Texture::BYTES_PER_PIXEL;
}

}  // namespace

Rgba8 ToRgba8(Color color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Color FromRgba8(const Rgba8& bytes) {
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

Texture::Texture(int pixelWidth, int pixelHeight, Color fill)
    : width_(pixelWidth), height_(pixelHeight), id_(NextTextureId()) {
    const std::size_t bytes = ByteCount(pixelWidth, pixelHeight);
    const Rgba8 value = ToRgba8(fill);
    pixels_.resize(bytes);
    for (std::size_t i = 0; i < bytes; i += BYTES_PER_PIXEL) {
        std::copy(value.begin(), value.end(), pixels_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

Texture::Texture(int pixelWidth, int pixelHeight, std::vector<std::uint8_t> rgba)
    : width_(pixelWidth), height_(pixelHeight), pixels_(std::move(rgba)), id_(NextTextureId()) {
    if (pixels_.size() != ByteCount(pixelWidth, pixelHeight)) {
        throw std::invalid_argument("a " + std::to_string(pixelWidth) + "x" +
                                    std::to_string(pixelHeight) + " texture needs " +
                                    std::to_string(ByteCount(pixelWidth, pixelHeight)) +
                                    " bytes, not " + std::to_string(pixels_.size()));
    }
}

std::shared_ptr<Texture> Texture::Deferred(int pixelWidth, int pixelHeight,
                                           std::function<std::vector<std::uint8_t>()> decode) {
    // Called only for its exception, so a negative side fails here and not at the first read.
    ByteCount(pixelWidth, pixelHeight);
    // Made as 0x0 so that no pixel buffer is allocated; the real size is filled in afterwards.
    auto texture = std::make_shared<Texture>(0, 0);
    texture->width_ = pixelWidth;
    texture->height_ = pixelHeight;
    texture->decode_ = std::move(decode);
    texture->decoded_ = false;
    return texture;
}

std::vector<std::uint8_t>& Texture::mutablePixels() {
    // The pixels must be decoded before the decoder is dropped, as they could not be made later.
    // With no decoder left, ReleasePixels does nothing, so what the caller writes is not lost.
    Decode();
    decode_ = nullptr;
    return pixels_;
}

void Texture::ReleasePixels() const {
    if (decode_ && decoded_) {
        // The swap gives the memory back, where clear() would keep the capacity. Pointers into the
        // pixels taken earlier are invalid from here on.
        std::vector<std::uint8_t>().swap(pixels_);
        decoded_ = false;
    }
}

void Texture::Decode() const {
    if (decoded_) {
        return;
    }
    decoded_ = true;
    pixels_ = decode_();
    const std::size_t expected = ByteCount(width_, height_);
    if (pixels_.size() != expected) {
        // A decoder that breaks its promise leaves a transparent picture, never a short buffer.
        pixels_.assign(expected, 0);
    }
}

Rgba8 Texture::PixelAt(int column, int row) const {
    Decode();
    // In a texture 10 pixels wide, column 3 of row 2 starts at byte (2 * 10 + 3) * 4 = 92. Nothing
    // checks the range.
    const std::size_t offset = (static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) +
                                static_cast<std::size_t>(column)) *
                               BYTES_PER_PIXEL;
    return {pixels_[offset], pixels_[offset + 1], pixels_[offset + 2], pixels_[offset + 3]};
}

void Texture::MarkChanged(const PixelArea& area) {
    // A change at version 4 stores 4 here and moves to version 5: ChangedSince(4) then gives the
    // area, ChangedSince(3) nothing, since the earlier area has been overwritten.
    changedFrom_ = version_;
    changedArea_ = area.Intersection(PixelArea::Whole(width_, height_));
    ++version_;
}

std::optional<PixelArea> Texture::ChangedSince(std::uint64_t since) const {
    // changedFrom_ is also 0 until the first change, so without the test for 0 a new copy would be
    // told that only the empty default area changed.
    if (since == 0 || since != changedFrom_) {  // 0: a copy never uploaded
        return std::nullopt;
    }
    return changedArea_;
}

}  // namespace tarnwick::engine
