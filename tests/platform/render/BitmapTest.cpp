// The chart's raster operations on a small bitmap, compared pixel by pixel with pictures drawn in
// chart coordinates: the first row of a picture is y = 1 (the top), the last is y = height.

#include "platform/render/Bitmap.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tarnwick::engine {
namespace {

// Made from bytes, because the bitmap stores bytes: a pixel read back then compares equal to it
// without a rounding difference.
const Color INK = Color::FromBytes(0x22, 0x22, 0x22);
// With this size the valid points are x from 0 to 6 and y from 1 to 5, which the edge cases below
// step over by one.
constexpr int WIDTH = 7;
constexpr int HEIGHT = 5;

// '#' for ink, '.' for untouched, '?' for anything else.
std::vector<std::string> Picture(const Bitmap& bitmap) {
    std::vector<std::string> rows;
    // Rows count from 1 up to and including the height, while columns start at 0 and stop before
    // the width.
    for (int y = 1; y <= bitmap.height(); ++y) {
        std::string row;
        for (int x = 0; x < bitmap.width(); ++x) {
            // A pixel of neither colour, such as a blended one, becomes '?', which no expected
            // picture contains, so it fails the comparison.
            const auto pixel = bitmap.GetPixel(x, y);
            row += pixel == INK ? '#' : pixel == Color::Clear() ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// `draw` may call several operations; they add up on one bitmap, and `expected` is the picture
// after the last of them.
struct DrawCase {
    const char* what;
    std::function<void(Bitmap&)> draw;
    std::vector<std::string> expected;
};

// The cases pin down the line's convention: it holds its first end and not its second, so a line
// and its reverse differ by their end pixels, and joined lines do not draw the shared point twice.
TEST(BitmapTest, DrawsExactlyThePixelsOfEachShape) {
    const DrawCase cases[] = {
        {"points: y counts down from the top, y = 0 and points outside are skipped",
         [](Bitmap& b) {
             b.SetPixel(0, 1, INK);
             b.SetPixel(6, 5, INK);
             b.SetPixel(4, 3, INK);
             b.SetPixel(3, 0, INK);
             b.SetPixel(-1, 2, INK);
             b.SetPixel(7, 3, INK);
             b.SetPixel(2, 6, INK);
         },
         {"#......", ".......", "....#..", ".......", "......#"}},
        {"horizontal line stops before its second end",
         [](Bitmap& b) { b.DrawLine(1, 1, 5, 1, 0, INK); },
         {".####..", ".......", ".......", ".......", "......."}},
        {"reversed horizontal line starts at its first end",
         [](Bitmap& b) { b.DrawLine(5, 1, 1, 1, 0, INK); },
         {"..####.", ".......", ".......", ".......", "......."}},
        {"vertical line downwards",
         [](Bitmap& b) { b.DrawLine(2, 1, 2, 5, 0, INK); },
         {"..#....", "..#....", "..#....", "..#....", "......."}},
        {"vertical line upwards",
         [](Bitmap& b) { b.DrawLine(2, 5, 2, 1, 0, INK); },
         {".......", "..#....", "..#....", "..#....", "..#...."}},
        {"diagonal",
         [](Bitmap& b) { b.DrawLine(0, 1, 4, 5, 0, INK); },
         {"#......", ".#.....", "..#....", "...#...", "......."}},
        {"shallow line walks along x",
         [](Bitmap& b) { b.DrawLine(0, 1, 6, 3, 0, INK); },
         {"##.....", "..###..", ".....#.", ".......", "......."}},
        {"the same shallow line reversed",
         [](Bitmap& b) { b.DrawLine(6, 3, 0, 1, 0, INK); },
         {".#.....", "..###..", ".....##", ".......", "......."}},
        {"steep line walks along y",
         [](Bitmap& b) { b.DrawLine(1, 1, 2, 4, 0, INK); },
         {".#.....", ".#.....", "..#....", ".......", "......."}},
        {"exactly between two rows the line keeps to its first end's side",
         [](Bitmap& b) {
             // The first line rises half a row per column: at x = 1 it is at 1.5 and keeps to row
             // 1, at x = 3 at 2.5 and keeps to row 2. The second comes from below, so its ties at
             // 4.5 and 3.5 go to rows 5 and 4.
             b.DrawLine(0, 1, 4, 3, 0, INK);
             b.DrawLine(6, 5, 2, 3, 0, INK);
         },
         {"##.....", "..##...", ".......", "...##..", ".....##"}},
        {"a line from a point to itself draws nothing",
         [](Bitmap& b) { b.DrawLine(2, 2, 2, 2, 1, INK); },
         {".......", ".......", ".......", ".......", "......."}},
        {"thickness 1 stamps a disc of radius 1 at every step: 3 pixels across",
         [](Bitmap& b) { b.DrawLine(1, 3, 4, 3, 1, INK); },
         {".......", ".###...", "#####..", ".###...", "......."}},
        {"a thick stamp at the top edge loses its outside part",
         [](Bitmap& b) { b.DrawLine(3, 2, 3, 3, 2, INK); },
         {"..###..", ".#####.", "..###..", "...#...", "......."}},
        {"lines leaving the bitmap draw their inside part",
         [](Bitmap& b) {
             // The second end stays out after clipping too: the first line shows x = 4, 5 and 6,
             // and the second, which stops before x = 2, shows 0 and 1.
             b.DrawLine(4, 2, 12, 2, 0, INK);
             b.DrawLine(-3, 4, 2, 4, 0, INK);
         },
         {".......", "....###", ".......", "##.....", "......."}},
        {"lines far longer than the bitmap",
         [](Bitmap& b) {
             // The ends lie 4,000,000,000 apart, more than a 32-bit signed int can hold, so the
             // differences need a wider type. Walking all those steps would also take far too
             // long. Inside the picture the three lines are the bottom row, the column x = 3 and
             // the diagonal x = y.
             b.DrawLine(-2000000000, 5, 2000000000, 5, 0, INK);
             b.DrawLine(3, 2000000000, 3, -2000000000, 0, INK);
             b.DrawLine(-2000000000, -2000000000, 2000000000, 2000000000, 0, INK);
         },
         {".#.#...", "..##...", "...#...", "...##..", "#######"}},
        {"filled circle: dx² + dy² <= r²",
         [](Bitmap& b) { b.DrawFilledCircle(3, 3, 2, INK); },
         {"...#...", "..###..", ".#####.", "..###..", "...#..."}},
        {"radius 0 is one pixel, a circle centred outside is clipped, a negative radius is "
         "nothing",
         [](Bitmap& b) {
             b.DrawFilledCircle(5, 2, 0, INK);
             // Of the five pixels of this disc around (-1, 5), the one at (0, 5) alone lies inside
             // the bitmap.
             b.DrawFilledCircle(-1, 5, 1, INK);
             b.DrawFilledCircle(3, 3, -1, INK);
         },
         {".......", ".....#.", ".......", ".......", "#......"}},
        {"a circle larger than the bitmap fills it",
         [](Bitmap& b) { b.DrawFilledCircle(3, 3, 2000000000, INK); },
         {"#######", "#######", "#######", "#######", "#######"}},
    };
    for (const DrawCase& testCase : cases) {
        // A new bitmap for each case starts clear, so no ink is carried over from the case before.
        Bitmap bitmap(WIDTH, HEIGHT);
        testCase.draw(bitmap);
        EXPECT_EQ(Picture(bitmap), testCase.expected) << testCase.what;
    }
}

// A thick line is the union of discs stamped at the steps of the thin line: the centres are read
// from the thin line drawn on a larger bitmap (so centres outside the picture count too), and the
// discs are set pixel by pixel.
TEST(BitmapTest, ThickLinesHoldExactlyTheDiscsStampedAlongTheirWalk) {
    constexpr int SMALL_WIDTH = 40;
    constexpr int SMALL_HEIGHT = 30;
    // The margin must be at least the greatest thickness, here 9: a centre lost beyond it is then
    // too far away for its disc to reach the picture. A line thicker than 20 would need a larger
    // margin.
    constexpr int MARGIN = 20;
    struct Line {
        int x1, y1, x2, y2, thickness;
    };
    // The first two lines are one line in both directions, which have different end pixels and may
    // break ties differently. Others begin or end outside the picture, and the last has thickness
    // 0, where the disc is a single pixel.
    const Line lines[] = {{2, 3, 37, 9, 3},    {37, 9, 2, 3, 3},     {5, 28, 9, 1, 2},
                          {20, 15, 21, 15, 9}, {-10, 20, 50, -5, 9}, {0, 1, 39, 30, 1},
                          {30, 25, 30, 2, 4},  {-15, 3, 10, 40, 9},  {12, 8, 35, 22, 0}};
    for (const Line& line : lines) {
        Bitmap centres(SMALL_WIDTH + 2 * MARGIN, SMALL_HEIGHT + 2 * MARGIN);
        // Both ends move by the same offset, which leaves the steps between them as they were; the
        // offset is taken off again when the discs are set.
        centres.DrawLine(line.x1 + MARGIN, line.y1 + MARGIN, line.x2 + MARGIN, line.y2 + MARGIN, 0,
                         INK);
        Bitmap expected(SMALL_WIDTH, SMALL_HEIGHT);
        const int r = line.thickness;
        for (int y = 1; y <= centres.height(); ++y) {
            for (int x = 0; x < centres.width(); ++x) {
                if (centres.GetPixel(x, y) != INK) {
                    continue;
                }
                for (int dy = -r; dy <= r; ++dy) {
                    for (int dx = -r; dx <= r; ++dx) {
                        // The same rule as for a filled circle: radius 1 gives the centre and its
                        // four neighbours, so 3 pixels across.
                        if (dx * dx + dy * dy <= r * r) {
                            // Discs overlap and may reach outside. Setting ink twice changes
                            // nothing, and SetPixel skips points off the bitmap, so the expected
                            // picture is clipped without a check here.
                            expected.SetPixel(x - MARGIN + dx, y - MARGIN + dy, INK);
                        }
                    }
                }
            }
        }
        Bitmap drawn(SMALL_WIDTH, SMALL_HEIGHT);
        drawn.DrawLine(line.x1, line.y1, line.x2, line.y2, line.thickness, INK);
        EXPECT_EQ(Picture(drawn), Picture(expected))
            << "(" << line.x1 << "," << line.y1 << ") to (" << line.x2 << "," << line.y2
            << ") thickness " << line.thickness;
    }
}

// Channels are scaled by 255 and rounded: 0.2 gives 51, and 0.5 gives 127.5, stored as 128. A
// pixel takes four bytes in the order red, green, blue, alpha.
TEST(BitmapTest, StoresRoundedBytesWithTheTopRowFirst) {
    Bitmap bitmap(3, 2);
    bitmap.Clear(Color{0.2f, 0.5f, 1.0f, 0.0f});
    const std::vector<std::uint8_t> cleared = bitmap.texture()->pixels();
    ASSERT_EQ(cleared.size(), 3u * 2u * 4u);
    for (std::size_t i = 0; i < cleared.size(); i += 4) {
        EXPECT_EQ((std::vector<std::uint8_t>(cleared.begin() + i, cleared.begin() + i + 4)),
                  (std::vector<std::uint8_t>{51, 128, 255, 0}))
            << "pixel " << i / 4;
    }

    bitmap.SetPixel(2, 1, Color{1.0f, 0.0f, 0.0f, 1.0f});  // top row, last column
    bitmap.SetPixel(0, 2, Color{0.0f, 1.0f, 0.0f, 0.5f});  // bottom row, first column
    // With 3 pixels of 4 bytes in a row, the last pixel of the top row starts at byte 2 * 4 = 8
    // and the first of the bottom row at 3 * 4 = 12.
    const auto& pixels = bitmap.texture()->pixels();
    EXPECT_EQ((std::vector<std::uint8_t>(pixels.begin() + 8, pixels.begin() + 12)),
              (std::vector<std::uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ((std::vector<std::uint8_t>(pixels.begin() + 12, pixels.begin() + 16)),
              (std::vector<std::uint8_t>{0, 255, 0, 128}));
    // Reading gives the stored byte and not the value that was set: an alpha of 0.5 comes back as
    // 128 / 255.
    EXPECT_EQ(bitmap.GetPixel(0, 2), Color::FromBytes(0, 255, 0, 128));
    EXPECT_EQ(bitmap.GetPixel(0, 0), std::nullopt);
    EXPECT_EQ(bitmap.GetPixel(3, 1), std::nullopt);
}

// The version tells the renderer that the pixels changed, so a series of drawing calls can be
// followed by a single Upload. Code that draws and does not upload leaves the version as it was.
TEST(BitmapTest, OnlyUploadTellsTheRendererAndTheSpriteSharesTheTexture) {
    Bitmap bitmap(40, 20, Color::White());
    const std::uint64_t before = bitmap.texture()->version();
    bitmap.DrawLine(0, 10, 40, 10, 2, INK);
    bitmap.DrawFilledCircle(20, 10, 5, INK);
    EXPECT_EQ(bitmap.texture()->version(), before) << "drawing alone uploads nothing";
    bitmap.Upload();
    EXPECT_EQ(bitmap.texture()->version(), before + 1);

    const auto sprite = bitmap.ToSprite({0.0f, 1.0f}, 10.0f);
    ASSERT_TRUE(sprite);
    // The sprite points to the bitmap's own texture and not to a copy, so later drawing followed
    // by Upload reaches a sprite made earlier.
    EXPECT_EQ(sprite->texture, bitmap.texture());
    EXPECT_EQ(sprite->rect, (PixelRect{0, 0, 40, 20}));
    EXPECT_EQ(sprite->pivot, (Vector2{0.0f, 1.0f}));
    // At 10 pixels to a unit, 40 by 20 pixels make 4 by 2 units.
    EXPECT_EQ(sprite->SizeInUnits(), (Vector2{4.0f, 2.0f}));
    EXPECT_TRUE(sprite->path.empty());
}

}  // namespace
}  // namespace tarnwick::engine
