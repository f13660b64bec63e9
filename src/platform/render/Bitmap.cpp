#include "platform/render/Bitmap.h"

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

namespace tarnwick::engine {
namespace {

// Wide enough that no sum or square of int coordinates overflows.
using Wide = std::int64_t;
// Wide enough for the product of two spans of int coordinates.
__extension__ using Wider = __int128;

// step·span/steps rounded to the nearest integer, halves down; 0 <= step < steps.
Wide RoundedShare(Wide step, Wide span, Wide steps) {
    return static_cast<Wide>((Wider{2} * step * span + steps - 1) / (Wider{2} * steps));
}

// floor(sqrt(n)) for n >= 0, exactly.
Wide IntegerSquareRoot(Wide n) {
    auto root = static_cast<Wide>(std::sqrt(static_cast<double>(n)));
    while (root > 0 && root * root > n) {
        --root;
    }
    while ((root + 1) * (root + 1) <= n) {
        ++root;
    }
    return root;
}

// Half-widths of the rows of a disc of radius r: row offset dy holds the pixels |dx| <= the
// entry at |dy|. Computed on the fly for radii too large to tabulate.
class DiscRows {
public:
    static constexpr Wide LARGEST_TABLE = 4096;

    explicit DiscRows(Wide radius) : radius_(radius) {
        if (radius_ <= LARGEST_TABLE) {
            for (Wide dy = 0; dy <= radius_; ++dy) {
                halfWidths_.push_back(IntegerSquareRoot(radius_ * radius_ - dy * dy));
            }
        }
    }
    Wide HalfWidth(Wide dy) const {
        const Wide offset = dy < 0 ? -dy : dy;
        return halfWidths_.empty() ? IntegerSquareRoot(radius_ * radius_ - offset * offset)
                                   : halfWidths_[static_cast<std::size_t>(offset)];
    }

private:
    Wide radius_;
    std::vector<Wide> halfWidths_;
};

}  // namespace

Bitmap::Bitmap(int pixelWidth, int pixelHeight, Color fill)
    : texture_(std::make_shared<Texture>(pixelWidth, pixelHeight, fill)) {}

int Bitmap::width() const {
    return texture_->width();
}
int Bitmap::height() const {
    return texture_->height();
}

void Bitmap::Clear(Color color) {
    const Rgba8 value = ToRgba8(color);
    auto& pixels = texture_->mutablePixels();
    changed_ = PixelArea::Whole(width(), height());
    if (pixels.empty()) {
        return;
    }
    if (value[0] == value[1] && value[1] == value[2] && value[2] == value[3]) {
        std::fill(pixels.begin(), pixels.end(), value[0]);
        return;
    }
    // One pixel, then the filled part copied onto the rest, doubling each time.
    std::copy(value.begin(), value.end(), pixels.begin());
    std::size_t filled = Texture::BYTES_PER_PIXEL;
    while (filled < pixels.size()) {
        const std::size_t count = std::min(filled, pixels.size() - filled);
        std::copy_n(pixels.begin(), count, pixels.begin() + static_cast<std::ptrdiff_t>(filled));
        filled += count;
    }
}

void Bitmap::SetPixel(int x, int y, Color color) {
    if (x < 0 || x >= width() || y < 1 || y > height()) {
        return;
    }
    const Rgba8 value = ToRgba8(color);
    NoteChanged(y, x, x);
    const std::size_t offset =
        (static_cast<std::size_t>(y - 1) * static_cast<std::size_t>(width()) +
         static_cast<std::size_t>(x)) *
        Texture::BYTES_PER_PIXEL;
    std::copy(value.begin(), value.end(),
              texture_->mutablePixels().begin() + static_cast<std::ptrdiff_t>(offset));
}

std::optional<Color> Bitmap::GetPixel(int x, int y) const {
    if (x < 0 || x >= width() || y < 1 || y > height()) {
        return std::nullopt;
    }
    return FromRgba8(texture_->PixelAt(x, y - 1));
}

void Bitmap::FillRow(std::int64_t y, std::int64_t firstX, std::int64_t lastX, Color color) {
    const Wide from = std::max<Wide>(0, firstX);
    const Wide to = std::min<Wide>(width() - 1, lastX);
    if (y < 1 || y > height() || from > to) {
        return;
    }
    const Rgba8 value = ToRgba8(color);
    NoteChanged(y, from, to);
    auto row = texture_->mutablePixels().begin() +
               static_cast<std::ptrdiff_t>(((y - 1) * width() + from) * Texture::BYTES_PER_PIXEL);
    for (Wide x = from; x <= to; ++x, row += Texture::BYTES_PER_PIXEL) {
        std::copy(value.begin(), value.end(), row);
    }
}

void Bitmap::DrawFilledCircle(int cx, int cy, int radius, Color color) {
    if (radius < 0) {
        return;
    }
    const Wide r = radius;
    const Wide firstY = std::max<Wide>(1, cy - r);
    const Wide lastY = std::min<Wide>(height(), cy + r);
    for (Wide y = firstY; y <= lastY; ++y) {
        const Wide dy = y - cy;
        const Wide halfWidth = IntegerSquareRoot(r * r - dy * dy);
        FillRow(y, cx - halfWidth, cx + halfWidth, color);
    }
}

void Bitmap::DrawLine(int x1, int y1, int x2, int y2, int thickness, Color color) {
    const Wide dx = Wide{x2} - x1;
    const Wide dy = Wide{y2} - y1;
    const bool alongX = std::llabs(dx) >= std::llabs(dy);
    // The walk in terms of its major and minor axes.
    const Wide majorStart = alongX ? x1 : y1;
    const Wide minorStart = alongX ? y1 : x1;
    const Wide steps = alongX ? std::llabs(dx) : std::llabs(dy);
    const Wide minorSpan = alongX ? std::llabs(dy) : std::llabs(dx);
    const Wide majorSign = (alongX ? dx : dy) < 0 ? -1 : 1;
    const Wide minorSign = (alongX ? dy : dx) < 0 ? -1 : 1;
    if (steps == 0) {
        return;
    }

    // Only steps whose disc can reach the bitmap along the major axis are walked, so a line far
    // longer than the bitmap costs no more than one across it.
    const Wide reach = std::max(thickness, 0);
    const Wide lowest = (alongX ? 0 : 1) - reach;
    const Wide highest = (alongX ? width() - 1 : height()) + reach;
    Wide first = 0;
    Wide last = steps - 1;
    if (majorSign > 0) {
        first = std::max(first, lowest - majorStart);
        last = std::min(last, highest - majorStart);
    } else {
        first = std::max(first, majorStart - highest);
        last = std::min(last, majorStart - lowest);
    }

    if (thickness < 0) {
        return;
    }
    // The discs are stamped as row spans: each step widens the span of every row its disc
    // crosses, and each row is filled once at the end. Neighbouring steps move the centre by at
    // most a pixel on each axis, so on every row the discs' pixels join into one span and the
    // spans hold exactly the pixels the discs would.
    const DiscRows disc(reach);
    // Only the rows the walk's discs can cross, within the picture.
    const Wide minorFirst = minorStart + minorSign * RoundedShare(first, minorSpan, steps);
    const Wide minorLast = minorStart + minorSign * RoundedShare(last, minorSpan, steps);
    const Wide majorFirst = majorStart + majorSign * first;
    const Wide majorLast = majorStart + majorSign * last;
    const Wide yFirst = alongX ? minorFirst : majorFirst;
    const Wide yLast = alongX ? minorLast : majorLast;
    const Wide topRow = std::max<Wide>(1, std::min(yFirst, yLast) - reach);
    const Wide bottomRow = std::min<Wide>(height(), std::max(yFirst, yLast) + reach);
    if (first > last || topRow > bottomRow) {
        return;
    }
    const auto rowCount = static_cast<std::size_t>(bottomRow - topRow + 1);
    std::vector<Wide> firstX(rowCount, std::numeric_limits<Wide>::max());
    std::vector<Wide> lastX(rowCount, std::numeric_limits<Wide>::min());
    for (Wide step = first; step <= last; ++step) {
        const Wide minorOffset = RoundedShare(step, minorSpan, steps);
        const Wide major = majorStart + majorSign * step;
        const Wide minor = minorStart + minorSign * minorOffset;
        const Wide x = alongX ? major : minor;
        const Wide y = alongX ? minor : major;
        if (x + reach < 0 || x - reach >= width() || y + reach < 1 || y - reach > height()) {
            continue;
        }
        const Wide top = std::max<Wide>(1, y - reach);
        const Wide bottom = std::min<Wide>(height(), y + reach);
        for (Wide row = top; row <= bottom; ++row) {
            const Wide halfWidth = disc.HalfWidth(row - y);
            const auto index = static_cast<std::size_t>(row - topRow);
            firstX[index] = std::min(firstX[index], x - halfWidth);
            lastX[index] = std::max(lastX[index], x + halfWidth);
        }
    }
    for (std::size_t index = 0; index < rowCount; ++index) {
        if (firstX[index] <= lastX[index]) {
            FillRow(topRow + static_cast<Wide>(index), firstX[index], lastX[index], color);
        }
    }
}

void Bitmap::NoteChanged(std::int64_t y, std::int64_t firstX, std::int64_t lastX) {
    changed_ = changed_.Union({static_cast<int>(firstX), static_cast<int>(y - 1),
                               static_cast<int>(lastX + 1), static_cast<int>(y)});
}

Bitmap::Patch Bitmap::SaveUnderLine(int x1, int y1, int x2, int y2, int thickness) const {
    const Wide reach = std::max(thickness, 0);
    // Chart row y is texture row y - 1.
    const auto clamp = [](Wide value, Wide high) {
        return static_cast<int>(std::clamp<Wide>(value, 0, high));
    };
    Patch patch;
    patch.area = {clamp(std::min<Wide>(x1, x2) - reach, width()),
                  clamp(std::min<Wide>(y1, y2) - reach - 1, height()),
                  clamp(std::max<Wide>(x1, x2) + reach + 1, width()),
                  clamp(std::max<Wide>(y1, y2) + reach, height())};
    const auto& pixels = texture_->pixels();
    const auto rowBytes = static_cast<std::size_t>(patch.area.width()) * Texture::BYTES_PER_PIXEL;
    patch.pixels.resize(rowBytes * static_cast<std::size_t>(patch.area.height()));
    for (int row = patch.area.top; row < patch.area.bottom; ++row) {
        const auto from = pixels.begin() +
                          static_cast<std::ptrdiff_t>((static_cast<std::size_t>(row) * width() +
                                                       static_cast<std::size_t>(patch.area.left)) *
                                                      Texture::BYTES_PER_PIXEL);
        std::copy_n(
            from, rowBytes,
            patch.pixels.begin() + static_cast<std::ptrdiff_t>(
                                       rowBytes * static_cast<std::size_t>(row - patch.area.top)));
    }
    return patch;
}

void Bitmap::Restore(const Patch& patch) {
    auto& pixels = texture_->mutablePixels();
    const auto rowBytes = static_cast<std::size_t>(patch.area.width()) * Texture::BYTES_PER_PIXEL;
    for (int row = patch.area.top; row < patch.area.bottom; ++row) {
        std::copy_n(
            patch.pixels.begin() + static_cast<std::ptrdiff_t>(
                                       rowBytes * static_cast<std::size_t>(row - patch.area.top)),
            rowBytes,
            pixels.begin() +
                static_cast<std::ptrdiff_t>((static_cast<std::size_t>(row) * width() +
                                             static_cast<std::size_t>(patch.area.left)) *
                                            Texture::BYTES_PER_PIXEL));
    }
    changed_ = changed_.Union(patch.area);
}

void Bitmap::Upload() {
    if (!changed_.empty()) {
        texture_->MarkChanged(changed_);
        changed_ = {};
    }
}

std::shared_ptr<const Sprite> Bitmap::ToSprite(Vector2 pivot, float pixelsPerUnit) const {
    return Sprite::Create(texture_, std::nullopt, pivot, pixelsPerUnit);
}

}  // namespace tarnwick::engine
