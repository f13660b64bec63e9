// The renderer draws the lists it is handed and nothing else: each at its own pixels per unit, in
// order, over the background; and it lets go of them once drawn, so that the copy of a texture
// only they held is released. A frame is saved as the pixels it drew. A picture's copy goes once
// the picture has gone undrawn a while (hidden or faded out counting as undrawn), and the picture
// draws the same pixels when it is shown again.

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/DrawList.h"
#include "platform/render/PngIo.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "support/PixelDifference.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tarnwick::engine {
namespace {

constexpr int WIDTH = 64;
constexpr int HEIGHT = 48;

const Color RED{1.0f, 0.0f, 0.0f, 1.0f};
const Color GREEN{0.0f, 1.0f, 0.0f, 1.0f};
const Color BLUE{0.0f, 0.0f, 1.0f, 1.0f};

// A rectangle from `low` to `high` in canvas units (y up), the whole texture on it.
void AddRectangle(DrawList& list, const std::shared_ptr<const Texture>& texture, Vector2 low,
                  Vector2 high, Color color) {
    list.AddQuad(texture,
                 {Vector2{low.x, low.y}, {low.x, high.y}, {high.x, high.y}, {high.x, low.y}},
                 {Vector2{0, 1}, {0, 0}, {1, 0}, {1, 1}}, color);
}

// A 4×4 picture decoded on demand, every pixel different, each decoding counted in `decodes`.
std::shared_ptr<Texture> CountedPicture(int& decodes) {
    return Texture::Deferred(4, 4, [&decodes] {
        ++decodes;
        std::vector<std::uint8_t> rgba;
        for (int pixel = 0; pixel < 16; ++pixel) {
            const auto value = static_cast<std::uint8_t>(pixel * 16);
            rgba.insert(rgba.end(), {value, static_cast<std::uint8_t>(255 - value), 90, 255});
        }
        return rgba;
    });
}

// The picture stretched to 24×24 pixels, which the software renderer draws with its own stretch.
void AddStretched(DrawList& list, const std::shared_ptr<const Texture>& picture) {
    AddRectangle(list, picture, {4, 4}, {28, 28}, Color::White());
}

TEST(RendererTest, APictureLongUndrawnIsLetGoOfAndDrawsTheSamePixelsWhenShownAgain) {
    const auto renderer = Renderer::CreateOffscreen(WIDTH, HEIGHT);
    renderer->SetUndrawnFramesKept(2);
    int decodes = 0;
    const auto picture = CountedPicture(decodes);
    std::vector<DrawList> shown(1);
    AddStretched(shown[0], picture);
    renderer->DrawFrame(shown, BLUE);
    const auto first = renderer->ReadPixels();

    for (int undrawn = 1; undrawn <= 2; ++undrawn) {
        renderer->DrawFrame({}, BLUE);
        EXPECT_EQ(renderer->cachedTextureCount(), 1u) << "kept through undrawn frame " << undrawn;
    }
    renderer->DrawFrame({}, BLUE);
    EXPECT_EQ(renderer->cachedTextureCount(), 0u) << "let go of after the third";
    EXPECT_FALSE(picture->isDecoded());

    renderer->DrawFrame(shown, BLUE);
    EXPECT_EQ(testing::FirstPixelDifference(*first, *renderer->ReadPixels()), "");
    EXPECT_EQ(decodes, 2) << "made again from the picture's source";
}

// Offscreen, where a frame is drawn only when asked, a frame keeps the copies of what it shows.
TEST(RendererTest, AFrameKeepsTheCopiesOfWhatItShowsAndNothingElse) {
    struct Case {
        const char* what;
        std::function<void(DrawList&, const std::shared_ptr<const Texture>& picture,
                           const std::shared_ptr<const Texture>& cover)>
            draw;
        bool pictureKept;
    };
    const std::vector<Case> cases{
        {"drawn again",
         [](DrawList& list, const auto& picture, const auto&) { AddStretched(list, picture); },
         true},
        {"left out", [](DrawList&, const auto&, const auto&) {}, false},
        {"faded out to nothing",
         [](DrawList& list, const auto& picture, const auto&) {
             AddRectangle(list, picture, {4, 4}, {28, 28}, {1.0f, 1.0f, 1.0f, 0.001f});
         },
         false},
        {"under an opaque picture filling the frame",
         [](DrawList& list, const auto& picture, const auto& cover) {
             AddStretched(list, picture);
             AddRectangle(list, cover, {0, 0}, {WIDTH, HEIGHT}, Color::White());
         },
         false},
        {"over an opaque picture filling the frame",
         [](DrawList& list, const auto& picture, const auto& cover) {
             AddRectangle(list, cover, {0, 0}, {WIDTH, HEIGHT}, Color::White());
             AddStretched(list, picture);
         },
         true},
    };
    for (const Case& c : cases) {
        const auto renderer = Renderer::CreateOffscreen(WIDTH, HEIGHT);
        int decodes = 0;
        const auto picture = CountedPicture(decodes);
        const auto cover = std::make_shared<Texture>(4, 4, GREEN);
        std::vector<DrawList> first(1);
        AddStretched(first[0], picture);
        AddRectangle(first[0], cover, {40, 30}, {44, 34}, Color::White());
        renderer->DrawFrame(first, BLUE);
        const auto firstPixels = renderer->ReadPixels();

        std::vector<DrawList> next(1);
        AddRectangle(next[0], cover, {40, 30}, {44, 34}, Color::White());
        c.draw(next[0], picture, cover);
        renderer->DrawFrame(std::move(next), BLUE);
        EXPECT_EQ(renderer->cachedTextureCount(), c.pictureKept ? 2u : 1u) << c.what;
        EXPECT_EQ(decodes, 1) << c.what << ": nothing hidden or faded out is decoded again";

        renderer->DrawFrame(first, BLUE);
        EXPECT_EQ(testing::FirstPixelDifference(*firstPixels, *renderer->ReadPixels()), "")
            << c.what;
        EXPECT_EQ(decodes, c.pictureKept ? 1 : 2) << c.what;
    }
}

TEST(RendererTest, DrawsEachListAtItsOwnScaleOverTheBackground) {
    const auto renderer = Renderer::CreateOffscreen(WIDTH, HEIGHT);
    std::vector<DrawList> layers(2);
    layers[0].SetPixelsPerUnit(1.0f);
    AddRectangle(layers[0], nullptr, {0, 0}, {10, 10}, RED);
    layers[1].SetPixelsPerUnit(2.0f);
    AddRectangle(layers[1], nullptr, {5, 5}, {15, 10}, GREEN);  // pixels 10..30 across
    AddRectangle(layers[1], nullptr, {0, 0}, {2, 2}, GREEN);    // over the red, drawn later
    renderer->DrawFrame(std::move(layers), BLUE);

    const auto frame = renderer->ReadPixels();
    EXPECT_EQ(frame->PixelAt(8, HEIGHT - 8), ToRgba8(RED));
    EXPECT_EQ(frame->PixelAt(2, HEIGHT - 2), ToRgba8(GREEN)) << "the later layer on top";
    EXPECT_EQ(frame->PixelAt(25, HEIGHT - 15), ToRgba8(GREEN)) << "mapped at two pixels a unit";
    EXPECT_EQ(frame->PixelAt(40, 5), ToRgba8(BLUE)) << "the background where nothing is drawn";
    EXPECT_EQ(renderer->lastTriangleCount(), 6u);
}

TEST(RendererTest, TheCopyOfATextureOnlyTheListsHeldIsReleasedAfterTheFrame) {
    const auto renderer = Renderer::CreateOffscreen(WIDTH, HEIGHT);
    renderer->SetUndrawnFramesKept(1);  // a held texture's copy outlives one undrawn frame
    const auto kept = std::make_shared<Texture>(4, 4, RED);
    std::vector<DrawList> layers(1);
    AddRectangle(layers[0], kept, {0, 0}, {8, 8}, Color::White());
    AddRectangle(layers[0], std::make_shared<Texture>(4, 4, GREEN), {20, 20}, {28, 28},
                 Color::White());
    renderer->DrawFrame(std::move(layers), BLUE);

    EXPECT_EQ(renderer->ReadPixels()->PixelAt(24, HEIGHT - 24), ToRgba8(GREEN));
    EXPECT_EQ(renderer->cachedTextureCount(), 1u) << "only the copy of the texture held here";
    renderer->DrawFrame({}, BLUE);
    EXPECT_EQ(renderer->cachedTextureCount(), 1u);
    EXPECT_EQ(renderer->ReadPixels()->PixelAt(4, HEIGHT - 4), ToRgba8(BLUE))
        << "an empty frame draws the background alone";
}

// Offscreen the picture is written straight from the surface drawn into: the same pixels the
// frame reads back.
TEST(RendererTest, ASavedFrameHoldsThePixelsDrawn) {
    const auto renderer = Renderer::CreateOffscreen(WIDTH, HEIGHT);
    std::vector<DrawList> layers(1);
    AddRectangle(layers[0], nullptr, {3, 4}, {30, 20}, {0.2f, 0.6f, 0.9f, 0.5f});
    AddRectangle(layers[0], std::make_shared<Texture>(2, 2, GREEN), {40, 10}, {50, 40},
                 Color::White());
    renderer->DrawFrame(std::move(layers), RED);
    const auto file = std::filesystem::path(::testing::TempDir()) / "tarnwick_saved_frame.png";

    ASSERT_TRUE(renderer->SavePixels(file));
    const auto saved = LoadPngTexture(file);
    ASSERT_TRUE(saved);
    EXPECT_EQ(testing::FirstPixelDifference(*renderer->ReadPixels(), *saved), "");
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace tarnwick::engine
