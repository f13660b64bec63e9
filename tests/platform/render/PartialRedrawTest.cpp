// Partial redraw: what changed between two frames, and a kept frame redrawn only there showing
// exactly the pixels of a whole redraw, offscreen, in a window drawn in software, and (under a
// virtual X display, see CMakeLists.txt) in a window drawn with OpenGL.

#include "platform/app/PlatformComponents.h"
#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/render/FrameChanges.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/render/Window.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"
#include "support/GameFontFamilies.h"
#include "support/PixelDifference.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarnwick::engine {
namespace {

// A quad covering [left, right) × [top, bottom) in output pixels, in one colour.
DrawnQuad Quad(float left, float top, float right, float bottom, Uint8 red = 255,
               std::uint64_t texture = 0, std::uint64_t version = 0) {
    // Only red varies, so a case can change a quad's colour with one number. The corners run
    // bottom left, top left, top right, bottom right, with texture v growing downwards.
    const SDL_Color colour{red, 0, 0, 255};
    return {
        texture,
        version,
        {SDL_Vertex{{left, bottom}, colour, {0, 1}}, SDL_Vertex{{left, top}, colour, {0, 0}},
         SDL_Vertex{{right, top}, colour, {1, 0}}, SDL_Vertex{{right, bottom}, colour, {1, 1}}}};
}

// One pair of frames, each a list of quads in drawing order, and the area in output pixels that
// has to be redrawn between them.
struct ChangeCase {
    const char* name;
    std::vector<DrawnQuad> before;
    std::vector<DrawnQuad> after;
    PixelArea expected;
};

TEST(FrameChangesTest, RedrawsWhatDiffersBetweenTheSharedStartAndEnd) {
    const DrawnQuad sky = Quad(0, 0, 100, 100);
    const DrawnQuad card = Quad(10, 10, 20, 20);
    const DrawnQuad label = Quad(60, 60, 70, 70);
    // One pixel wider than the card on each side: 10 to 20 becomes 9 to 21.
    const PixelArea cardArea{9, 9, 21, 21};
    // Quads equal at the start and at the end of both lists are left out, and the area covers what
    // remains of either list. With card and label both recoloured only the sky is shared, so 10 to
    // 70 grows to 9 to 71. The quad cut by the screen grows to 89 to 131 across and -6 to 6 down,
    // then is clipped to 89, 0, 100, 6. With the card listed twice, the one left may be matched at
    // the start or the end but not at both, or no change would be found.
    const std::vector<ChangeCase> cases{
        {"nothing changed", {sky, card, label}, {sky, card, label}, {}},
        {"a colour", {sky, card, label}, {sky, Quad(10, 10, 20, 20, 9), label}, cardArea},
        {"new pixels in the same texture",
         {sky, Quad(10, 10, 20, 20, 255, 7, 1), label},
         {sky, Quad(10, 10, 20, 20, 255, 7, 2), label},
         cardArea},
        {"a quad shown", {sky, label}, {sky, card, label}, cardArea},
        {"a quad hidden", {sky, card, label}, {sky, label}, cardArea},
        {"the last quad hidden", {sky, card}, {sky}, cardArea},
        {"a move: where it was and where it is",
         {sky, card, label},
         {sky, Quad(30, 10, 40, 20), label},
         {9, 9, 41, 21}},
        {"two changes apart: everything between them",
         {sky, card, label},
         {sky, Quad(10, 10, 20, 20, 1), Quad(60, 60, 70, 70, 1)},
         {9, 9, 71, 71}},
        {"cut to the screen", {sky}, {sky, Quad(90, -5, 130, 5)}, {89, 0, 100, 6}},
        {"the same quad twice, one of them hidden", {card, card}, {card}, cardArea},
    };
    for (const ChangeCase& change : cases) {
        EXPECT_EQ(ChangedArea(change.before, change.after, PixelArea::Whole(100, 100)),
                  change.expected)
            << change.name;
    }
}

// A third of the canvas's 1920 by 1080 reference in both directions, so three canvas units make
// one output pixel in the sums below.
constexpr int WIDTH = 640;
constexpr int HEIGHT = 360;

// A sky, a scaled sun reaching past the right edge (drawn by the software renderer's own
// scaled copy), a panel, a card, and a label over them.
constexpr const char* SCREEN = R"xml(<scene>
  <object name="Canvas">
    <RectTransform/><Canvas/><CanvasScaler referenceResolution="1920,1080"/>
    <object name="Sky"><RectTransform anchorMin="0,0" anchorMax="1,1" size="0,0"/>
      <Image sprite="sprites/sky/day"/></object>
    <object name="Sun"><RectTransform anchoredPosition="900,300" size="333,333"/>
      <Image sprite="sprites/sky/sun"/></object>
    <object name="Panel"><RectTransform anchoredPosition="-500,-200" size="500,300"/>
      <Image sprite="sprites/ui/panel" type="Sliced"/></object>
    <object name="Card"><RectTransform anchoredPosition="-300,100" size="120,90"/>
      <Image color="#3080c0c0"/></object>
    <object name="Label"><RectTransform anchoredPosition="-480,-200" size="400,80"/>
      <Text text="Day 12" fontSize="48" color="#1d2b53"/></object>
  </object>
</scene>)xml";

// How much of a kept frame a change redraws.
enum class Redrawn { Nothing, Part, Whole };

// One change to the screen.
struct Step {
    const char* name;
    // Run before the frame that should show it; it builds on whatever the earlier steps left
    // behind.
    std::function<void()> change;
    Redrawn redrawn;
};

// The redrawn area is as the step expects: a part is under a quarter of the screen.
void ExpectRedrawn(const Step& step, const PixelArea& area, int width, int height) {
    switch (step.redrawn) {
        case Redrawn::Nothing:
            EXPECT_TRUE(area.empty()) << step.name;
            break;
        case Redrawn::Part:
            EXPECT_FALSE(area.empty()) << step.name;
            // For 640 by 360 the limit is 57600 pixels, so a redraw that grew to most of the
            // screen fails here even if its pixels are right.
            EXPECT_LT(area.width() * area.height(), width * height / 4) << step.name;
            break;
        case Redrawn::Whole:
            EXPECT_EQ(area, PixelArea::Whole(width, height)) << step.name;
            break;
    }
}

class PartialRedrawTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        RestartWithScreen(WIDTH, HEIGHT);
        RegisterPlatformComponents(ComponentRegistry::Instance());
        Resources::SetRoot(TARNWICK_TEST_BUILD_DATA);
        testing::UseTheGamesFontFamilies();
        Screen::SetSize(WIDTH, HEIGHT);
        const auto parsed =
            ObjectTemplate::Parse("screen.xml", SCREEN, ObjectTemplate::Kind::Scene);
        Scene& scene = scenes().CreateScene("Screen");
        // The objects are built in the staging scene and then moved root by root; children follow
        // their root.
        for (GameObject* root : parsed->Build(scenes().StagingScene())) {
            scenes().MoveGameObjectToScene(*root, scene);
        }
        // Lets the new scene go through one frame before a test builds draw lists from it.
        RunFrames(1);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Resources::ClearCache();
    }

    // The result is dereferenced unchecked, so the name must exist under Canvas. Hidden objects
    // have to be found too: a step looks up the card again after hiding it.
    GameObject& Find(const char* name) {
        return *scenes().FindGameObject(std::string("Canvas/") + name);
    }
    void Move(const char* name, float x, float y) {
        Find(name).GetComponent<RectTransform>()->SetAnchoredPosition({x, y});
    }

    void ExpectKeptWindowMatchesWholeRedraws(const Window& keeping, const Window& redrawing);

    // The order matters, since each step starts from the screen the one before left. The first
    // card move spans 170 by 110 canvas units, old and new place together, or about 57 by 37
    // pixels, well under the quarter allowed for a part. The panel's move is larger, 520 by 320
    // units or about 173 by 107 pixels, and still fits. The sky fills the canvas, so hiding it
    // touches every pixel, and it comes last because the earlier steps draw over it.
    std::vector<Step> Steps() {
        return {
            {"nothing", [] {}, Redrawn::Nothing},
            {"the card moves", [this] { Move("Card", -250.0f, 120.0f); }, Redrawn::Part},
            {"the label changes", [this] { Find("Label").GetComponent<Text>()->SetText("Day 13"); },
             Redrawn::Part},
            {"the label fades",
             [this] {
                 Find("Label").GetComponent<Text>()->SetColor({0.1f, 0.2f, 0.3f, 0.4f});
             },
             Redrawn::Part},
            {"the card hides", [this] { Find("Card").SetActive(false); }, Redrawn::Part},
            {"the card shows on the sun",
             [this] {
                 Find("Card").SetActive(true);
                 Move("Card", 820.0f, 250.0f);
             },
             Redrawn::Part},
            {"the panel moves under the label", [this] { Move("Panel", -520.0f, -180.0f); },
             Redrawn::Part},
            {"the sky hides", [this] { Find("Sky").SetActive(false); }, Redrawn::Whole},
        };
    }
};

TEST_F(PartialRedrawTest, AKeptFrameRedrawnWhereItChangedShowsTheWholeRedrawsPixels) {
    // The reference renderer is never told to redraw in part; both are handed lists built from the
    // same state.
    auto whole = Renderer::CreateOffscreen(WIDTH, HEIGHT);
    auto kept = Renderer::CreateOffscreen(WIDTH, HEIGHT);
    kept->SetPartialRedraw(true);
    whole->DrawFrame(UiSystem::BuildDrawLists(), app->backgroundColor);
    kept->DrawFrame(UiSystem::BuildDrawLists(), app->backgroundColor);
    // There is no earlier frame to compare with, so the first one has to be drawn whole.
    EXPECT_EQ(kept->lastRedrawnArea(), PixelArea::Whole(WIDTH, HEIGHT)) << "the first frame";
    for (const Step& step : Steps()) {
        step.change();
        RunFrames(1);
        whole->DrawFrame(UiSystem::BuildDrawLists(), app->backgroundColor);
        kept->DrawFrame(UiSystem::BuildDrawLists(), app->backgroundColor);
        // An empty string means no pixel differs. The area is checked as well, because redrawing
        // everything would also give the right pixels.
        EXPECT_EQ(testing::FirstPixelDifference(*whole->ReadPixels(), *kept->ReadPixels()), "")
            << step.name;
        ExpectRedrawn(step, kept->lastRedrawnArea(), WIDTH, HEIGHT);
    }
    kept->DrawFrame(UiSystem::BuildDrawLists(), app->backgroundColor);
    EXPECT_TRUE(kept->lastRedrawnArea().empty()) << "nothing changed";
    // The background is not among the quads, so comparing the lists alone would miss this change;
    // it has to force a whole redraw by itself.
    kept->DrawFrame(UiSystem::BuildDrawLists(), {0.5f, 0.1f, 0.1f, 1.0f});
    EXPECT_EQ(kept->lastRedrawnArea(), PixelArea::Whole(WIDTH, HEIGHT)) << "a new background";
    // Lists and background are the same as in the last frame, so only the invalidation can cause
    // the whole redraw checked next.
    kept->InvalidateFrame();
    kept->DrawFrame(UiSystem::BuildDrawLists(), {0.5f, 0.1f, 0.1f, 1.0f});
    EXPECT_EQ(kept->lastRedrawnArea(), PixelArea::Whole(WIDTH, HEIGHT)) << "after invalidation";
}

TEST_F(PartialRedrawTest, TheSunsScaledCopyIsNeverCutByARedraw) {
    auto kept = Renderer::CreateOffscreen(WIDTH, HEIGHT);
    kept->SetPartialRedraw(true);
    kept->DrawFrame(UiSystem::BuildDrawLists(), app->backgroundColor);
    Move("Card", 820.0f, 250.0f);
    RunFrames(1);
    kept->DrawFrame(UiSystem::BuildDrawLists(), app->backgroundColor);
    // The sun's on-screen part: from its left edge (centre 900 of 1920, 333 wide) to the edge.
    const int sunLeft = static_cast<int>((960.0f + 900.0f - 333.0f / 2) / 3.0f);
    // The sum gives 1693.5 / 3 = 564.5, cut to 564. The card's old place already reaches further
    // left, to about pixel 200.
    EXPECT_LE(kept->lastRedrawnArea().left, sunLeft);
    // This is the check that shows the widening: the moved card ends at (960 + 820 + 60) / 3,
    // about pixel 613, while the sun runs past the edge at 640. An area made from the card alone
    // would stop short and cut the sun.
    EXPECT_EQ(kept->lastRedrawnArea().right, WIDTH);
}

// A picture that changes its size leaves a stretched copy at each size; those no longer shown are
// dropped at the next frame, redrawn in part or whole, and those left on screen are kept.
TEST_F(PartialRedrawTest, StretchedCopiesOfSizesNoLongerShownAreDropped) {
    auto kept = Renderer::CreateOffscreen(WIDTH, HEIGHT);
    kept->SetPartialRedraw(true);
    kept->DrawFrame(UiSystem::BuildDrawLists(), app->backgroundColor);
    kept->InvalidateFrame();
    kept->DrawFrame(UiSystem::BuildDrawLists(), app->backgroundColor);
    // The baseline count, taken after two whole frames of the same screen.
    const std::size_t shown = kept->stretchedCopyCount();
    ASSERT_GT(shown, 0u) << "the sky and the panel's slices are drawn from stretched copies";
    // The panel grows from 530 by 312 units to 680 by 372, so its stretched slices need new sizes
    // each time. If the old copies stayed, the count would climb above the baseline.
    for (int step = 1; step <= 6; ++step) {
        Find("Panel").GetComponent<RectTransform>()->SetSizeDelta(
            {500.0f + 30.0f * static_cast<float>(step), 300.0f + 12.0f * static_cast<float>(step)});
        RunFrames(1);
        kept->DrawFrame(UiSystem::BuildDrawLists(), app->backgroundColor);
        // Makes sure the count below is about a partial redraw; a whole one would test a different
        // case.
        ASSERT_LT(kept->lastRedrawnArea().width(), WIDTH) << "step " << step << " redrew a part";
        EXPECT_EQ(kept->stretchedCopyCount(), shown) << "step " << step;
    }
    // The card has no sprite and moves clear of the panel: its lowest edge is at 100 - 45 = 55
    // units, the panel's top at -200 + 186 = -14. The panel's copies are therefore not drawn in
    // this frame, yet must survive it.
    Move("Card", -250.0f, 120.0f);
    RunFrames(1);
    kept->DrawFrame(UiSystem::BuildDrawLists(), app->backgroundColor);
    EXPECT_EQ(kept->stretchedCopyCount(), shown)
        << "the copies of pictures outside the redrawn part are kept";
}

// A window opened on the video driver and render driver named (empty: SDL's choice).
std::unique_ptr<Window> OpenWindow(const char* videoDriver) {
    if (videoDriver != nullptr) {
        // Set before the window opens, because SDL reads the variable when its video part starts.
        SDL_setenv("SDL_VIDEODRIVER", videoDriver, 1);
    }
    WindowOptions options;
    options.width = WIDTH;
    options.height = HEIGHT;
    std::unique_ptr<Window> window = Window::Open(options);
    if (videoDriver != nullptr) {
        SDL_setenv("SDL_VIDEODRIVER", "", 1);
    }
    return window;
}

// Runs the steps through two windows' renderers: one keeping its frame, one made to draw it
// whole every time (the same drawing path, so the same pixels are due).
void PartialRedrawTest::ExpectKeptWindowMatchesWholeRedraws(const Window& keeping,
                                                            const Window& redrawing) {
    // Each renderer draws through the SDL renderer of its own window, so both windows must outlive
    // this function's locals.
    Renderer kept(keeping.sdlRenderer());
    Renderer redrawn(redrawing.sdlRenderer());
    // Nothing here turns partial redraw on, so a window's renderer must start with it. Without
    // this check the test could compare two whole redraws and pass.
    ASSERT_TRUE(kept.partialRedraw());
    for (const Step& step : Steps()) {
        step.change();
        RunFrames(1);
        kept.DrawFrame(UiSystem::BuildDrawLists(), app->backgroundColor);
        // Dropping the kept frame each time makes this renderer draw everything again, which gives
        // the reference picture.
        redrawn.InvalidateFrame();
        redrawn.DrawFrame(UiSystem::BuildDrawLists(), app->backgroundColor);
        EXPECT_EQ(testing::FirstPixelDifference(*redrawn.ReadPixels(), *kept.ReadPixels()), "")
            << step.name;
        // For the step that changes nothing only the pixels are compared, not the redrawn area.
        if (step.redrawn != Redrawn::Nothing) {
            ExpectRedrawn(step, kept.lastRedrawnArea(), WIDTH, HEIGHT);
        }
    }
}

TEST_F(PartialRedrawTest, AWindowDrawnInSoftwareKeepsItsFrameInItsSurface) {
    // SDL's dummy video driver needs no display, so this test also runs on a machine without a
    // screen.
    const std::unique_ptr<Window> keeping = OpenWindow("dummy");
    const std::unique_ptr<Window> redrawing = OpenWindow("dummy");
    ExpectKeptWindowMatchesWholeRedraws(*keeping, *redrawing);
}

// Run by CTest under a virtual X display with SDL_RENDER_DRIVER=opengl and
// TARNWICK_REQUIRE_OPENGL=1; elsewhere skipped when no OpenGL window opens.
TEST_F(PartialRedrawTest, AnOpenGlWindowKeepsItsFrameInATexture) {
    // When the variable is set, what would be a skip becomes a failure: the ASSERT_FALSE returns
    // from the test before GTEST_SKIP is reached.
    const bool required = std::getenv("TARNWICK_REQUIRE_OPENGL") != nullptr;
    const char* driver = std::getenv("SDL_RENDER_DRIVER");
    // The null check comes first, since building a std::string from a null pointer is undefined.
    if (driver == nullptr || std::string(driver) != "opengl") {
        ASSERT_FALSE(required) << "SDL_RENDER_DRIVER=opengl is not set";
        GTEST_SKIP() << "SDL_RENDER_DRIVER=opengl is not set";
    }
    // Declared outside the try block so that the windows live on for the comparison after it.
    std::unique_ptr<Window> keeping;
    std::unique_ptr<Window> redrawing;
    try {
        keeping = OpenWindow(nullptr);
        redrawing = OpenWindow(nullptr);
    } catch (const std::exception& error) {
        ASSERT_FALSE(required) << error.what();
        GTEST_SKIP() << error.what();
    }
    // SDL_RENDER_DRIVER is only a request, so the renderer actually created is asked for its name;
    // another one would leave the OpenGL path untested.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(keeping->sdlRenderer(), &info);
    ASSERT_EQ(std::string(info.name), "opengl");
    ExpectKeptWindowMatchesWholeRedraws(*keeping, *redrawing);
}

}  // namespace
}  // namespace tarnwick::engine
