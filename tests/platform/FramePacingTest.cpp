// The real-time loop on a still screen: a frame in which nothing visible changed is not drawn,
// and after a run of such frames the loop slows down until something changes again; a change
// redraws only its part of the window, a resize the whole of it. The window is SDL's dummy
// display, drawn by the software renderer, so the real windowed path runs here.

#include "platform/app/Application.h"
#include "platform/app/IdlePacing.h"
#include "platform/app/PlatformComponents.h"
#include "platform/core/CaughtExceptions.h"
#include "platform/core/ChangeTracker.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/PixelArea.h"
#include "platform/render/Renderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/ui/Image.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tarnwick::engine {
namespace {

constexpr const char* STILL_SCREEN = R"xml(<scene>
  <object name="Canvas">
    <RectTransform/><Canvas/><CanvasScaler referenceResolution="1920,1080"/>
    <object name="Card"><RectTransform size="400,300"/><Image color="#3080c0"/></object>
  </object>
</scene>)xml";

class StillScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        CaughtExceptions::Clear();
        ApplicationOptions options;
        options.window.width = 640;
        options.window.height = 360;
        app = std::make_unique<Application>(options);
        RegisterPlatformComponents(ComponentRegistry::Instance());
        const auto parsed =
            ObjectTemplate::Parse("still.xml", STILL_SCREEN, ObjectTemplate::Kind::Scene);
        Scene& scene = app->sceneManager().CreateScene("Still");
        for (GameObject* root : parsed->Build(app->sceneManager().StagingScene())) {
            app->sceneManager().MoveGameObjectToScene(*root, scene);
        }
    }
    void TearDown() override {
        app.reset();
        SDL_setenv("SDL_VIDEODRIVER", "", 1);
        SDL_setenv("SDL_AUDIODRIVER", "", 1);
    }

    // Frames drawn while running `count` frames.
    std::uint64_t DrawnOver(int count) {
        const std::uint64_t before = app->renderer().framesDrawn();
        for (int i = 0; i < count; ++i) {
            app->RunOneFrame();
        }
        return app->renderer().framesDrawn() - before;
    }
    GameObject& Card() { return *app->sceneManager().FindGameObject("Canvas/Card"); }

    std::unique_ptr<Application> app;
};

TEST_F(StillScreenTest, IsDrawnOnceAndThenOnlyWhenSomethingOnItChanges) {
    ASSERT_FALSE(app->isHeadless());
    // The first frames draw the scene and whatever the window's opening exposes.
    EXPECT_GE(DrawnOver(5), 1u);
    EXPECT_EQ(DrawnOver(120), 0u) << "nothing moved, faded or appeared";

    Card().transform().SetLocalPosition({50.0f, 0.0f, 0.0f});
    EXPECT_EQ(DrawnOver(30), 1u) << "one move, one frame drawn";
    Card().GetComponent<Image>()->SetColor(Color::White());
    EXPECT_EQ(DrawnOver(30), 1u);
    Card().SetActive(false);
    EXPECT_EQ(DrawnOver(30), 1u);
    EXPECT_TRUE(CaughtExceptions::All().empty());
}

TEST_F(StillScreenTest, AChangeRedrawsItsPartAndAResizeTheWholeFrame) {
    DrawnOver(5);
    const PixelArea whole =
        PixelArea::Whole(app->renderer().outputWidth(), app->renderer().outputHeight());
    Card().transform().SetLocalPosition({50.0f, 0.0f, 0.0f});
    ASSERT_EQ(DrawnOver(2), 1u);
    EXPECT_FALSE(app->renderer().lastRedrawnArea().empty());
    EXPECT_NE(app->renderer().lastRedrawnArea(), whole) << "only where the card was and is";

    // SDL sends this when the window changes size, even back to the same one; the window's
    // surface is new then and holds nothing worth keeping.
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.data1 = app->renderer().outputWidth();
    resized.window.data2 = app->renderer().outputHeight();
    SDL_PushEvent(&resized);
    ASSERT_EQ(DrawnOver(2), 1u);
    EXPECT_EQ(app->renderer().lastRedrawnArea(), whole);
}

// Each step: frames noted with or without a change, then whether the loop waits between frames.
struct PacingCase {
    const char* what;
    std::vector<bool> changed;
    bool idle;
};

TEST(IdlePacingTest, WaitsBetweenFramesOnlyAfterARunOfQuietFrames) {
    const int quiet = IdlePacing::QUIET_FRAMES_BEFORE_IDLE;
    const std::vector<PacingCase> cases{
        {"a run one frame short", std::vector<bool>(quiet - 1, false), false},
        {"a full run", std::vector<bool>(quiet, false), true},
        {"a change ends the wait at once",
         [&] {
             std::vector<bool> steps(quiet, false);
             steps.push_back(true);
             return steps;
         }(),
         false},
        {"a change inside the run starts it again",
         [&] {
             std::vector<bool> steps(quiet - 1, false);
             steps.push_back(true);
             steps.insert(steps.end(), quiet - 1, false);
             return steps;
         }(),
         false},
    };
    const double displayFrame = 1.0 / 60.0;
    for (const PacingCase& c : cases) {
        IdlePacing pacing;
        std::uint64_t changes = 7;
        pacing.NoteFrame(changes, false);  // the first frame always counts as a change
        for (const bool changed : c.changed) {
            changes += changed ? 1 : 0;
            pacing.NoteFrame(changes, false);
        }
        EXPECT_EQ(pacing.isIdle(), c.idle) << c.what;
        EXPECT_DOUBLE_EQ(pacing.SecondsBetweenFrames(displayFrame),
                         c.idle ? IdlePacing::MAX_IDLE_WAIT_SECONDS : displayFrame)
            << c.what;
    }
}

TEST(IdlePacingTest, WorkLeftForTheNextFrameKeepsTheFullRate) {
    IdlePacing pacing;
    for (int i = 0; i < 3 * IdlePacing::QUIET_FRAMES_BEFORE_IDLE; ++i) {
        pacing.NoteFrame(1, true);  // a scene load queued, nothing on screen changed yet
    }
    EXPECT_FALSE(pacing.isIdle());
    pacing.NoteFrame(1, false);
    EXPECT_FALSE(pacing.isIdle()) << "the run of quiet frames starts when the work is done";
}

}  // namespace
}  // namespace tarnwick::engine
