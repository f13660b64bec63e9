// Textures: their pixel layout, the version the renderer watches, and PNG files in and out.

#include "platform/log/LogCapture.h"
#include "platform/render/PngIo.h"
#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwick::engine {
namespace {

// Bytes come back untranslated, and a file that cannot be opened gives an empty string, not an
// error. Comparing contents before and after a save relies on this.
std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), {});
}

// A folder of its own for each test, removed afterwards.
class TextureFileTest : public ::testing::Test {
protected:
    // The folder is named after the running test and emptied first, so leftovers of a stopped run
    // cannot satisfy or upset a check.
    void SetUp() override {
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("tarnwick_texture_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

TEST(TextureTest, FillsWithRoundedBytesAndChecksItsSize) {
    const Texture coral(2, 1, Color::FromBytes(0xff, 0x5a, 0x5f));
    EXPECT_EQ(coral.width(), 2);
    EXPECT_EQ(coral.height(), 1);
    // Four bytes per pixel in the order red, green, blue, alpha; 0x5a is 90 and 0x5f is 95, and a
    // colour built from bytes is opaque.
    EXPECT_EQ(coral.pixels(), (std::vector<std::uint8_t>{255, 90, 95, 255, 255, 90, 95, 255}));
    // 0.5 x 255 = 127.5 rounds up to 128 and 0.25 x 255 = 63.75 to 64, while 1.5 and -0.2 are
    // clamped to 255 and 0.
    EXPECT_EQ(Texture(1, 1, Color{0.5f, 1.5f, -0.2f, 0.25f}).pixels(),
              (std::vector<std::uint8_t>{128, 255, 0, 64}))
        << "rounded and clamped";
    // A side of zero is allowed and gives no pixels; only a negative side throws.
    EXPECT_EQ(Texture(0, 3).pixels().size(), 0u);

    // 2 x 2 pixels need exactly 16 bytes, so 15 are refused.
    EXPECT_THROW(Texture(2, 2, std::vector<std::uint8_t>(15)), std::invalid_argument);
    EXPECT_THROW(Texture(-1, 2), std::invalid_argument);
    const Texture given(1, 2, std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8});
    // The arguments are column, then row. With one pixel per row, row 1 starts at byte 4, hence 5,
    // 6, 7, 8.
    EXPECT_EQ(given.PixelAt(0, 1), (Rgba8{5, 6, 7, 8})) << "row 1 is the second, lower row";
}

TEST(TextureTest, VersionMovesOnEachChangeAndIdsAreUnique) {
    Texture texture(4, 4);
    EXPECT_EQ(texture.version(), 1u);
    // Writing and announcing are separate steps: after a batch of edits the caller has to call
    // MarkChanged, or a renderer watching the version sees nothing new.
    texture.mutablePixels()[0] = 200;
    EXPECT_EQ(texture.version(), 1u) << "editing pixels alone does not announce them";
    texture.MarkChanged();
    texture.MarkChanged();
    EXPECT_EQ(texture.version(), 3u);
    EXPECT_EQ(texture.filterMode, FilterMode::Linear);

    std::set<std::uint64_t> ids{texture.id()};
    for (int i = 0; i < 50; ++i) {
        // Each temporary is destroyed before the next one is made, so 51 distinct ids also show
        // that an id is not handed out again after its texture is gone.
        ids.insert(Texture(1, 1).id());
    }
    EXPECT_EQ(ids.size(), 51u);
}

TEST_F(TextureFileTest, PngRoundTripKeepsEveryByteOfStraightAlpha) {
    // The nearly and fully transparent pixels are the telling ones: 200, 100, 50 at alpha 1 and
    // 10, 20, 30 at alpha 0 would lose their colour if it were multiplied by alpha anywhere on the
    // way.
    const std::vector<std::uint8_t> pixels = {
        255, 0,  0,  255, 0,   255, 0,   128, 200, 100, 50, 1,     // top row
        10,  20, 30, 0,   255, 255, 255, 255, 34,  43,  83, 200};  // bottom row
    const Texture original(3, 2, pixels);
    const auto file = folder / "round.png";
    ASSERT_TRUE(SavePngTexture(original, file));

    const auto loaded = LoadPngTexture(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width(), 3);
    EXPECT_EQ(loaded->height(), 2);
    EXPECT_EQ(loaded->pixels(), pixels);
    // Identity belongs to the object, not to the picture: equal pixels still get a new id.
    EXPECT_NE(loaded->id(), original.id());
}

// Opaque art is baked as RGB and small art may come as a palette: both read as RGBA, opaque.
TEST_F(TextureFileTest, RgbAndPalettePngsReadAsOpaqueRgba) {
    const std::vector<std::uint8_t> rgb = {255, 0, 0,   0, 255, 0, 10,  20,  30,    // top row
                                           0,   0, 255, 1, 2,   3, 250, 251, 252};  // bottom row
    std::vector<std::uint8_t> expected;
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
        expected.insert(expected.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
    }
    for (const std::uint32_t format : {SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_INDEX8}) {
        // The surface wraps the vector's memory without copying it, so the vector must outlive it;
        // the cast is needed only because SDL takes a mutable pointer. The pitch is 9 bytes: 3
        // pixels of 3 bytes, with no padding.
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint8_t*>(rgb.data()), 3, 2, 24, 9, SDL_PIXELFORMAT_RGB24);
        ASSERT_NE(source, nullptr);
        // The conversion allocates its own pixels, so the palette and indices written below leave
        // the source bytes alone.
        SDL_Surface* saved = SDL_ConvertSurfaceFormat(source, format, 0);
        ASSERT_NE(saved, nullptr) << SDL_GetPixelFormatName(format);
        if (format == SDL_PIXELFORMAT_INDEX8) {
            // Six colours, one palette entry each, so the palette file keeps them exactly.
            SDL_Color colours[6];
            for (int i = 0; i < 6; ++i) {
                colours[i] = {rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2], 255};
            }
            SDL_SetPaletteColors(saved->format->palette, colours, 0, 6);
            for (int i = 0; i < 6; ++i) {
                // Rows of this surface may be padded beyond 3 bytes, so the offset uses its pitch.
                // Index 4, for instance, lands in row 1, column 1.
                static_cast<std::uint8_t*>(saved->pixels)[(i / 3) * saved->pitch + i % 3] =
                    static_cast<std::uint8_t>(i);
            }
        }
        const auto file = folder / (std::string(SDL_GetPixelFormatName(format)) + ".png");
        ASSERT_EQ(IMG_SavePNG(saved, file.string().c_str()), 0) << IMG_GetError();
        // Freeing the source surface does not free the vector it wraps, so the next format can use
        // the same bytes.
        SDL_FreeSurface(saved);
        SDL_FreeSurface(source);

        const auto loaded = LoadPngTexture(file);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->pixels(), expected) << SDL_GetPixelFormatName(format);
    }
}

TEST_F(TextureFileTest, PixelsAreDecodedWhenFirstNeededAndAFailureLeavesThemClear) {
    const auto file = folder / "later.png";
    ASSERT_TRUE(SavePngTexture(Texture(5, 3, Color::White()), file));

    const auto kept = LoadPngTexture(file);
    // The second texture is opened while the file exists but is not read until it has been
    // deleted; that is how the late failure is produced.
    const auto lost = LoadPngTexture(file);
    ASSERT_TRUE(kept && lost);
    EXPECT_EQ(kept->width(), 5) << "the size comes from the header";
    EXPECT_EQ(kept->height(), 3);
    EXPECT_FALSE(kept->isDecoded());
    // Asking for a pixel is what triggers the decoding, as the two checks around it show.
    EXPECT_EQ(kept->PixelAt(4, 2), (Rgba8{255, 255, 255, 255}));
    EXPECT_TRUE(kept->isDecoded());

    std::filesystem::remove(file);
    LogCapture log;
    // 5 x 3 pixels of 4 bytes give 60 zero bytes, so a caller indexing by width and height stays
    // in range even after a failure.
    EXPECT_EQ(lost->pixels(), std::vector<std::uint8_t>(5 * 3 * 4, 0))
        << "a picture that cannot be decoded any more is drawn as nothing, at its size";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "later.png"));
}

// A picture from a file may let go of its pixels (the renderer keeps its own copy): a reader
// then gets the same pixels decoded again. Pixels that cannot be made again stay: those of a
// texture made in code, and those of a loaded picture somebody wrote into.
TEST_F(TextureFileTest, OnlyPixelsThatCanBeDecodedAgainAreReleased) {
    const std::vector<std::uint8_t> pixels = {9, 8, 7, 255, 1, 2, 3, 4, 50, 60, 70, 80, 0, 0, 0, 0};
    const auto file = folder / "again.png";
    ASSERT_TRUE(SavePngTexture(Texture(2, 2, pixels), file));
    std::vector<std::uint8_t> written = pixels;
    written[0] = 200;

    const auto loaded = LoadPngTexture(file);
    const auto edited = LoadPngTexture(file);
    Texture made(2, 2, pixels);
    ASSERT_TRUE(loaded && edited);
    // Nothing is announced with MarkChanged, yet the written pixels must be kept: taking them for
    // writing already makes them more than a copy of the file.
    edited->mutablePixels()[0] = 200;
    // The members are references, so the textures and vectors above must outlive the loop.
    struct Case {
        const char* name;
        const Texture& texture;
        bool released;
        const std::vector<std::uint8_t>& expected;
    };
    for (const Case& each : {Case{"loaded", *loaded, true, pixels},
                             Case{"loaded, then written", *edited, false, written},
                             Case{"made in code", made, false, pixels}}) {
        // This read comes first because a loaded picture is not decoded until then, and releasing
        // it would otherwise prove nothing.
        EXPECT_EQ(each.texture.pixels(), each.expected) << each.name;
        each.texture.ReleasePixels();
        EXPECT_EQ(each.texture.isDecoded(), !each.released) << each.name;
        // Reading again after the release has to give the same bytes, whether they were kept or
        // decoded a second time.
        EXPECT_EQ(each.texture.pixels(), each.expected) << each.name;
        EXPECT_EQ(each.texture.version(), 1u) << each.name << ": nothing to upload again";
    }
}

TEST_F(TextureFileTest, FilesThatAreNotPngGiveNullWithTheReason) {
    // The name ends in .png but the content is SVG, so the file has to be judged by its bytes.
    // SDL_image can read SVG by itself, which is why this case needs its own check.
    const auto svg = folder / "art.png";
    std::ofstream(svg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">"
                          "<rect width=\"4\" height=\"4\" fill=\"#fff\"/></svg>";
    const auto missing = folder / "missing.png";

    LogCapture log;
    EXPECT_EQ(LoadPngTexture(svg), nullptr) << "SVG is baked at build time, never decoded here";
    EXPECT_EQ(LoadPngTexture(missing), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "art.png: not a PNG file"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "missing.png"));

    // The parent of this path is a regular file, so nothing can be created under it.
    EXPECT_FALSE(SavePngTexture(Texture(2, 2), svg / "inside-a-file.png"));
    EXPECT_FALSE(SavePngTexture(Texture(0, 0), folder / "empty.png"));
}

// A save is true only when the whole picture reached its file: a write the system refuses, a
// folder that is missing (none is made) or a folder at the file's place fail, leave what was
// there and no temporary file, and a link planted at the temporary file's place is never
// followed.
TEST_F(TextureFileTest, SavingIsTrueOnlyWhenTheWholePictureReachedItsFile) {
    const Texture picture(4, 4, Color::White());
    LogCapture log;
    // Read beforehand so that the refused save can be shown to have changed nothing. The path
    // exists on Linux, where /proc takes no new files.
    const std::string kernelVersion = ReadWholeFile("/proc/version");
    EXPECT_FALSE(SavePngTexture(picture, "/proc/version")) << "the system takes no such file";
    EXPECT_EQ(ReadWholeFile("/proc/version"), kernelVersion);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cannot save /proc/version"));

    EXPECT_FALSE(SavePngTexture(picture, folder / "missing" / "shot.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "missing")) << "a folder was made";

    // A folder already has the picture's name, and a file cannot replace it.
    std::filesystem::create_directories(folder / "taken.png");
    EXPECT_FALSE(SavePngTexture(picture, folder / "taken.png"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken.png"));

    const auto file = folder / "shot.png";
    const auto victim = folder / "victim.txt";
    std::ofstream(victim) << "kept";
    // The link must carry the very name the save uses for its temporary file: the picture's name,
    // this process's id and .tmp. If that naming changes, this line has to change with it, or the
    // link is never met and the check passes for nothing.
    std::filesystem::create_symlink(victim,
                                    folder / ("shot.png." + std::to_string(::getpid()) + ".tmp"));
    // The link must not make the save fail either: the picture still has to arrive complete under
    // its own name.
    ASSERT_TRUE(SavePngTexture(picture, file));
    EXPECT_EQ(ReadWholeFile(victim), "kept") << "the save wrote through a planted link";
    const auto loaded = LoadPngTexture(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->pixels(), picture.pixels());

    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        left.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order, so the names are sorted before comparing. The list
    // has neither the planted link nor the folder "missing", so the link has to be gone after a
    // successful save too.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"shot.png", "taken.png", "victim.txt"}))
        << "a temporary file was left behind";
}

}  // namespace
}  // namespace tarnwick::engine
