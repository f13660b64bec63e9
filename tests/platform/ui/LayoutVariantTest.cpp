// The layout variant: chosen from the screen's shape with a margin either side of square, and
// applied live to a small screen whose rectangles have a portrait arrangement: the canvas is
// sized for the portrait reference, the given values replace the authored ones and the values
// left out stay, and turning back restores the authored placement.

#include "platform/app/PlatformComponents.h"
#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/ui/LayoutVariant.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace tarnwick::engine {
namespace {

// Checks how a screen size picks a layout variant, first as a bare choice and then on live
// objects. The two plain tests hand a size and the variant shown to ChooseFor. The fixture builds
// an inline scene on a 1920x1080 screen, and its test changes the screen size, runs a layout pass
// and reads the rectangles back. Screen size and variant are shared by the whole process, so
// TearDown puts both back for the tests that follow.
struct ScreenShape {
    int width;
    int height;
    LayoutVariant expected;
};

TEST(LayoutVariantChoice, PortraitWhenTheScreenIsTallerThanWide) {
    const ScreenShape shapes[] = {
        {390, 844, LayoutVariant::Portrait},    {1080, 2340, LayoutVariant::Portrait},
        {844, 390, LayoutVariant::Landscape},   {1920, 1080, LayoutVariant::Landscape},
        {1440, 1080, LayoutVariant::Landscape}, {2520, 1080, LayoutVariant::Landscape},
    };
    for (const ScreenShape& shape : shapes) {
        // Both shown variants are tried, because this far from square the result must not depend
        // on what was there before.
        for (LayoutVariant shown : {LayoutVariant::Landscape, LayoutVariant::Portrait}) {
            EXPECT_EQ(LayoutVariants::ChooseFor(shape.width, shape.height, shown), shape.expected)
                << shape.width << "x" << shape.height << " shown "
                << (shown == LayoutVariant::Portrait ? "portrait" : "landscape");
        }
    }
}

TEST(LayoutVariantChoice, ANearlySquareScreenKeepsTheVariantShown) {
    // These sizes are at most 4 percent off square, while the squarest one in the test above is
    // 1440x1080, a third wider than tall. The margin lies between the two and is not pinned closer
    // here.
    for (const auto& [width, height] : {std::pair{1000, 1000}, {1000, 1040}, {1040, 1000}}) {
        for (LayoutVariant shown : {LayoutVariant::Landscape, LayoutVariant::Portrait}) {
            EXPECT_EQ(LayoutVariants::ChooseFor(width, height, shown), shown)
                << width << "x" << height;
        }
    }
}

constexpr const char* TWO_WAYS = R"xml(<scene>
  <object name="Canvas">
    <RectTransform/><Canvas/>
    <CanvasScaler referenceResolution="1920,1080" portraitReferenceResolution="1080,1920"/>
    <object name="Chart">
      <RectTransform anchorMin="0,0" anchorMax="0.6,1" pivot="0,0" size="0,-180"/>
      <PortraitRect anchorMin="0,0.5" anchorMax="1,1"/>
    </object>
    <object name="Cards">
      <RectTransform anchorMin="0.6,0" anchorMax="1,1" anchoredPosition="0,-90" size="0,-180"/>
      <PortraitRect anchorMin="0,0" anchorMax="1,0.5" anchoredPosition="0,0" size="0,0"/>
    </object>
  </object>
</scene>)xml";

class LayoutVariantTest : public testing::EngineFixture {
protected:
    // The component types are registered before the scene that names them is built. The objects
    // are built in the staging scene, moved to their own, and go through a frame and a layout pass
    // before a test reads them.
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterPlatformComponents(ComponentRegistry::Instance());
        Screen::SetSize(1920, 1080);
        const auto parsed =
            ObjectTemplate::Parse("inline.xml", TWO_WAYS, ObjectTemplate::Kind::Scene);
        Scene& scene = scenes().CreateScene("Inline");
        for (GameObject* root : parsed->Build(scenes().StagingScene())) {
            scenes().MoveGameObjectToScene(*root, scene);
        }
        RunFrames(1);
        UiSystem::Layout();
    }
    void TearDown() override {
        Screen::SetSize(1920, 1080);
        LayoutVariants::Set(LayoutVariant::Landscape);
        EngineFixture::TearDown();
    }
    RectTransform& RectOf(const char* path) {
        return *dynamic_cast<RectTransform*>(&scenes().FindGameObject(path)->transform());
    }
    // The rectangle in canvas space: left, bottom, width, height.
    engine::Rect WorldRect(const char* path) {
        // Corner 0 is the bottom left and corner 2 the top right, which describes the whole
        // rectangle only while it is not rotated.
        const auto corners = RectOf(path).WorldCorners();
        return {corners[0].x, corners[0].y, corners[2].x - corners[0].x,
                corners[2].y - corners[0].y};
    }
};

TEST_F(LayoutVariantTest, TurningThePhoneRearrangesTheSameObjectsAndTurningBackRestoresThem) {
    // Chart takes 0.6 of 1920 = 1152 across and 1080 - 180 = 900 in height.
    EXPECT_EQ(WorldRect("Canvas/Chart"), (engine::Rect{0, 0, 1152, 900}));
    EXPECT_EQ(WorldRect("Canvas/Cards"), (engine::Rect{1152, 0, 768, 900}));

    Screen::SetSize(1080, 2340);
    UiSystem::Layout();
    EXPECT_EQ(LayoutVariants::Current(), LayoutVariant::Portrait);
    EXPECT_EQ(RectOf("Canvas").rect().size(), (Vector2{1080, 2340}))
        << "sized for the portrait reference, not shrunk from the landscape one";
    // The portrait anchors span the upper half, 1170 to 2340. The authored height of -180 still
    // applies, giving 1170 - 180 = 990, and the authored pivot at the bottom keeps the lower edge
    // at 1170.
    EXPECT_EQ(WorldRect("Canvas/Chart"), (engine::Rect{0, 1170, 1080, 990}))
        << "the chart keeps its authored pivot and size and takes the portrait anchors";
    EXPECT_EQ(WorldRect("Canvas/Cards"), (engine::Rect{0, 0, 1080, 1170}));

    Screen::SetSize(1920, 1080);
    UiSystem::Layout();
    EXPECT_EQ(LayoutVariants::Current(), LayoutVariant::Landscape);
    EXPECT_EQ(WorldRect("Canvas/Chart"), (engine::Rect{0, 0, 1152, 900}));
    EXPECT_EQ(WorldRect("Canvas/Cards"), (engine::Rect{1152, 0, 768, 900}));
    // Checks the stored value as well as the rectangle, since PortraitRect had replaced this
    // position with 0,0.
    EXPECT_EQ(RectOf("Canvas/Cards").anchoredPosition(), (Vector2{0, -90}));
}

}  // namespace
}  // namespace tarnwick::engine
