#pragma once

// A canvas for pictures drawn in code (the evolution chart), in chart coordinates: x grows right
// from 0 and y grows down from the top edge, so (x, y) is texture column x and the row
// height − y counted from the bottom; y = height is the bottom row and y = 0 lies outside.
// Points outside the texture are skipped, whatever the shape. Drawing writes colours (it does not
// blend) and only touches the pixels: Upload() tells the renderer once the picture is done, and
// only the rectangle the drawing since the last Upload touched (nothing at all when it touched
// nothing). Whoever writes the texture's pixels directly marks the texture changed itself. A
// patch saves the pixels a line is about to cover so that the line can be taken back.

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/PixelArea.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tarnwick::engine {

class Sprite;
class Texture;

class Bitmap {
public:
    // Throws std::invalid_argument when a side is negative.
    Bitmap(int pixelWidth, int pixelHeight, Color fill = Color::Clear());

    int width() const;
    int height() const;

    void Clear(Color color);
    void SetPixel(int x, int y, Color color);
    // The colour at (x, y), or nothing when the point lies outside.
    std::optional<Color> GetPixel(int x, int y) const;

    // Walks the Bresenham line from (x1, y1) towards (x2, y2) along its longer axis, stopping
    // before the second end (a line from a point to itself draws nothing), and stamps a filled
    // disc of radius `thickness` at every step. Where the line passes exactly between two pixels
    // it keeps to the first end's side.
    void DrawLine(int x1, int y1, int x2, int y2, int thickness, Color color);
    // Every pixel whose offset (dx, dy) from the centre has dx² + dy² ≤ radius²; nothing when the
    // radius is negative.
    void DrawFilledCircle(int cx, int cy, int radius, Color color);

    // The pixels of a rectangle of the texture (row 0 at the top), kept to be put back.
    struct Patch {
        PixelArea area;
        std::vector<std::uint8_t> pixels;
    };
    // The pixels DrawLine(x1, y1, x2, y2, thickness, ...) may cover.
    Patch SaveUnderLine(int x1, int y1, int x2, int y2, int thickness) const;
    // Puts the saved pixels back.
    void Restore(const Patch& patch);
    // The rectangle drawn over since the last Upload (row 0 at the top).
    const PixelArea& changedArea() const { return changed_; }

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // Marks the texture changed so the renderer uploads it again.
    void Upload();
    // A sprite over the whole bitmap; it shows later drawing once uploaded.
    std::shared_ptr<const Sprite> ToSprite(Vector2 pivot, float pixelsPerUnit) const;

private:
    // Writes `color` over row y from firstX to lastX, clipped to the picture.
    void FillRow(std::int64_t y, std::int64_t firstX, std::int64_t lastX, Color color);

    // Notes that row y (chart coordinates) changed from column firstX to lastX.
    void NoteChanged(std::int64_t y, std::int64_t firstX, std::int64_t lastX);

    std::shared_ptr<Texture> texture_;
    PixelArea changed_;
};

}  // namespace tarnwick::engine
