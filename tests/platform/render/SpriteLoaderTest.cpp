// Sprites by resource path: which bake is picked, the slice border, the cache and its release,
// sprite and texture fields in templates, and the art baked into the build's data folder.

#include "platform/log/LogCapture.h"
#include "platform/render/PngIo.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SpriteLoader.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/ObjectTreeDump.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace tarnwick::engine {
namespace {

// A component with the two image field kinds.
class SpriteProbe : public Behaviour {
public:
    // Both fields start null, and a path that names no asset leaves them so. Shared ownership
    // means a live probe keeps its sprite loaded.
    std::shared_ptr<const Sprite> sprite;
    std::shared_ptr<const Texture> texture;

    // The names given here do double duty: they are the attribute names a template writes and the
    // labels the tree dump prints, so the template test below depends on both spellings.
    static void DescribeType(ComponentType& type) {
        type.Field("sprite", &SpriteProbe::sprite, "a sprite")
            .Field("texture", &SpriteProbe::texture, "a raw texture");
    }
};

// A data folder of its own holding small hand-made bakes:
//   sprites/card    @1x 3×2 and @2x 6×4, sliced "1 0.5 2 0"
//   sprites/tall    @2x 4×8 only
//   sprites/smudged @1x 2×2 with a slice file that is not four numbers
//   sprites/corrupt @1x that is not an image
//   textures/grain  2×2
class SpriteLoaderTest : public testing::EngineFixture {
protected:
    // The base fixture comes up first and the bakes are written before the root points at them.
    // The test's name is part of the folder's name, so two tests of this fixture never share
    // files.
    void SetUp() override {
        EngineFixture::SetUp();
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("tarnwick_sprites_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that stopped before TearDown may have left its folder behind; clearing it keeps
        // stale bakes from being picked.
        std::filesystem::remove_all(folder);
        WritePng("sprites/card@1x.png", 3, 2);
        WritePng("sprites/card@2x.png", 6, 4);
        // The four numbers are left, bottom, right and top in 1x pixels. They are split over two
        // lines here, so a line break has to separate numbers as well as a space does.
        WriteText("sprites/card.slice", "1 0.5\n2 0\n");
        WritePng("sprites/tall@2x.png", 4, 8);
        WritePng("sprites/smudged@1x.png", 2, 2);
        WriteText("sprites/smudged.slice", "1 2 three 4");
        WriteText("sprites/corrupt@1x.png", "not an image");
        WritePng("textures/grain.png", 2, 2);
        // Sprite paths are relative to this root, which is why the tests ask for "sprites/card"
        // and not for a full path.
        Resources::SetRoot(folder);
        SpriteLoader::SetDisplayScale(1.0f);
    }
    // Display scale and resource cache are static state that outlives the fixture, so both are put
    // back for the next test. The folder goes last, once the cache has been cleared and the engine
    // is down.
    void TearDown() override {
        SpriteLoader::SetDisplayScale(1.0f);
        Resources::ClearCache();
        EngineFixture::TearDown();
        std::filesystem::remove_all(folder);
    }

    // A failed ASSERT returns from this helper only: SetUp would carry on with the next picture,
    // and gtest would then skip the test body because a fatal failure was recorded.
    void WritePng(const std::string& relative, int width, int height) {
        std::filesystem::create_directories((folder / relative).parent_path());
        ASSERT_TRUE(SavePngTexture(Texture(width, height, Color::White()), folder / relative));
    }
    void WriteText(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((folder / relative).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // anything loads it.
        std::ofstream(folder / relative) << text;
    }

    std::filesystem::path folder;
};

// Size in units must not depend on the bake: card is 3x2 pixels at 1 pixel per unit or 6x4 at 2,
// and both give 3x2 units.
TEST_F(SpriteLoaderTest, PicksTheBakeByDisplayScaleAndKeepsTheSizeInUnits) {
    struct Case {
        float displayScale = 0.0f;
        const char* path = nullptr;
        int textureWidth = 0;
        int textureHeight = 0;
        float pixelsPerUnit = 0.0f;
        SpriteBorder border;
        Vector2 sizeInUnits;
    };
    // A scale of exactly 1.25 still takes the 1x bake and 1.3 takes the 2x one. Where only one
    // bake exists it is used at either scale: tall gives its 2x bake at 0.5, smudged its 1x bake
    // at 2.0. Borders are in texture pixels, so the slice 1 0.5 2 0 becomes 2 1 4 0 on the 2x
    // card. Smudged has an unreadable slice and so a zero border.
    const Case cases[] = {
        {1.0f, "sprites/card", 3, 2, 1.0f, {1.0f, 0.5f, 2.0f, 0.0f}, {3.0f, 2.0f}},
        {1.25f, "sprites/card", 3, 2, 1.0f, {1.0f, 0.5f, 2.0f, 0.0f}, {3.0f, 2.0f}},
        {1.3f, "sprites/card", 6, 4, 2.0f, {2.0f, 1.0f, 4.0f, 0.0f}, {3.0f, 2.0f}},
        {0.5f, "sprites/tall", 4, 8, 2.0f, {}, {2.0f, 4.0f}},
        {2.0f, "sprites/smudged", 2, 2, 1.0f, {}, {2.0f, 2.0f}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(std::string(testCase.path) + " at " + std::to_string(testCase.displayScale));
        SpriteLoader::SetDisplayScale(testCase.displayScale);
        const auto sprite = SpriteLoader::LoadSprite(testCase.path);
        ASSERT_TRUE(sprite);
        ASSERT_TRUE(sprite->texture);
        EXPECT_EQ(sprite->texture->width(), testCase.textureWidth);
        EXPECT_EQ(sprite->texture->height(), testCase.textureHeight);
        // The sprite covers its whole texture, and the rectangle is in texture pixels, not units.
        EXPECT_EQ(sprite->rect, (PixelRect{0, 0, testCase.textureWidth, testCase.textureHeight}));
        EXPECT_EQ(sprite->pixelsPerUnit, testCase.pixelsPerUnit);
        EXPECT_EQ(sprite->border, testCase.border);
        EXPECT_EQ(sprite->SizeInUnits(), testCase.sizeInUnits);
        EXPECT_EQ(sprite->pivot, (Vector2{0.5f, 0.5f}));
        // The sprite reports the path it was asked for, without the bake suffix or extension,
        // whichever bake was picked.
        EXPECT_EQ(sprite->path, testCase.path);
    }
}

// The screen an application opens with sets the bake every sprite loads from then on: the 2×
// bake only where the 1920×1080 canvas is drawn at more than 1.25 pixels per unit along the
// screen's shorter relative side.
TEST_F(SpriteLoaderTest, TheScreensPixelsPerCanvasUnitPickTheBake) {
    struct Case {
        int width;
        int height;
        int bake;
    };
    // The scale is the smaller of width / 1920 and height / 1080. 2400x1350 gives exactly 1.25 and
    // stays at 1x; 2560x1440 gives 1.33 and takes 2x. 3840x1080 gives min(2, 1) = 1, so a wide
    // screen alone is not enough, while 2800x3000 gives min(1.46, 2.78) = 1.46 and takes 2x.
    const Case cases[] = {
        {1280, 720, 1},  {1920, 1080, 1}, {2400, 1350, 1}, {2560, 1440, 2},
        {3840, 2160, 2}, {3840, 1080, 1}, {1080, 1920, 1}, {2800, 3000, 2},
    };
    for (const Case& screen : cases) {
        RestartWithScreen(screen.width, screen.height);
        // The root is set after the restart and before the load, so the sprite comes from this
        // test's folder whatever root the restart leaves. The display scale is deliberately not
        // set here: it has to come from the screen.
        Resources::SetRoot(folder);
        const auto card = SpriteLoader::LoadSprite("sprites/card");
        ASSERT_TRUE(card);
        EXPECT_EQ(card->pixelsPerUnit, static_cast<float>(screen.bake))
            << screen.width << "x" << screen.height;
        SpriteLoader::Clear();
    }
}

TEST_F(SpriteLoaderTest, MissingOrBrokenSpritesAreNullAndBadSlicesAreReported) {
    // The capture must exist before the first load, or the warnings checked below would be missed.
    LogCapture log;
    EXPECT_EQ(SpriteLoader::LoadSprite("sprites/absent"), nullptr);
    EXPECT_EQ(SpriteLoader::LoadSprite("sprites/card@1x"), nullptr) << "no extension in a path";
    EXPECT_EQ(SpriteLoader::LoadSprite("../sprites/card"), nullptr);
    // Card's bakes do exist at this absolute path, and joining an absolute path to a root yields
    // that same path. Null therefore means the path was refused, not that no file was found.
    EXPECT_EQ(SpriteLoader::LoadSprite((folder / "sprites/card").string()), nullptr);
    EXPECT_EQ(SpriteLoader::LoadSprite("sprites/corrupt"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "corrupt@1x.png: not a PNG file"));

    // A bad slice file costs only the border: the sprite still loads and a warning names the file.
    // A bad picture, as above, costs the whole sprite.
    ASSERT_TRUE(SpriteLoader::LoadSprite("sprites/smudged"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "sprites/smudged.slice should hold four numbers"));
}

TEST_F(SpriteLoaderTest, CachesEachBakeAndUnloadFreesOnlyWhatNothingHolds) {
    const auto held = SpriteLoader::LoadSprite("sprites/card");
    ASSERT_TRUE(held);
    // Equality of the pointers is the point: a second load hands out the same object, not an equal
    // copy.
    EXPECT_EQ(SpriteLoader::LoadSprite("sprites/card"), held);
    SpriteLoader::SetDisplayScale(2.0f);
    // The returned shared pointer dies with this statement, so from here on the cache alone keeps
    // the 2x sprite alive. That it has not expired shows the cache owns what it loads.
    const std::weak_ptr<const Sprite> unheldTwoX = SpriteLoader::LoadSprite("sprites/card");
    ASSERT_FALSE(unheldTwoX.expired());
    EXPECT_NE(unheldTwoX.lock(), held);
    const std::weak_ptr<const Texture> unheldTexture = unheldTwoX.lock()->texture;
    const std::weak_ptr<const Texture> grain = SpriteLoader::LoadTexture("textures/grain");
    ASSERT_FALSE(grain.expired());

    // The count is of cache entries let go: the 2x card's own texture is not counted apart from
    // its sprite, and the 1x card stays because the test holds it.
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 2) << "the 2x card and the grain texture";
    EXPECT_TRUE(unheldTwoX.expired());
    EXPECT_TRUE(unheldTexture.expired()) << "the sprite's texture goes with it";
    EXPECT_TRUE(grain.expired());
    SpriteLoader::SetDisplayScale(1.0f);
    EXPECT_EQ(SpriteLoader::LoadSprite("sprites/card"), held) << "still held, so still cached";

    // Unlike unloading, clearing forgets entries that are still held. Since the old sprite stays
    // alive through the test's pointer, its address cannot be reused, so a different pointer
    // proves a fresh load.
    Resources::ClearCache();
    EXPECT_NE(SpriteLoader::LoadSprite("sprites/card"), held);
}

TEST_F(SpriteLoaderTest, TemplateFieldsBindSpritesAndTexturesByPath) {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    // The registry is one instance for the whole process, so the type may already be there when
    // the tests are repeated in one run.
    if (!registry.IsRegistered("SpriteProbe")) {
        registry.Register<SpriteProbe>("SpriteProbe");
    }
    LogCapture log;
    const auto parsed = ObjectTemplate::Parse("inline.xml",
                                              "<template>\n<object name=\"A\">\n"
                                              "<SpriteProbe sprite=\"sprites/card\" "
                                              "texture=\"textures/grain\"/>\n"
                                              "<object name=\"B\">\n"
                                              "<SpriteProbe sprite=\"sprites/absent\"/>\n"
                                              "</object></object></template>",
                                              ObjectTemplate::Kind::Template);
    GameObject& built = Resources::Instantiate(*parsed);

    const SpriteProbe& probe = *built.GetComponent<SpriteProbe>();
    // Binding goes through the same cache as a direct load, so the field and the loader share one
    // object.
    EXPECT_EQ(probe.sprite, SpriteLoader::LoadSprite("sprites/card"));
    EXPECT_EQ(probe.texture, SpriteLoader::LoadTexture("textures/grain"));
    const SpriteProbe& missing = *built.Find("B")->GetComponent<SpriteProbe>();
    EXPECT_FALSE(missing.sprite);
    EXPECT_FALSE(missing.texture);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "inline.xml:5: no sprite at 'sprites/absent'"));

    const std::string dump = DumpObjectTree(built);
    // Fields are indented by depth: four spaces for the root object's component, six for its
    // child's. A bound field prints its path and an empty one prints none.
    for (const char* line : {"    sprite = sprites/card\n", "    texture = textures/grain\n",
                             "      sprite = none\n"}) {
        EXPECT_NE(dump.find(line), std::string::npos) << line << " missing from\n" << dump;
    }
}

// Every SVG under data/sprites is baked at both scales into the build's data folder.
class BakedArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(TARNWICK_TEST_BUILD_DATA);
        SpriteLoader::SetDisplayScale(1.0f);
    }
    void TearDown() override {
        SpriteLoader::SetDisplayScale(1.0f);
        Resources::ClearCache();
    }

    // The scale stays set after the call, so it governs later loads too. Sprites returned earlier
    // are unaffected, as the caller shares their ownership; a test can therefore hold both bakes
    // at once.
    static std::shared_ptr<const Sprite> Load(const std::string& path, float displayScale) {
        SpriteLoader::SetDisplayScale(displayScale);
        return SpriteLoader::LoadSprite(path);
    }

    // A sliced sprite stretches its middle row and column, so each must be one flat colour along
    // the stretch or the stretched art smears.
    static void ExpectFlatMiddle(const Sprite& sprite) {
        const Texture& texture = *sprite.texture;
        // Truncating a fractional border widens the checked span to take in the pixel the border
        // cuts through. With a width of 10 and borders of 2.5, columns 2 to 7 are compared.
        const auto first = [](float border) { return static_cast<int>(border); };
        const int left = first(sprite.border.left);
        const int right = texture.width() - first(sprite.border.right);
        // Texture row 0 is the top one, so the top border counts from row 0 and the bottom border
        // back from the height.
        const int top = first(sprite.border.top);
        const int bottom = texture.height() - first(sprite.border.bottom);
        for (int row = 0; row < texture.height(); ++row) {
            for (int column = left; column < right; ++column) {
                ASSERT_EQ(texture.PixelAt(column, row), texture.PixelAt(left, row))
                    << "row " << row << " changes along the stretched middle at column " << column;
            }
        }
        for (int column = 0; column < texture.width(); ++column) {
            for (int row = top; row < bottom; ++row) {
                ASSERT_EQ(texture.PixelAt(column, row), texture.PixelAt(column, top))
                    << "column " << column << " changes along the stretched middle at row " << row;
            }
        }
    }
};

TEST_F(BakedArtTest, EverySvgHasBothBakesOfTheSameSizeInUnits) {
    const std::filesystem::path sources(TARNWICK_TEST_SPRITE_SOURCES);
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
        if (entry.path().extension() != ".svg") {
            continue;
        }
        // Taking the path relative to the parent keeps the source folder's own name in front, as
        // in "sprites/ui/panel". The folder must be given without a trailing slash, or parent_path
        // would be the folder itself and that first part would be lost.
        auto relative = std::filesystem::relative(entry.path(), sources.parent_path());
        const std::string path = relative.replace_extension().generic_string();
        SCOPED_TRACE(path);
        const auto oneX = Load(path, 1.0f);
        const auto twoX = Load(path, 2.0f);
        ASSERT_TRUE(oneX);
        ASSERT_TRUE(twoX);
        EXPECT_EQ(oneX->pixelsPerUnit, 1.0f);
        EXPECT_EQ(twoX->pixelsPerUnit, 2.0f);
        EXPECT_EQ(twoX->texture->width(), 2 * oneX->texture->width());
        EXPECT_EQ(twoX->texture->height(), 2 * oneX->texture->height());
        EXPECT_EQ(twoX->SizeInUnits(), oneX->SizeInUnits());
        // The braces follow the order left, bottom, right, top. Borders count texture pixels, so
        // each doubles with the bake.
        EXPECT_EQ(twoX->border, (SpriteBorder{2 * oneX->border.left, 2 * oneX->border.bottom,
                                              2 * oneX->border.right, 2 * oneX->border.top}));
        // At 1x a unit is one pixel, so borders in pixels and a size in units can be compared
        // directly.
        EXPECT_LT(oneX->border.left + oneX->border.right, oneX->SizeInUnits().x)
            << "the slices leave a middle to stretch";
        EXPECT_LT(oneX->border.bottom + oneX->border.top, oneX->SizeInUnits().y);
        // Unsliced art has no stretched middle and may vary freely; with zero borders the check
        // would demand a single flat colour across the whole picture.
        if (!twoX->border.IsZero()) {
            ExpectFlatMiddle(*twoX);
        }
        ++checked;
    }
    // An empty or wrong source folder would let the loop pass without testing anything.
    EXPECT_GT(checked, 0) << "no art found under " << sources;
}

TEST_F(BakedArtTest, GalleryArtHasItsSizesSlicesAndAPlainWhiteQuad) {
    for (const char* path : {"sprites/ui/icon_vaccine", "sprites/ui/icon_heart"}) {
        EXPECT_EQ(Load(path, 1.0f)->SizeInUnits(), (Vector2{128.0f, 128.0f})) << path;
    }
    for (const char* path : {"sprites/ui/panel", "sprites/ui/button"}) {
        EXPECT_FALSE(Load(path, 1.0f)->border.IsZero()) << path << " is sliceable";
    }
    for (const float scale : {1.0f, 2.0f}) {
        const auto white = Load("sprites/ui/white", scale);
        ASSERT_TRUE(white);
        EXPECT_EQ(white->SizeInUnits(), (Vector2{4.0f, 4.0f}));
        const auto& pixels = white->texture->pixels();
        // Alpha is among the bytes compared, so the quad must be fully opaque as well as white.
        EXPECT_EQ(pixels, std::vector<std::uint8_t>(pixels.size(), 255)) << "at " << scale << "x";
    }
}

}  // namespace
}  // namespace tarnwick::engine
