#pragma once

#include "platform/app/IdlePacing.h"
#include "platform/core/CaughtExceptions.h"
#include "platform/math/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

union SDL_Event;

namespace tarnwick::engine {

class AudioDevice;
class Mixer;

struct ApplicationOptions {
    // No window and no display: frames are computed, drawn only when asked.
    bool headless = false;
    // The real clock even headless; otherwise headless runs in virtual time.
    bool realtime = false;
    // Stop after this many frames; negative runs until told to stop.
    std::int64_t maxFrames = -1;
    // The window, or in a headless run the size of the offscreen screen.
    WindowOptions window;
};

// Owns the window, the renderer, the scene manager and the frame loop. A frame is one call of
// RunOneFrame: input events, pending scene loads and unloads, Start of new components, fixed
// ticks (0..n, by accumulator), Update, LateUpdate, deferred destruction, rendering. A windowed
// frame in which nothing visible changed is not drawn; a headless run draws only when asked
// (screenshots), into an offscreen software renderer. The platform drives that call (a loop on the
// desktop, the browser's animation frame on the web); nothing inside a frame waits. In virtual time
// every frame advances exactly 1/60 s and nothing sleeps, so a run is reproducible frame by frame.
class Application {
public:
    static constexpr double VIRTUAL_FRAME_SECONDS = 1.0 / 60.0;
    // The longest frame the game sees in real time, so a stall does not fast-forward the game.
    static constexpr double MAX_FRAME_SECONDS = 0.25;

    explicit Application(const ApplicationOptions& options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The live application, or nullptr.
    static Application* Current();

    // Runs one whole frame; false once the application should stop.
    bool RunOneFrame();
    // Runs frames until the application stops (with pacing in real time); the exit code.
    int Run();
    // Web builds only: hands the frames to the browser, one per animation frame, and returns at
    // once; the application must live until the page closes. `onStop` runs once it stops.
    void RunInBrowser(std::function<void(int exitCode)> onStop);
    void Quit(int exitCode = 0);
    // Marks the start of the boot, which lasts until the components of the loaded scenes have
    // started (in the first frame that runs). An exception caught at a frame boundary during the
    // boot is a start-up failure: that frame goes no further (no tick, no update, no drawing),
    // the application stops with exit code 1 and the log gives the reason, so a half-booted game
    // never runs on.
    void BeginBoot();
    bool isQuitRequested() const { return quitRequested_; }
    int exitCode() const { return exitCode_; }

    // Paused while minimised or hidden, without the input focus, or sent to the background: no
    // frame runs (the clocks stand still) and the sound is suspended, until the window is back.
    bool isPaused() const { return paused_; }
    // The page (web builds) was hidden or shown again. A hidden page is paused at once, without
    // waiting for a frame (a browser runs none for a hidden page), and told to the game as the
    // application entering the background, so it saves and its sound stops; shown, the next
    // frame resumes.
    void SetPageHidden(bool hidden);
    bool isVirtualTime() const { return virtualTime_; }
    bool isHeadless() const { return !window_; }
    std::int64_t framesRun() const { return framesRun_; }
    int fixedTicksLastFrame() const { return fixedTicksLastFrame_; }
    SceneManager& sceneManager() { return sceneManager_; }
    Window* window() const { return window_.get(); }
    // The exceptions caught at frame boundaries so far (the most recent ones).
    const std::vector<CaughtException>& caughtExceptions() const { return CaughtExceptions::All(); }

    // Asks every live application to stop at the end of its frame; safe from a signal handler.
    static void RequestStopFromSignal();

    // Resizes the screen as a player resizing the window or turning the phone does; the UI lays
    // itself out again on the next frame. Headless, the offscreen surface the frames are drawn
    // into keeps the size it was made with: what is tested is the layout, not the pixels.
    void ResizeScreen(int width, int height);
    // Draws the current frame (offscreen when headless) and writes it as a PNG; false, logged,
    // when it cannot be written.
    bool SaveScreenshot(const std::filesystem::path& file);
    // Draws the UI as it stands into the renderer now (offscreen when headless), whether or not
    // anything changed.
    void DrawFrame();
    // The pixels of the current frame, drawn now.
    std::shared_ptr<Texture> CaptureFrame();
    Renderer& renderer();
    // The mixer every audio source plays through. Without an open device (headless, or none
    // opened) each frame advances it by the frame's time: exactly a frame's samples in virtual
    // time, where streams also decode on the main loop so runs repeat exactly.
    Mixer& mixer();
    // The sound output; nullptr when headless, not open when no device could be opened.
    AudioDevice* audioDevice() const { return audioDevice_.get(); }
    // The colour behind every canvas.
    Color backgroundColor = Color::FromBytes(0x1d, 0x2b, 0x53);

private:
    void PollEvents();
    void HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(std::uint8_t windowEvent);
    void UpdatePause();
    void UpdateScreenSize();
    // The window's kept frame is lost or stale: the next frame is drawn whole.
    void RedrawWhole();
    void Render();
    // Presents the background colour as soon as the window is open, before anything is loaded,
    // so the window shows at once; the frame after it is drawn whole.
    void ShowFirstFrame();
    void RunFixedTicks();
    double NextFrameSeconds();
    void PaceRealTime();
    void AdvanceAudio(double frameSeconds);
    // Ends the boot once the first frame's components have started; true when it failed.
    bool BootFailed();

    ApplicationOptions options_;
    bool virtualTime_;
    ManualClock virtualClock_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<AudioDevice> audioDevice_;
    SceneManager sceneManager_;
    std::uint64_t drawnChanges_ = 0;
    IdlePacing idlePacing_;
    bool quitRequested_ = false;
    bool paused_ = false;
    bool minimized_ = false;
    bool focusLost_ = false;
    bool inBackground_ = false;
    bool pageHidden_ = false;
    int exitCode_ = 0;
    std::int64_t framesRun_ = 0;
    int fixedTicksLastFrame_ = 0;
    double fixedAccumulator_ = 0.0;
    std::int64_t lastFrameMicroseconds_ = 0;
    // While the boot is under way: the count of caught exceptions when it began.
    std::optional<std::size_t> bootCaughtBefore_;
    // What a browser-driven run calls once it stops (web builds only).
    std::function<void(int)> onBrowserStop_;
};

}  // namespace tarnwick::engine
