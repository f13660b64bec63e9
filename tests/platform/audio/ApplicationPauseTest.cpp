// The application pauses while its window is away, driven by the SDL events a desktop or a phone
// sends: no frame runs, the clocks and the sound hold still, the lifecycle listeners hear it once,
// and everything goes on from where it was when the window comes back.

#include "platform/app/AppLifecycle.h"
#include "platform/app/Application.h"
#include "platform/app/PlatformComponents.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/audio/Mixer.h"
#include "platform/core/GameObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <vector>

namespace tarnwick::engine {
namespace {

using testing::Constant;
using testing::MakeClip;

// Feeds SDL events into the queue and runs the application frame by frame to see what stops and
// what resumes. A case pairs the event that takes the window away with the one that brings it
// back, and lists what the lifecycle listener should hear. The fixture keeps a looping clip
// playing and records the listener's calls, so frame count, game time and music position can be
// compared before, during and after the pause. Events take effect when the next frame is run, not
// when they are pushed. The last test repeats the check on an application that owns a window.
struct PauseCase {
    const char* name;
    SDL_Event away;
    SDL_Event back;
    std::vector<AppLifecycleEvent> heard;
};

// GoogleTest finds this overload by argument lookup and prints the case name in failures, instead
// of dumping the bytes of a struct it cannot print.
void PrintTo(const PauseCase& pauseCase, std::ostream* out) {
    *out << pauseCase.name;
}

// SDL puts window changes under one event type and tells them apart by a second, one-byte id,
// hence the cast.
SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    return event;
}

// For events that are fully described by their type, such as those for entering the background and
// coming back.
SDL_Event AppEvent(SDL_EventType type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

class ApplicationPauseTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterPlatformComponents(ComponentRegistry::Instance());
        // The callback captures this and the listener list is reached through static functions, so
        // the id is kept to remove it in TearDown. Left in place it would call into a destroyed
        // fixture.
        listener = AppLifecycle::AddListener(
            [this](AppLifecycleEvent lifecycleEvent) { heard.push_back(lifecycleEvent); });
        music = &scenes().CreateGameObject("Music").AddComponent<AudioSource>();
        // Playback starts with the explicit Play below, once the clip and the loop flag are set.
        music->playOnAwake = false;
        music->SetLoop(true);
        // The constant level is not zero, so silence during the pause has to come from the mixer.
        // The parameterised test moves 40 frames of 800 samples, 32000 in total, which stays far
        // from the loop point, so positions can be compared by plain addition.
        music->clip = MakeClip("theme", 48000 * 4, Constant(0.25f));
        music->Play();
    }
    void TearDown() override {
        AppLifecycle::RemoveListener(listener);
        EngineFixture::TearDown();
    }

    // Takes a copy because SDL wants a pointer to a non-const event. SDL_PushEvent returns 1 when
    // the event was queued, 0 when it was filtered out. A failed ASSERT here leaves this helper
    // but not the calling test.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    std::vector<AppLifecycleEvent> heard;
    std::uint64_t listener = 0;
    AudioSource* music = nullptr;
};

// Adds the parameter in a subclass, so the plain tests further down can use the fixture without
// one.
class ApplicationPauseCaseTest : public ApplicationPauseTest,
                                 public ::testing::WithParamInterface<PauseCase> {};

TEST_P(ApplicationPauseCaseTest, NothingMovesWhileAwayAndEverythingGoesOnWhenBack) {
    // Gets the clock and the music off zero, so that holding still can be told apart from being
    // reset.
    RunFrames(10);
    const std::int64_t frames = app->framesRun();
    const double gameTime = Time::time();
    const std::int64_t musicAt = music->timeSamples();
    ASSERT_GT(musicAt, 0);

    Push(GetParam().away);
    // These are 30 calls into the application; the count checked below stays where it was because
    // a paused call is not counted as a frame.
    RunFrames(30);

    EXPECT_TRUE(app->isPaused());
    EXPECT_TRUE(app->mixer().isSuspended());
    EXPECT_EQ(app->framesRun(), frames);
    EXPECT_EQ(Time::time(), gameTime);
    EXPECT_EQ(music->timeSamples(), musicAt) << "the music holds its place";
    EXPECT_EQ(heard, GetParam().heard) << "the listeners hear of it once";
    // Filled with 1 beforehand, so the check fails if Render returns without writing; a paused
    // mixer has to write zeros.
    std::vector<float> rendered(512 * Mixer::CHANNELS, 1.0f);
    app->mixer().Render(rendered.data(), 512);
    EXPECT_EQ(rendered, std::vector<float>(rendered.size(), 0.0f)) << "a paused mix is silent";

    Push(GetParam().back);
    RunFrames(30);

    EXPECT_FALSE(app->isPaused());
    EXPECT_FALSE(app->mixer().isSuspended());
    // All 30 calls count, so the event that ends the pause is handled before the first of them
    // decides whether to run.
    EXPECT_EQ(app->framesRun(), frames + 30);
    EXPECT_GT(Time::time(), gameTime);
    EXPECT_TRUE(music->isPlaying());
    // At 48000 samples a second and 60 frames a second a frame is 800 samples. The 30 calls made
    // while away add nothing.
    EXPECT_EQ(music->timeSamples(), musicAt + 30 * 800) << "the music goes on from its place";
    EXPECT_EQ(heard, GetParam().heard) << "coming back is no reason to save";
}

INSTANTIATE_TEST_SUITE_P(WindowAway, ApplicationPauseCaseTest,
                         ::testing::Values(PauseCase{"Minimised",
                                                     WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
                                                     WindowEvent(SDL_WINDOWEVENT_RESTORED),
                                                     {AppLifecycleEvent::EnteringBackground}},
                                           PauseCase{"Hidden",
                                                     WindowEvent(SDL_WINDOWEVENT_HIDDEN),
                                                     WindowEvent(SDL_WINDOWEVENT_SHOWN),
                                                     {AppLifecycleEvent::EnteringBackground}},
                                           PauseCase{"FocusLost",
                                                     WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
                                                     WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
                                                     {AppLifecycleEvent::FocusLost}},
                                           PauseCase{"Background",
                                                     AppEvent(SDL_APP_WILLENTERBACKGROUND),
                                                     AppEvent(SDL_APP_DIDENTERFOREGROUND),
                                                     {AppLifecycleEvent::EnteringBackground}}),
                         [](const ::testing::TestParamInfo<PauseCase>& caseInfo) {
                             // The name becomes part of the test's name, so it has to be unique
                             // and made of letters, digits or underscores.
                             return caseInfo.param.name;
                         });

// Lost focus and minimising are separate reasons to pause. Restoring the window clears one of
// them, and the game resumes after the focus is back as well.
TEST_F(ApplicationPauseTest, TheGameStaysPausedUntilEveryReasonHasGone) {
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    RunFrames(2);
    Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    RunFrames(2);
    EXPECT_TRUE(app->isPaused()) << "restored, but another window has the focus";

    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    RunFrames(2);
    EXPECT_FALSE(app->isPaused());
}

TEST_F(ApplicationPauseTest, AQuitWhilePausedStillEndsTheRun) {
    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    RunFrames(2);
    // A static call, as a signal handler would have no application object at hand. The next frame
    // has to notice it even though the pause is still on, and it ends the run by returning false.
    Application::RequestStopFromSignal();
    EXPECT_FALSE(app->RunOneFrame());
    EXPECT_TRUE(app->isQuitRequested());
}

// Sets an environment variable for its own lifetime (this process's later tests see it unset).
class ScopedVariable {
public:
    // The last argument lets setenv replace a value that is already there.
    ScopedVariable(const char* name, const char* value) : name_(name) { ::setenv(name, value, 1); }
    ~ScopedVariable() { ::unsetenv(name_); }
    // A copy would unset the variable when it is destroyed, while the first object still needs it.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Keeps the pointer, not a copy of the text, so the name has to outlive the object; the uses
    // below pass literals.
    const char* name_;
};

// The same through a real window, on SDL's dummy video driver: the window's own state counts
// too, and a paused frame still draws when something asks for it.
TEST(WindowedApplicationPauseTest, ARealWindowMinimisedOrUnfocusedPausesAndComesBack) {
    // Both have to be set before the application is constructed, because SDL reads them when it
    // picks its drivers. Declared first, they are also destroyed after it.
    const ScopedVariable video("SDL_VIDEODRIVER", "dummy");
    const ScopedVariable audio("SDL_AUDIODRIVER", "dummy");
    ApplicationOptions options;
    options.window.width = 640;
    options.window.height = 360;
    Application windowed(options);
    ASSERT_NE(windowed.window(), nullptr);
    for (int i = 0; i < 3; ++i) {
        windowed.RunOneFrame();
    }
    const std::int64_t frames = windowed.framesRun();

    // The second event arrives while the first still holds, so the reasons add up. RunOneFrame
    // returns true although paused: a pause does not end the run, unlike a quit.
    for (const SDL_WindowEventID away : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST}) {
        SDL_Event event = WindowEvent(away);
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        EXPECT_TRUE(windowed.RunOneFrame());
        EXPECT_TRUE(windowed.isPaused());
    }
    SDL_Event restored = WindowEvent(SDL_WINDOWEVENT_RESTORED);
    SDL_Event focused = WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    // Both return events are queued before a single call, which has to handle the two and then run
    // a frame. The count ends at frames + 1, so the two paused calls added none.
    ASSERT_EQ(SDL_PushEvent(&restored), 1);
    ASSERT_EQ(SDL_PushEvent(&focused), 1);
    windowed.RunOneFrame();

    EXPECT_FALSE(windowed.isPaused());
    EXPECT_EQ(windowed.framesRun(), frames + 1);
}

}  // namespace
}  // namespace tarnwick::engine
