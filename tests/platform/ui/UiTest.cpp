// The UI toolkit through the gallery scene and small inline screens: layout against the screen,
// hit testing and press/release semantics, keyboard shortcuts and focus, and what actually gets
// drawn, and drags that take a held pointer from the buttons under it.

#include "platform/app/PlatformComponents.h"
#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/PngIo.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/text/FontStack.h"
#include "platform/text/TextLayoutCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutDirection.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextSystem.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"
#include "support/PixelDifference.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace tarnwick::engine {
namespace {

// Runs screens through whole frames and checks the outcome in rectangles, focus, label texts and
// captured pixels. A test loads the gallery or an inline XML screen, queues pointer or key events
// and runs a frame to have them handled. Many buttons report through an onClick string that writes
// into a text object, which the test then reads. Screen size, resource root, font families and
// layout direction outlive a single test: SetUp sets the first three again, while a test that
// turns the direction has to turn it back itself.
class UiTest : public testing::EngineFixture {
protected:
    // Runs before each test, so registering the same components again has to be harmless. They
    // must be registered before a scene that names them is built. The font families are paths
    // below the resource root, which is why the root is set here along with them.
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterPlatformComponents(ComponentRegistry::Instance());
        Resources::SetRoot(TARNWICK_BUILD_DATA);
        Screen::SetSize(1920, 1080);
        // What the game hands the engine from its languages.
        TextSystem::Instance().SetFontFamilies({LATIN, ARABIC});
    }

    static constexpr const char* LATIN = "fonts/NotoSans";
    static constexpr const char* ARABIC = "fonts/NotoSansArabicUI";
    // The cache is emptied after the base fixture has torn down, so what was read under one test's
    // resource root does not reach the next test. ANewFallbackFamilyDrawsAScriptTheOthersLack, for
    // one, points the root at a folder of its own.
    void TearDown() override {
        EngineFixture::TearDown();
        Resources::ClearCache();
    }

    GameObject& Find(const std::string& path) {
        GameObject* found = scenes().FindGameObject(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // The screen pixel at the centre of an object's rectangle.
    static Vector2 ScreenCenter(const GameObject& object) {
        return UiSystem::ScreenCenterOf(object);
    }
    // Press and Release only queue an event for pointer 0, the id the drag cases below use for the
    // mouse. The caller has to run a frame before looking at the result.
    void Press(Vector2 at) { Input::QueuePointer({PointerEvent::Kind::Down, at, 0}); }
    void Release(Vector2 at) { Input::QueuePointer({PointerEvent::Kind::Up, at, 0}); }
    // Press and release go into the same frame, so a tap that begins and ends between two frames
    // must still count as a click.
    void Tap(const GameObject& object) {
        const Vector2 at = ScreenCenter(object);
        Press(at);
        Release(at);
        RunFrames(1);
    }
    // Parses the XML, builds its roots in the staging scene and moves them to a scene named
    // "Inline", the name by which the drag test finds and unloads it. One frame has run by the
    // time this returns.
    void LoadInline(const std::string& xml) {
        const auto parsed = ObjectTemplate::Parse("inline.xml", xml, ObjectTemplate::Kind::Scene);
        Scene& scene = scenes().CreateScene("Inline");
        for (GameObject* root : parsed->Build(scenes().StagingScene())) {
            scenes().MoveGameObjectToScene(*root, scene);
        }
        RunFrames(1);
    }
    std::string StatusText() { return Find("GalleryCanvas/Status").GetComponent<Text>()->text(); }
};

TEST_F(UiTest, GalleryLaysOutAgainstTheScreenInEveryShape) {
    scenes().LoadScene("Gallery");
    RunFrames(1);
    const auto& canvas = dynamic_cast<const RectTransform&>(Find("GalleryCanvas").transform());
    struct Shape {
        int width, height;
        Vector2 canvasSize;
    };
    // Expand: the reference stays whole and the canvas grows along the longer relative side.
    for (const Shape shape : {Shape{1920, 1080, {1920, 1080}}, Shape{1440, 1080, {1920, 1440}},
                              Shape{2560, 1080, {2560, 1080}}, Shape{960, 540, {1920, 1080}}}) {
        // For 1440x1080 the scale is the smaller of 1440/1920 = 0.75 and 1080/1080 = 1, so the
        // canvas is 1440/0.75 = 1920 by 1080/0.75 = 1440. At 960x540 both ratios are 0.5 and the
        // canvas equals the reference.
        Screen::SetSize(shape.width, shape.height);
        UiSystem::Layout();
        EXPECT_NEAR(canvas.rect().width, shape.canvasSize.x, 0.01f)
            << shape.width << "x" << shape.height;
        EXPECT_NEAR(canvas.rect().height, shape.canvasSize.y, 0.01f)
            << shape.width << "x" << shape.height;
        // The chart panel stays anchored to the top-right corner, 40 units in.
        const auto corners =
            dynamic_cast<const RectTransform&>(Find("GalleryCanvas/Chart").transform())
                .WorldCorners();
        // Corner 2 is the top right, in canvas units rather than pixels, so the distance stays 40
        // at every scale. On the 1440x1080 screen it lies at 1880, 1400.
        EXPECT_NEAR(corners[2].x, shape.canvasSize.x - 40.0f, 0.01f);
        EXPECT_NEAR(corners[2].y, shape.canvasSize.y - 40.0f, 0.01f);
    }
}

TEST_F(UiTest, GridPlacesButtonsInRowsOfThree) {
    scenes().LoadScene("Gallery");
    RunFrames(1);
    const Vector2 one = ScreenCenter(Find("GalleryCanvas/Panel/Buttons/One"));
    const Vector2 two = ScreenCenter(Find("GalleryCanvas/Panel/Buttons/Two"));
    const Vector2 four = ScreenCenter(Find("GalleryCanvas/Panel/Buttons/Four"));
    EXPECT_NEAR(two.x - one.x, 324.0f, 0.01f) << "cell width plus spacing";
    EXPECT_NEAR(two.y, one.y, 0.01f);
    EXPECT_NEAR(four.x, one.x, 0.01f);
    // Screen y grows downwards, the opposite of canvas y, so the lower row has the larger value.
    EXPECT_NEAR(four.y - one.y, 120.0f, 0.01f) << "the second row sits below the first";
}

TEST_F(UiTest, EnglishParagraphWrapsAtWords) {
    scenes().LoadScene("Gallery");
    RunFrames(1);
    Text& text = *Find("GalleryCanvas/Panel/English").GetComponent<Text>();
    text.ForceLayout();
    const auto& lines = text.layout().lines;
    ASSERT_EQ(lines.size(), 3u);
    // The index counts characters while substr counts bytes. The two agree only as long as the
    // text before the line holds no multi-byte character.
    EXPECT_EQ(text.text().substr(lines[1].firstCharacterIndex, 5), "weigh");
    EXPECT_EQ(text.text().substr(lines[2].firstCharacterIndex, 4), "will");

    // The cached layout follows every change that matters.
    text.SetText("Short.");
    text.ForceLayout();
    EXPECT_EQ(text.layout().lines.size(), 1u);
    // Forty letters without a space leave no word boundary to wrap at, so more than one line means
    // the word itself was broken. The size is a plain field with no setter to announce the change,
    // so ForceLayout has to notice it by itself.
    text.SetText(std::string(40, 'w'));
    text.fontSize = 200.0f;
    text.ForceLayout();
    EXPECT_GT(text.layout().lines.size(), 1u) << "a bigger size wraps the long word";
    EXPECT_FLOAT_EQ(text.layout().fontSize, 200.0f);
}

// The font families of the glyphs of a text's single line.
std::set<std::string> GlyphFamilies(const Text& text, const std::string& firstFamily) {
    // A glyph stores its font as an index into the stack it was laid out with. The stack must
    // therefore be looked up with the text's own bold flag and the same first family; with another
    // order the index would name a different font.
    const FontStack& fonts =
        TextSystem::Instance().Layouts(text.bold, firstFamily)->engine().fonts();
    std::set<std::string> families;
    EXPECT_EQ(text.layout().lines.size(), 1u) << text.text();
    for (const auto& line : text.layout().lines) {
        EXPECT_FALSE(line.glyphs.empty()) << text.text();
        for (const PositionedGlyph& glyph : line.glyphs) {
            families.insert(fonts.font(glyph.font).familyName());
        }
    }
    return families;
}

TEST_F(UiTest, TheTextsFontFamilyComesFirstThenTheFallbackFamiliesInOrder) {
    scenes().LoadScene("Gallery");
    RunFrames(1);
    Text& text = *Find("GalleryCanvas/Panel/English").GetComponent<Text>();
    // Both fonts draw digits; only the Latin one draws Latin letters, whatever comes first.
    const struct {
        const char* text;
        const char* family;
        const char* drawnBy;
    } cases[] = {{"2021", "", "Noto Sans"},
                 {"2021", LATIN, "Noto Sans"},
                 {"2021", ARABIC, "Noto Sans Arabic UI"},
                 {"Day", ARABIC, "Noto Sans"},
                 {"2021", "fonts/NoSuchFamily", "Noto Sans"}};
    // One text object goes through all the cases. The first three differ only in the family, so a
    // layout kept from the case before would show up as a wrong font. "Day" falls past the Arabic
    // font, which lacks the letters, to the Latin one, and a family that cannot be found leaves
    // the fallback order in charge.
    for (const auto& c : cases) {
        text.SetText(c.text);
        text.fontFamily = c.family;
        text.ForceLayout();
        // Whole sets are compared, so a single glyph taken from another font fails the case.
        EXPECT_EQ(GlyphFamilies(text, c.family), std::set<std::string>{c.drawnBy})
            << c.text << " first in " << c.family;
    }
}

// A script neither of the game's fonts has is drawn once a family that has it is handed over:
// data, not code. The fallback families are replaced while a field keeps its layout.
TEST_F(UiTest, ANewFallbackFamilyDrawsAScriptTheOthersLack) {
    // The process id keeps test processes that run at the same time apart. Clearing the folder
    // first matters when an earlier run left one of the same name, because create_symlink fails on
    // a name that exists.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("tarnwick-ui-fonts-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "fonts");
    // The links show how a family path maps to a file: "fonts/NotoSansHebrew" is the path below
    // the root without "-Regular.ttf". There is no Arabic font in this folder.
    for (const char* file : {"NotoSans-Regular.ttf", "NotoSansHebrew-Regular.ttf"}) {
        std::filesystem::create_symlink(std::filesystem::path(TARNWICK_SYSTEM_FONT_DIR) / file,
                                        folder / "fonts" / file);
    }
    Resources::SetRoot(folder);
    GameObject& canvas = scenes().CreateGameObject("Canvas");
    canvas.ReplaceTransform<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& label = canvas.CreateChild("Label");
    label.ReplaceTransform<RectTransform>().SetSize({600.0f, 100.0f});
    Text& text = label.AddComponent<Text>();
    text.SetText("שלום");

    // Replaces the families from SetUp, which include the Arabic one that this root does not hold.
    TextSystem::Instance().SetFontFamilies({LATIN});
    text.ForceLayout();
    EXPECT_EQ(GlyphFamilies(text, ""), std::set<std::string>{"Noto Sans"}) << "no glyph: .notdef";

    // Neither the string nor a field of the text changes between the two ForceLayout calls. The
    // new family list alone has to make the earlier layout out of date.
    TextSystem::Instance().SetFontFamilies({LATIN, "fonts/NotoSansHebrew"});
    text.ForceLayout();
    EXPECT_EQ(GlyphFamilies(text, ""), std::set<std::string>{"Noto Sans Hebrew"});
    // The family is now both the text's first choice and one of the fallbacks, and naming it twice
    // must not disturb the lookup.
    text.fontFamily = "fonts/NotoSansHebrew";
    text.ForceLayout();
    EXPECT_EQ(GlyphFamilies(text, text.fontFamily), std::set<std::string>{"Noto Sans Hebrew"});
    std::filesystem::remove_all(folder);
}

TEST_F(UiTest, TapsClickButtonsThroughHitTesting) {
    scenes().LoadScene("Gallery");
    RunFrames(1);
    Tap(Find("GalleryCanvas/Panel/Buttons/Two"));
    EXPECT_EQ(StatusText(), "Clicked: two");
    // The status still reads "two" from the tap before, so a click on Five would be seen as a
    // change.
    Tap(Find("GalleryCanvas/Panel/Buttons/Five"));
    EXPECT_EQ(StatusText(), "Clicked: two") << "a disabled button takes no clicks";
    Input::QueueKey(NavigationKey::Back);
    RunFrames(1);
    EXPECT_EQ(StatusText(), "Back pressed") << "Escape reaches the Back shortcut";
}

TEST_F(UiTest, PressOnOneButtonAndReleaseOnAnotherClicksNothing) {
    scenes().LoadScene("Gallery");
    RunFrames(1);
    // A click needs the press and the release on the same button. Selection needs only the press,
    // which is why the status keeps its opening text while One ends up selected.
    Press(ScreenCenter(Find("GalleryCanvas/Panel/Buttons/One")));
    Release(ScreenCenter(Find("GalleryCanvas/Panel/Buttons/Two")));
    RunFrames(1);
    EXPECT_EQ(StatusText(), "Tap a button");
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(),
              &Find("GalleryCanvas/Panel/Buttons/One"))
        << "the press selected the first button";
}

// Scaled pictures, sliced, tinted, half transparent and reaching past the screen's edge.
constexpr const char* SCALED = R"xml(<scene>
  <object name="Canvas">
    <RectTransform/><Canvas/><CanvasScaler referenceResolution="1920,1080"/>
    <object name="Panel"><RectTransform anchoredPosition="-300,0" size="777,513"/><Image sprite="sprites/ui/panel" type="Sliced" color="#ffffffc0"/></object>
    <object name="Icon"><RectTransform anchoredPosition="400,100" size="61,61"/><Image sprite="sprites/ui/icon_gear" color="#80c0ff"/></object>
    <object name="Edge"><RectTransform anchoredPosition="900,0" size="300,300"/><Image sprite="sprites/ui/logo"/></object>
  </object>
</scene>)xml";

// The pictures' own pixels are let go of once uploaded: the stretched copies come from the
// renderer's textures, and a picture read again decodes the same pixels.
TEST_F(UiTest, ScaledPicturesDrawTheSamePixelsFromTheirStretchedCopies) {
    // Frame one draws the pictures stretched on the fly and frame two draws them from copies
    // stretched beforehand. The order of the captures matters, because the copy count is 0 only
    // straight after the first.
    LoadInline(SCALED);
    const auto stretchedAsDrawn = app->CaptureFrame();
    EXPECT_EQ(app->renderer().stretchedCopyCount(), 0u) << "pictures just uploaded are not kept";
    for (const char* path : {"Canvas/Panel", "Canvas/Icon", "Canvas/Edge"}) {
        const auto& texture = Find(path).GetComponent<Image>()->sprite()->texture;
        EXPECT_FALSE(texture->isDecoded()) << path << " keeps its pixels beside the renderer's";
    }
    const auto fromCopies = app->CaptureFrame();
    EXPECT_GE(app->renderer().stretchedCopyCount(), 2u) << "the panel's slices and the icon";
    EXPECT_TRUE(stretchedAsDrawn->pixels() == fromCopies->pixels());
    const auto& logo = Find("Canvas/Edge").GetComponent<Image>()->sprite()->texture;
    // The texture had let go of its pixels, so asking for them decodes the file again. The result
    // is held against a separate load of the 1x picture, the one that fits this screen size.
    EXPECT_TRUE(
        logo->pixels() ==
        LoadPngTexture(std::string(TARNWICK_BUILD_DATA) + "/sprites/ui/logo@1x.png")->pixels());
    Find("Canvas/Icon").SetActive(false);
    // This frame does not draw the icon, so its copy is gone when the count is taken as the
    // baseline.
    app->CaptureFrame();
    const std::size_t withoutIcon = app->renderer().stretchedCopyCount();
    Find("Canvas/Icon").SetActive(true);
    // Offscreen the icon's texture went with the frame that did not draw it: made again from
    // the file, it draws the same pixels, and its copy is stretched again from the next frame.
    EXPECT_TRUE(app->CaptureFrame()->pixels() == fromCopies->pixels());
    // A second capture is needed: the one above only brings the icon's texture back, and its
    // stretched copy is there from this frame on. Counting one capture earlier would still give
    // the baseline.
    app->CaptureFrame();
    EXPECT_EQ(app->renderer().stretchedCopyCount(), withoutIcon + 1)
        << "a copy is dropped after a frame that does not draw it";
}

// A card under a full-screen opaque backdrop, and a card over it.
constexpr const char* BACKDROP = R"xml(<scene>
  <object name="Canvas">
    <RectTransform/><Canvas/><CanvasScaler referenceResolution="1920,1080"/>
    <object name="Hidden"><RectTransform size="400,300"/><Image color="#c03030"/></object>
    <object name="Backdrop"><RectTransform anchorMin="0,0" anchorMax="1,1" size="0,0"/><Image sprite="sprites/ui/white" color="#5fbfcc"/></object>
    <object name="Shown"><RectTransform anchoredPosition="200,0" size="300,200"/><Image sprite="sprites/ui/panel" type="Sliced"/></object>
  </object>
</scene>)xml";

TEST_F(UiTest, WhatAnOpaqueFullScreenPictureHidesIsNotDrawn) {
    LoadInline(BACKDROP);
    const auto withHidden = app->CaptureFrame();
    // The count belongs to the last captured frame, so it is read before the next capture replaces
    // it.
    const std::size_t triangles = app->renderer().lastTriangleCount();
    Find("Canvas/Hidden").SetActive(false);
    const auto withoutHidden = app->CaptureFrame();
    EXPECT_EQ(app->renderer().lastTriangleCount(), triangles) << "the hidden card was skipped";
    EXPECT_TRUE(withHidden->pixels() == withoutHidden->pixels());
    Find("Canvas/Hidden").SetActive(true);
    // Alpha drops from full to 0xf0, which is enough to end the skipping. The card behind is one
    // plain quad, hence exactly two triangles more, while the backdrop and the sliced panel cost
    // what they did before.
    Find("Canvas/Backdrop")
        .GetComponent<Image>()
        ->SetColor(Color::FromBytes(0x5f, 0xbf, 0xcc, 0xf0));
    app->CaptureFrame();
    EXPECT_EQ(app->renderer().lastTriangleCount(), triangles + 2)
        << "a backdrop that lets light through hides nothing";
}

// An onClick names an object path, a component, a method and its argument, so each click leaves
// the button's name in Result. Measured from the centre, Under spans -200 to 200 with Over on its
// middle from -100 to 100, and Top spans 200 to 400. A press at -150 therefore meets Under alone.
constexpr const char* OVERLAP = R"xml(<scene>
  <object name="Events"><EventSystem/></object>
  <object name="Low">
    <RectTransform/><Canvas sortingOrder="0"/><CanvasScaler/>
    <object name="Under"><RectTransform size="400,400"/><Image/><Button onClick="/Result:Text.SetText(under)"/></object>
    <object name="Over"><RectTransform size="200,200"/><Image/><Button onClick="/Result:Text.SetText(over)"/></object>
  </object>
  <object name="High">
    <RectTransform/><Canvas sortingOrder="5"/><CanvasScaler/>
    <object name="Top"><RectTransform anchoredPosition="300,0" size="200,200"/><Image/><Button onClick="/Result:Text.SetText(top)"/></object>
  </object>
  <object name="Result"><RectTransform/><Text/></object>
</scene>)xml";

TEST_F(UiTest, OverlappedButtonsGiveTheTapToTheTopOne) {
    LoadInline(OVERLAP);
    const Text& result = *Find("Result").GetComponent<Text>();
    Tap(Find("Low/Over"));
    EXPECT_EQ(result.text(), "over") << "the later sibling draws above the earlier one";
    Tap(Find("High/Top"));
    EXPECT_EQ(result.text(), "top");
    // A spot covered only by the lower canvas's big button.
    Press(ScreenCenter(Find("Low/Under")) + Vector2{-150, 0});
    Release(ScreenCenter(Find("Low/Under")) + Vector2{-150, 0});
    RunFrames(1);
    EXPECT_EQ(result.text(), "under");
}

// Each button answers to two keys, one for its side and one letter. Veil, 400 wide around the same
// centre, covers the 200 wide Second completely and leaves First free.
constexpr const char* SHORTCUTS = R"xml(<scene>
  <object name="Events"><EventSystem/></object>
  <object name="Canvas">
    <RectTransform/><Canvas/><CanvasScaler/>
    <object name="First"><RectTransform anchoredPosition="-300,0" size="200,200"/><Image/><Button shortcut="Left" alternateShortcut="A" onClick="/Result:Text.SetText(first)"/></object>
    <object name="Second"><RectTransform anchoredPosition="300,0" size="200,200"/><Image/><Button shortcut="Right" alternateShortcut="B" onClick="/Result:Text.SetText(second)"/></object>
    <object name="Veil" active="false"><RectTransform anchoredPosition="300,0" size="400,400"/><Image/></object>
  </object>
  <object name="Result"><RectTransform/><Text/></object>
</scene>)xml";

TEST_F(UiTest, KeysClickTheButtonsTheyAreShortcutsOfUnlessSomethingCoversThem) {
    LoadInline(SHORTCUTS);
    const Text& result = *Find("Result").GetComponent<Text>();
    struct Case {
        NavigationKey key;
        const char* clicked;
    };
    for (const Case& c : {Case{NavigationKey::Left, "first"}, Case{NavigationKey::B, "second"},
                          Case{NavigationKey::A, "first"}, Case{NavigationKey::Right, "second"}}) {
        // Cleared before each key, so that a key which clicks nothing cannot pass on the text left
        // by the one before.
        Find("Result").GetComponent<Text>()->SetText("");
        Input::QueueKey(c.key);
        RunFrames(1);
        EXPECT_EQ(result.text(), c.clicked);
    }
    Find("Result").GetComponent<Text>()->SetText("");
    Input::QueueKey(NavigationKey::Digit1);
    RunFrames(1);
    EXPECT_EQ(result.text(), "") << "no button takes that key";
    // Veil has an image but no button. It takes no click itself and still blocks Second, as it
    // would for a pointer.
    Find("Canvas/Veil").SetActive(true);
    Input::QueueKey(NavigationKey::Right);
    RunFrames(1);
    EXPECT_EQ(result.text(), "") << "a layer over the button keeps the key from it, as a tap";
}

// The arrow keys pick the button drawn on their side of the screen, the layout read either way;
// the letters keep naming the options as authored (A the first, B the second).
TEST_F(UiTest, ArrowKeysPickTheButtonOnTheirSideOfTheScreenInEitherDirection) {
    LoadInline(SHORTCUTS);
    Text& result = *Find("Result").GetComponent<Text>();
    struct Case {
        bool rightToLeft;
        NavigationKey key;
        bool leftHalf;  // where the clicked button is drawn
        const char* clicked;
    };
    for (const Case& c : {Case{false, NavigationKey::Left, true, "first"},
                          Case{false, NavigationKey::Right, false, "second"},
                          Case{true, NavigationKey::Left, true, "second"},
                          Case{true, NavigationKey::Right, false, "first"},
                          Case{true, NavigationKey::A, false, "first"}}) {
        // Authored at -300 and 300, First and Second are drawn at x = 660 and 1260. Mirrored they
        // trade places, so Left has to click Second although its own shortcut is Right. The
        // direction changes just before the frame that handles the key, so the key must already be
        // read in the new direction.
        LayoutDirection::SetRightToLeft(c.rightToLeft);
        result.SetText("");
        Input::QueueKey(c.key);
        RunFrames(1);
        EXPECT_EQ(result.text(), c.clicked) << "right to left: " << c.rightToLeft;
        const std::string name = std::string(c.clicked) == "first" ? "First" : "Second";
        // 960 is the middle of the 1920 wide screen. This confirms that the buttons really moved
        // and not just the meaning of the keys.
        EXPECT_EQ(ScreenCenter(Find("Canvas/" + name)).x < 960.0f, c.leftHalf);
    }
    // SetUp does not reset the direction. The checks above are EXPECTs, which do not leave the
    // test, so this line is reached even after one has failed.
    LayoutDirection::SetRightToLeft(false);
}

// Dim fills the screen above Below and puts it out of reach while the dialog is shown. Label
// covers the whole of Main, so Main can only take the focus if a child lying over its own button
// does not count as something covering it.
constexpr const char* DIALOG_FOCUS = R"xml(<scene>
  <object name="Events"><EventSystem/></object>
  <object name="Canvas">
    <RectTransform/><Canvas/><CanvasScaler/>
    <object name="Below"><RectTransform anchoredPosition="-600,0" size="200,120"/><Image/><Button/></object>
    <object name="Dialog" active="false">
      <RectTransform anchorMin="0,0" anchorMax="1,1" size="0,0"/>
      <object name="Dim"><RectTransform anchorMin="0,0" anchorMax="1,1" size="0,0"/><Image color="#00000080"/></object>
      <object name="Secondary"><RectTransform anchoredPosition="-200,0" size="300,120"/><Image/><Button/></object>
      <object name="Main"><RectTransform anchoredPosition="200,0" size="300,120"/><Image/><Button focusOnEnable="true"/>
        <object name="Label"><RectTransform anchorMin="0,0" anchorMax="1,1" size="0,0"/><Image color="#ff0000"/></object>
      </object>
    </object>
  </object>
</scene>)xml";

// The quads of the focus ring's coloured band in the frame's draw lists, as the bounds they cover
// in canvas units; none when no ring is drawn.
std::optional<Rect> FocusRingBounds() {
    const Color band = EventSystem::current()->focusRingColor;
    std::optional<Rect> bounds;
    for (const DrawList& list : UiSystem::BuildDrawLists()) {
        for (const DrawList::Batch& batch : list.batches()) {
            for (const UiVertex& vertex : batch.vertices) {
                // The band is recognised by being untextured and having exactly the ring's colour.
                // A scene that draws another untextured shape in that colour would stretch the
                // bounds and mislead the caller.
                if (batch.texture || vertex.color != band) {
                    continue;
                }
                // The first matching vertex serves as both corners, so the bounds grow from that
                // vertex and not from the origin.
                const Vector2 low = bounds ? bounds->min() : vertex.position;
                const Vector2 high = bounds ? bounds->max() : vertex.position;
                const Vector2 min{std::min(low.x, vertex.position.x),
                                  std::min(low.y, vertex.position.y)};
                const Vector2 max{std::max(high.x, vertex.position.x),
                                  std::max(high.y, vertex.position.y)};
                bounds = Rect{min.x, min.y, max.x - min.x, max.y - min.y};
            }
        }
    }
    return bounds;
}

TEST_F(UiTest, ADialogsMainButtonTakesTheFocusWhenShownAndWearsTheRing) {
    LoadInline(DIALOG_FOCUS);
    auto focused = [] {
        const Button* button = EventSystem::current()->focusedButton();
        return button != nullptr ? button->gameObject().name() : std::string("none");
    };
    // Gives Below the focus first, so that the dialog has to take it away from another button.
    Input::QueueKey(NavigationKey::Next);
    RunFrames(1);
    ASSERT_EQ(focused(), "Below");
    const std::optional<Rect> belowRing = FocusRingBounds();
    ASSERT_TRUE(belowRing.has_value()) << "the focused button wears a ring";

    // Opened twice, because focusOnEnable has to work each time the button is enabled. The first
    // opening takes the focus from Below and the second starts with no focus at all.
    for (int opening = 0; opening < 2; ++opening) {
        Find("Canvas/Dialog").SetActive(true);
        RunFrames(1);
        EXPECT_EQ(focused(), "Main") << "opening " << opening;
        const std::optional<Rect> ring = FocusRingBounds();
        ASSERT_TRUE(ring.has_value());
        // The button spans 1010..1310 x 480..600; the band lies 6..12 units outside it.
        EXPECT_NEAR(ring->x, 1010.0f - 12.0f, 0.5f);
        EXPECT_NEAR(ring->width, 300.0f + 24.0f, 0.5f);
        EXPECT_NEAR(ring->y, 480.0f - 12.0f, 0.5f);
        EXPECT_NEAR(ring->height, 120.0f + 24.0f, 0.5f);
        Input::QueueKey(NavigationKey::Previous);
        RunFrames(1);
        EXPECT_EQ(focused(), "Secondary") << "the buttons below the dim are out of reach";

        // Hiding the dialog leaves no focus behind; it does not go back to Below, which held it
        // before.
        Find("Canvas/Dialog").SetActive(false);
        RunFrames(1);
        EXPECT_EQ(focused(), "none") << "the focus leaves with the dialog";
        EXPECT_FALSE(FocusRingBounds().has_value());
    }
}

// Catcher fills the screen behind the others and is left out of the Tab walk by tabStop. Second
// also answers to Submit, which lets the test tell a press on the focused button from the
// shortcut. Veil spans 200 to 600 from the centre and covers Third, at 300 to 500, but not Second,
// which ends at 100.
constexpr const char* FOCUS = R"xml(<scene>
  <object name="Events"><EventSystem/></object>
  <object name="Canvas">
    <RectTransform/><Canvas/><CanvasScaler/>
    <object name="Catcher"><RectTransform anchorMin="0,0" anchorMax="1,1" size="0,0"/><Image/><Button tabStop="false" onClick="/Result:Text.SetText(catcher)"/></object>
    <object name="First"><RectTransform anchoredPosition="-400,0" size="200,200"/><Image/><Button onClick="/Result:Text.SetText(first)"/></object>
    <object name="Second"><RectTransform anchoredPosition="0,0" size="200,200"/><Image/><Button shortcut="Submit" onClick="/Result:Text.SetText(second)"/></object>
    <object name="Off" active="false"><RectTransform anchoredPosition="200,300" size="200,200"/><Image/><Button onClick="/Result:Text.SetText(off)"/></object>
    <object name="Third"><RectTransform anchoredPosition="400,0" size="200,200"/><Image/><Button onClick="/Result:Text.SetText(third)"/></object>
    <object name="Veil" active="false"><RectTransform anchoredPosition="400,0" size="400,400"/><Image/></object>
  </object>
  <object name="Result"><RectTransform/><Text/></object>
</scene>)xml";

TEST_F(UiTest, TabWalksTheReachableButtonsAndReturnPressesTheFocusedOne) {
    LoadInline(FOCUS);
    Text& result = *Find("Result").GetComponent<Text>();
    // Clears the result, queues all the keys for a single frame and returns the name of the button
    // that was clicked, or an empty text if there was none. Several keys in one call must be
    // handled in their order within that frame.
    auto press = [&](std::initializer_list<NavigationKey> keys) {
        result.SetText("");
        for (const NavigationKey key : keys) {
            Input::QueueKey(key);
        }
        RunFrames(1);
        return result.text();
    };
    auto focused = [] {
        const Button* button = EventSystem::current()->focusedButton();
        return button != nullptr ? button->gameObject().name() : std::string("none");
    };
    EXPECT_EQ(press({NavigationKey::Submit}), "second") << "without a focus Return is Submit";
    struct Step {
        NavigationKey key;
        const char* focus;
    };
    // The layer that only catches taps and the inactive button are skipped; the walk wraps.
    for (const Step& step :
         {Step{NavigationKey::Next, "First"}, Step{NavigationKey::Next, "Second"},
          Step{NavigationKey::Next, "Third"}, Step{NavigationKey::Next, "First"},
          Step{NavigationKey::Previous, "Third"}}) {
        press({step.key});
        EXPECT_EQ(focused(), step.focus);
    }
    EXPECT_EQ(Find("Canvas/Third").GetComponent<Button>()->state(), Button::State::Highlighted);
    // The focus goes before the shortcut: Third is pressed although Submit belongs to Second.
    EXPECT_EQ(press({NavigationKey::Submit}), "third");
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), &Find("Canvas/Third"));

    Find("Canvas/Veil").SetActive(true);
    // The covered button loses the focus within the same frame, and the key is not lost but goes
    // on to Second's shortcut.
    EXPECT_EQ(press({NavigationKey::Submit}), "second")
        << "a focused button that something now covers is not pressed";
    EXPECT_EQ(focused(), "none");
    EXPECT_EQ(Find("Canvas/Third").GetComponent<Button>()->state(), Button::State::Normal);

    // With no focus the walk begins at First, so two steps end on Second.
    press({NavigationKey::Next, NavigationKey::Next});
    EXPECT_EQ(focused(), "Second") << "the covered button is not a stop";
    Tap(Find("Canvas/First"));
    EXPECT_EQ(focused(), "none") << "a tap drops the keyboard focus";
    // First has just been tapped and Submit still reaches Second's shortcut. Pressing a button
    // with the pointer does not make it the one that Return presses.
    EXPECT_EQ(press({NavigationKey::Submit}), "second");
}

TEST_F(UiTest, DisabledCanvasReceivesNoHitsAndDrawsNothing) {
    LoadInline(OVERLAP);
    Find("High").GetComponent<Canvas>()->SetEnabled(false);
    // The rectangle can still be asked for while the canvas is disabled. The point lies 300 right
    // of the centre and Low's widest button ends at 200, so nothing else could answer there and
    // the result has to be null.
    const Vector2 topCenter = ScreenCenter(Find("High/Top"));
    EXPECT_EQ(EventSystem::ButtonAt(topCenter), nullptr);
    for (const auto& layer : UiSystem::Layers()) {
        EXPECT_NE(layer.canvas, Find("High").GetComponent<Canvas>());
    }
}

// Glyph pages are kept as coverage and in the renderer: their textures let go of their pixels
// once uploaded and make them again from the coverage when new glyphs are added, so the first
// text is drawn the same after the page took in the second one.
TEST_F(UiTest, GlyphPagesAreUploadedFromTheirCoverageAndNotKeptTwice) {
    GameObject& canvas = scenes().CreateGameObject("Canvas");
    canvas.ReplaceTransform<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& label = canvas.CreateChild("Label");
    label.ReplaceTransform<RectTransform>().SetSize({900.0f, 200.0f});
    Text& text = label.AddComponent<Text>();
    text.SetText("Day 12");
    RunFrames(1);
    const auto first = app->CaptureFrame();
    // Page 0 is held across both texts, so the second check asks the same texture whether it let
    // go of its pixels again after taking in new glyphs.
    const auto& page = TextSystem::Instance().PageTexture(0);
    EXPECT_FALSE(page->isDecoded()) << "the page keeps its pixels beside the renderer's";

    text.SetText("Quarantine 345?");
    RunFrames(1);
    const auto second = app->CaptureFrame();
    EXPECT_FALSE(page->isDecoded());
    // The two texts must draw differently. Without this, the last comparison would also hold for
    // frames that show no text at all.
    EXPECT_NE(testing::FirstPixelDifference(*first, *second), "");
    text.SetText("Day 12");
    RunFrames(1);
    EXPECT_EQ(testing::FirstPixelDifference(*first, *app->CaptureFrame()), "");
}

TEST_F(UiTest, GalleryDrawsItsPictures) {
    scenes().LoadScene("Gallery");
    RunFrames(1);
    const auto frame = app->CaptureFrame();
    ASSERT_EQ(frame->width(), 1920);
    // Every seventh pixel in both directions is enough to tell a drawn screen from an empty one.
    // Red, green and blue are packed into one number and alpha is left out, so the set counts
    // visible colours only.
    std::set<std::uint32_t> colours;
    for (int y = 0; y < frame->height(); y += 7) {
        for (int x = 0; x < frame->width(); x += 7) {
            const auto pixel = frame->PixelAt(x, y);
            colours.insert((pixel[0] << 16U) | (pixel[1] << 8U) | pixel[2]);
        }
    }
    EXPECT_GT(colours.size(), 50u) << "not a blank screen";
    const Vector2 swatch = ScreenCenter(Find("GalleryCanvas/Icons/Swatch"));
    const auto pixel = frame->PixelAt(static_cast<int>(swatch.x), static_cast<int>(swatch.y));
    EXPECT_EQ(pixel, (Rgba8{0x00, 0xa6, 0xa6, 0xff})) << "the raw image's colour";
    // Kept for people to look at.
    std::filesystem::create_directories(TARNWICK_SCREENSHOTS);
    EXPECT_TRUE(SavePngTexture(*frame, TARNWICK_SCREENSHOTS "/gallery.png"));
}

// A strip across the screen: a box at its left end that is turned, a fill anchored left and
// scaled about its left edge, a Start-aligned number, a Filled bar and a panel whose children
// keep left to right.
constexpr const char* MIRRORED = R"xml(<scene>
  <object name="Canvas">
    <RectTransform/><Canvas/><CanvasScaler/>
    <object name="Strip">
      <RectTransform anchorMin="0,0.5" anchorMax="1,0.5" size="0,200"/>
      <object name="Box"><RectTransform anchorMin="0,0.5" anchorMax="0,0.5" pivot="0,0.5" anchoredPosition="100,0" size="200,100" localEulerAngles="0,0,30"/><Image/></object>
      <object name="Fill"><RectTransform anchorMin="0,0" anchorMax="1,1" pivot="0,0.5" size="0,0" localScale="0.25,1,1"/></object>
      <object name="Number"><RectTransform anchorMin="0,0" anchorMax="1,1" size="0,0"/><Text text="-30" alignment="Start"/></object>
      <object name="Bar"><RectTransform anchorMin="0,0" anchorMax="1,1" size="0,0"/><Image type="Filled" fillAmount="0.5"/></object>
      <object name="Chart">
        <RectTransform anchorMin="0,0.5" anchorMax="0,0.5" pivot="0,0.5" anchoredPosition="400,0" size="400,100" keepChildrenLeftToRight="true"/>
        <object name="Axis"><RectTransform anchorMin="0,0.5" anchorMax="0,0.5" pivot="0,0.5" size="40,40"/></object>
      </object>
    </object>
  </object>
</scene>)xml";

// The left and right screen edges of an object's rectangle.
std::pair<float, float> ScreenSpan(const GameObject& object) {
    // Lays out first, so the corners reflect changes made since the last frame. The canvas is as
    // wide as the 1920 pixel screen here, so its x values can be read as pixels.
    UiSystem::Layout();
    const auto corners = object.GetComponent<RectTransform>()->WorldCorners();
    float left = corners[0].x;
    float right = corners[0].x;
    // All four corners are searched because a turned rectangle, such as Box at 30 degrees, does
    // not have its outermost points at fixed corners.
    for (const Vector3& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
    }
    return {left, right};
}

TEST_F(UiTest, ARightToLeftLayoutMirrorsPlacementTurnsFillsAndAlignmentAndSwitchesBack) {
    LoadInline(MIRRORED);
    const auto box = ScreenSpan(Find("Canvas/Strip/Box"));
    const auto fill = ScreenSpan(Find("Canvas/Strip/Fill"));
    const auto axis = ScreenSpan(Find("Canvas/Strip/Chart/Axis"));
    const Vector3 turned = Find("Canvas/Strip/Box").transform().rotation().EulerAngles();
    // The starting point that the mirrored values rely on: the full width of 1920 scaled by 0.25
    // about the left edge gives 0 to 480. If it does not hold, the test stops here.
    ASSERT_NEAR(fill.first, 0.0f, 0.5f);
    ASSERT_NEAR(fill.second, 480.0f, 0.5f);

    LayoutDirection::SetRightToLeft(true);
    RunFrames(1);
    const auto mirroredBox = ScreenSpan(Find("Canvas/Strip/Box"));
    // A mirror swaps the edges: the new left edge is 1920 minus the old right one, and the other
    // way round. For the turn below, 30 degrees becomes 360 - 30 = 330.
    EXPECT_NEAR(mirroredBox.first, 1920.0f - box.second, 0.5f);
    EXPECT_NEAR(mirroredBox.second, 1920.0f - box.first, 0.5f);
    EXPECT_NEAR(Find("Canvas/Strip/Box").transform().rotation().EulerAngles().z, 360.0f - turned.z,
                0.1f)
        << "a turn runs the other way in the mirror";
    const auto mirroredFill = ScreenSpan(Find("Canvas/Strip/Fill"));
    // 1920 - 480 = 1440. Had the pivot stayed on the left, the fill would still begin at 0.
    EXPECT_NEAR(mirroredFill.first, 1440.0f, 0.5f) << "scaled about the pivot, now on the right";
    EXPECT_NEAR(mirroredFill.second, 1920.0f, 0.5f);
    const Text& number = *Find("Canvas/Strip/Number").GetComponent<Text>();
    // ForceLayout is not const. The cast is allowed because the Text found above is not a const
    // object, only the reference to it is.
    const_cast<Text&>(number).ForceLayout();
    ASSERT_EQ(number.layout().lines.size(), 1u);
    EXPECT_NEAR(number.layout().lines[0].x + number.layout().lines[0].width, 1920.0f, 1.0f)
        << "Start is the right edge in a right-to-left layout, even for a number";
    const auto chart = ScreenSpan(Find("Canvas/Strip/Chart"));
    const auto mirroredAxis = ScreenSpan(Find("Canvas/Strip/Chart/Axis"));
    // Chart spans 400 to 800 as authored, so mirrored it starts at 1920 - 800 = 1120. Axis is then
    // compared by its distance from the panel's left edge, which keepChildrenLeftToRight must
    // leave as it was.
    EXPECT_NEAR(chart.first, 1920.0f - 800.0f, 0.5f) << "the panel itself moves";
    EXPECT_NEAR(mirroredAxis.first - chart.first, axis.first - 400.0f, 0.5f)
        << "its children keep their left-to-right places";

    // The Filled bar now grows from the right: its right half is drawn, its left half is not.
    const auto frame = app->CaptureFrame();
    // Row 540 runs through the middle of the strip. Box is white as well, but mirrored it reaches
    // only to about 1845, so 1900 and 20 show the bar alone, which is filled from 960 to 1920.
    const auto lit = [&](int x) { return frame->PixelAt(x, 540) == Rgba8{0xff, 0xff, 0xff, 0xff}; };
    EXPECT_TRUE(lit(1900));
    EXPECT_FALSE(lit(20));

    // Switching back has to give the authored places again. It also keeps the direction from
    // carrying over into later tests.
    LayoutDirection::SetRightToLeft(false);
    RunFrames(1);
    const auto restored = ScreenSpan(Find("Canvas/Strip/Box"));
    EXPECT_NEAR(restored.first, box.first, 0.5f);
    EXPECT_NEAR(restored.second, box.second, 0.5f);
    const_cast<Text&>(number).ForceLayout();
    EXPECT_NEAR(number.layout().lines[0].x, 0.0f, 1.0f);
}

// Counts the drags it is given, and where the last one stood.
class DragRecorder : public Component, public DragHandler {
public:
    // The two positions differ: pressPosition is where the pointer went down, and position is
    // where it stood when the movement became a drag.
    void OnBeginDrag(Vector2 pressPosition, Vector2 position) override {
        ++begun;
        pressedAt = pressPosition;
        at = position;
    }
    void OnDrag(Vector2 position) override { at = position; }
    void OnEndDrag(Vector2 position) override {
        ++ended;
        at = position;
    }
    int begun = 0;
    int ended = 0;
    Vector2 pressedAt{};
    Vector2 at{};
};

// The press lands on Option, which has no drag handler, so the drag has to find its way to the
// recorder on its parent Card. Option reaches 100 to each side of its centre, so a release at dx
// 90 is still on it: the click is withheld because of the drag and not because of where the
// pointer came up.
constexpr const char* DRAGGABLE = R"xml(<scene>
  <object name="Events"><EventSystem/></object>
  <object name="Canvas">
    <RectTransform/><Canvas/><CanvasScaler referenceResolution="1920,1080"/>
    <object name="Card"><RectTransform size="800,600"/><Image/><DragRecorder/>
      <object name="Option"><RectTransform size="200,100"/><Image/><Button onClick="/Result:Text.SetText(clicked)"/></object>
    </object>
  </object>
  <object name="Result"><RectTransform/><Text/></object>
</scene>)xml";

// One pointer action, `dx` pixels right of the option's centre.
struct PointerStep {
    PointerEvent::Kind kind;
    float dx;
    std::int64_t pointerId;
};

// The click and the drags are expected separately, because a case may produce neither: a mouse
// moved without a press gives no click and no drag.
struct DragCase {
    const char* name;
    std::vector<PointerStep> steps;
    bool clicked;
    int dragsBegun;
    int dragsEnded;
};

TEST_F(UiTest, APointerHeldAndMovedPastTheSlopDragsInsteadOfClicking) {
    // DRAGGABLE names this component, so it has to be registered before the first LoadInline.
    // RegisterOnce allows for the name being known already.
    ComponentRegistry::Instance().RegisterOnce<DragRecorder>("DragRecorder");
    using Kind = PointerEvent::Kind;
    // The slop is 12 pixels on this 1080-pixel screen.
    const std::vector<DragCase> cases = {
        {"a tap that shakes under the slop",
         {{Kind::Down, 0, 1}, {Kind::Move, 8, 1}, {Kind::Up, 8, 1}},
         true,
         0,
         0},
        {"a finger dragged off the option",
         {{Kind::Down, 0, 1}, {Kind::Move, 40, 1}, {Kind::Move, 90, 1}, {Kind::Up, 90, 1}},
         false,
         1,
         1},
        {"a mouse dragged and back onto the option",
         {{Kind::Down, 0, 0}, {Kind::Move, 60, 0}, {Kind::Move, 0, 0}, {Kind::Up, 0, 0}},
         false,
         1,
         1},
        {"a mouse moved without a press", {{Kind::Move, 0, 0}, {Kind::Move, 90, 0}}, false, 0, 0},
        {"a second finger moved while the first is held",
         {{Kind::Down, 0, 1},
          {Kind::Down, 0, 2},
          {Kind::Move, 90, 2},
          {Kind::Up, 90, 2},
          {Kind::Up, 0, 1}},
         true,
         0,
         0},
    };
    // A movement of 8 stays under the slop of 12 and still clicks, while 40 or 60 starts a drag,
    // and coming back to 0 does not undo it. In the last case finger 2 moves 90 while finger 1
    // stays put, so no drag starts and the release of finger 1 clicks.
    for (const DragCase& drag : cases) {
        LoadInline(DRAGGABLE);
        const Vector2 centre = ScreenCenter(Find("Canvas/Card/Option"));
        for (const PointerStep& step : drag.steps) {
            // Each step gets a frame of its own, so a press, a move and a release are handled one
            // after the other and not as one batch.
            Input::QueuePointer({step.kind, centre + Vector2{step.dx, 0.0f}, step.pointerId});
            RunFrames(1);
        }
        const auto& recorder = *Find("Canvas/Card").GetComponent<DragRecorder>();
        EXPECT_EQ(Find("Result").GetComponent<Text>()->text() == "clicked", drag.clicked)
            << drag.name;
        EXPECT_EQ(recorder.begun, drag.dragsBegun) << drag.name;
        EXPECT_EQ(recorder.ended, drag.dragsEnded) << drag.name;
        // The press position must be the centre, where the pointer went down, and not the point
        // where it passed the slop. The last position follows the final step, so for the mouse
        // that came back it is the centre again.
        if (drag.dragsBegun > 0) {
            EXPECT_EQ(recorder.pressedAt.x, centre.x) << drag.name;
            EXPECT_EQ(recorder.at.x, centre.x + drag.steps.back().dx) << drag.name;
        }
        // The scene goes before the next case loads another of the same name. Each case thus finds
        // a new recorder, with its counts at zero, and an empty Result.
        scenes().UnloadScene(*scenes().GetSceneByName("Inline"));
        RunFrames(1);
    }
}

TEST_F(UiTest, MovingTheCameraMovesThePictureAndTheHits) {
    LoadInline(OVERLAP);
    GameObject& view = scenes().CreateGameObject("View");
    view.AddComponent<Camera>();
    const Vector2 before = ScreenCenter(Find("High/Top"));
    // Only the camera moves; the button's own rectangle stays where it was authored. One unit is
    // one pixel here, so 100 units show up as 100 pixels.
    view.transform().SetPosition({100, 0, 0});
    const Vector2 after = ScreenCenter(Find("High/Top"));
    EXPECT_NEAR(after.x, before.x - 100.0f, 0.01f) << "the view moved right, the picture left";
    // Hit testing has to follow the camera in the same way as the drawing, so the point where the
    // button now appears must lead to it.
    EXPECT_EQ(EventSystem::ButtonAt(after)->gameObject().name(), "Top");
}

}  // namespace
}  // namespace tarnwick::engine
