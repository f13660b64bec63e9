/*
 * Owns the window, renderer, mixer, audio device and scene manager, and drives them one frame at a
 * time. RunOneFrame turns SDL events into queued input and pause flags, takes the frame time, runs
 * the scene updates, then moves audio on and draws. Run repeats that with PaceRealTime between
 * frames, while RunInBrowser hands the repetition to the browser. A stop is a flag that takes
 * effect at a frame boundary, and drawing is skipped while the change count stands still. A single
 * instance may exist at a time, reachable through Current.
 */
#include "platform/app/Application.h"

#include "platform/app/AppLifecycle.h"
#include "platform/app/StartupTrace.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"
#include "platform/core/ChangeTracker.h"
#include "platform/device/Screen.h"
#include "platform/device/UrlOpener.h"
#include "platform/input/Input.h"
#include "platform/input/KeyMap.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/resources/SpriteLoader.h"
#include "platform/time/Time.h"
#include "platform/ui/LayoutDirection.h"
#include "platform/ui/LayoutVariant.h"
#include "platform/ui/UiSystem.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>

namespace tarnwick::engine {
namespace {
Application* current = nullptr;
// Kept outside the instance so that RequestStopFromSignal only has to store a flag, about all a
// signal handler may do; PollEvents acts on it in the next frame.
std::atomic<bool> stopRequested{false};

// Tolerance for rounding in the fixed-step sum: without it, a sum a hair short of a full step
// would put its tick off to the next frame.
constexpr double FIXED_EPSILON = 1e-9;
}  // namespace

Application::Application(const ApplicationOptions& options)
    : options_(options), virtualTime_(options.headless && !options.realtime) {
    // Tested before SDL or any global state is touched, so a refused second instance leaves the
    // running one undisturbed.
    if (current != nullptr) {
        throw std::logic_error("an Application already exists");
    }
    LayoutDirection::SetRightToLeft(false);  // the language of a run that ended is not this one's
    // Has to precede SDL_Init, which would otherwise install SDL's own SIGINT and SIGTERM
    // handlers.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
    }
    // Stops SDL from also reporting a touch as a mouse event; with both, one tap would be queued
    // as two pointers.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (!options.headless) {
        WindowOptions windowOptions = options.window;
        windowOptions.waitingColor = backgroundColor;
        window_ = Window::Open(windowOptions);
        renderer_ = std::make_unique<Renderer>(window_->sdlRenderer());
        StartupTrace::Mark("window open");
        // Shown before the mixer and audio device are created, so the window already has its
        // background while they open.
        ShowFirstFrame();
    }
    // Created in headless runs too, which is why UpdatePause and AdvanceAudio use it without a
    // null check.
    mixer_ = std::make_unique<Mixer>(MixerOptions{!virtualTime_});
    if (!options.headless) {
        audioDevice_ = std::make_unique<AudioDevice>(*mixer_);
        StartupTrace::Mark("audio device open");
    }
    // Needs the renderer in place, since a real window's size is read from its output.
    UpdateScreenSize();
    // Nobody sits at a headless run's browser: its pages are recorded, not opened.
    UrlOpener::SetRecording(options.headless);
    // The clock is chosen before the reset and the first reading, so that the first frame's
    // elapsed time is measured on one clock.
    Time::SetClock(virtualTime_ ? &virtualClock_ : nullptr);
    Time::Reset();
    lastFrameMicroseconds_ = Time::MonotonicMicroseconds();
    stopRequested = false;
    // Set last: a constructor that throws leaves this null, and another attempt is not refused.
    current = this;
}

Application::~Application() {
    // Teardown runs from user to used: scenes go while audio and renderer still exist, the device
    // before the mixer it refers to, the renderer before the window whose SDL renderer it draws
    // with.
    sceneManager_.Clear();
    audioDevice_.reset();
    mixer_.reset();
    renderer_.reset();
    window_.reset();
    // The virtual clock is a member of this object, so Time must let go of it before it is
    // destroyed.
    Time::SetClock(nullptr);
    SDL_Quit();
    current = nullptr;
}

Application* Application::Current() {
    return current;
}

void Application::RequestStopFromSignal() {
    stopRequested = true;
}

// Only records the request: the frame in progress runs on, and RunOneFrame reports the end. A
// later call replaces the exit code.
void Application::Quit(int exitCode) {
    quitRequested_ = true;
    exitCode_ = exitCode;
}

double Application::NextFrameSeconds() {
    if (virtualTime_) {
        const auto before = virtualClock_.MonotonicMicroseconds();
        // The target comes from the frame number instead of adding a rounded step, so rounding
        // does not pile up. If a frame were 1/60 s, the clock would read 16667, 33333, 50000, in
        // steps of 16667, 16666 and 16667. While framesRun_ stands still, as in a pause, repeated
        // calls advance nothing.
        const auto after = static_cast<std::int64_t>(
            std::llround(static_cast<double>(framesRun_ + 1) * VIRTUAL_FRAME_SECONDS * 1e6));
        virtualClock_.Advance(after - before);
        return VIRTUAL_FRAME_SECONDS;
    }
    const std::int64_t now = Time::MonotonicMicroseconds();
    const double elapsed = static_cast<double>(now - lastFrameMicroseconds_) / 1e6;
    lastFrameMicroseconds_ = now;
    // Time beyond the cap is dropped, not carried over, so a long stall cannot demand a burst of
    // fixed ticks afterwards.
    return elapsed < MAX_FRAME_SECONDS ? elapsed : MAX_FRAME_SECONDS;
}

void Application::UpdateScreenSize() {
    if (renderer_ && !renderer_->isOffscreen()) {
        Screen::SetSize(renderer_->outputWidth(), renderer_->outputHeight());
    } else {
        Screen::SetSize(options_.window.width, options_.window.height);
    }
    // The reference canvas is 1920x1080, 1080x1920 held upright: art drawn that big needs the 2x
    // bake past 1.25 pixels per unit.
    const bool upright =
        LayoutVariants::ChooseFor(Screen::width(), Screen::height(), LayoutVariants::Current()) ==
        LayoutVariant::Portrait;
    const float referenceWidth = upright ? 1080.0f : 1920.0f;
    const float referenceHeight = upright ? 1920.0f : 1080.0f;
    // The tighter side decides. Held sideways, 2560x1440 gives 1.33, but 2560x1080 gives min(1.33,
    // 1.0) = 1.0.
    SpriteLoader::SetDisplayScale(std::min(static_cast<float>(Screen::width()) / referenceWidth,
                                           static_cast<float>(Screen::height()) / referenceHeight));
}

void Application::ResizeScreen(int width, int height) {
    // Stored even when there is a window, because UpdateScreenSize falls back on these values
    // without an on-screen renderer.
    options_.window.width = width;
    options_.window.height = height;
    if (window_) {
        SDL_SetWindowSize(window_->sdlWindow(), width, height);
    }
    UpdateScreenSize();
    RedrawWhole();
}

void Application::HandleEvent(const SDL_Event& event) {
    // Window coordinates are in points; the UI works in drawable pixels (they differ on
    // high-density displays).
    float toPixels = 1.0f;
    if (window_) {
        int pointsWide = 0;
        int pointsHigh = 0;
        SDL_GetWindowSize(window_->sdlWindow(), &pointsWide, &pointsHigh);
        if (pointsWide > 0) {
            // A window 1280 points wide with 2560 drawable pixels gives 2, so a click at x 100
            // lands at 200. A zero width keeps the factor 1.
            toPixels = static_cast<float>(Screen::width()) / static_cast<float>(pointsWide);
        }
    }
    switch (event.type) {
        case SDL_QUIT:
            Quit(0);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            inBackground_ = true;
            // Listeners are told at once instead of at the next pause check, as the system may
            // suspend the process soon after this event.
            AppLifecycle::Notify(AppLifecycleEvent::EnteringBackground);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            inBackground_ = false;
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event.window.event);
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            RedrawWhole();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events made from touches are dropped here as well, since the finger cases
            // report those touches.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                Input::QueuePointer({event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down
                                                                       : PointerEvent::Kind::Up,
                                     {static_cast<float>(event.button.x) * toPixels,
                                      static_cast<float>(event.button.y) * toPixels},
                                     0});
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                Input::QueuePointer({PointerEvent::Kind::Move,
                                     {static_cast<float>(event.motion.x) * toPixels,
                                      static_cast<float>(event.motion.y) * toPixels},
                                     0});
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            // SDL gives finger positions as fractions of the window, so they scale by the screen
            // size and not by toPixels: 0.5 on a 1920 wide screen is 960. Ids are shifted by one
            // because 0 is the mouse; finger 0 becomes pointer 1.
            Input::QueuePointer({event.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                                 : event.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                              : PointerEvent::Kind::Move,
                                 {event.tfinger.x * static_cast<float>(Screen::width()),
                                  event.tfinger.y * static_cast<float>(Screen::height())},
                                 static_cast<std::int64_t>(event.tfinger.fingerId) + 1});
            break;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = event.key.keysym.sym;
            const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
            // Auto-repeat is ignored, so a held key counts as one press.
            if (event.key.repeat != 0) {
                break;
            }
            // Tested ahead of the navigation lookup, so that Alt+Return toggles fullscreen without
            // also reaching the UI as a key. Without a window these keys fall through to the later
            // branches.
            if (window_ && (key == SDLK_F11 || (key == SDLK_RETURN && alt))) {
                window_->ToggleFullscreen();
            } else if (key == SDLK_TAB) {
                const bool shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
                Input::QueueKey(shift ? NavigationKey::Previous : NavigationKey::Next);
            } else if (const std::optional<NavigationKey> navigation =
                           NavigationKeyForKeycode(key)) {
                Input::QueueKey(*navigation);
            } else {
                Input::QueueKeyPress();
            }
            break;
        }
        default:
            break;
    }
}

void Application::RedrawWhole() {
    if (renderer_) {
        renderer_->InvalidateFrame();
    }
    // Moves the change count on; otherwise Render would find nothing new and skip the redraw.
    ChangeTracker::Touch();
}

void Application::HandleWindowEvent(std::uint8_t windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // A resize gives the window a new surface even when it ends at the old size.
            UpdateScreenSize();
            RedrawWhole();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            UpdateScreenSize();
            ChangeTracker::Touch();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimized_ = true;
            AppLifecycle::Notify(AppLifecycleEvent::EnteringBackground);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            minimized_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Each reason for a pause has its own flag, cleared by its own event, so regaining
            // focus does not resume a window that is still minimised.
            focusLost_ = true;
            AppLifecycle::Notify(AppLifecycleEvent::FocusLost);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focusLost_ = false;
            break;
        default:
            break;
    }
}

void Application::UpdatePause() {
    const bool pause = minimized_ || focusLost_ || inBackground_ || pageHidden_ ||
                       (window_ && window_->isMinimized());
    // Called each frame, but the mixer, device and log are touched only when the combined state
    // flips.
    if (pause == paused_) {
        return;
    }
    paused_ = pause;
    mixer_->SetSuspended(pause);
    if (audioDevice_) {
        audioDevice_->SetPaused(pause);
    }
    Log::Info("{}", pause ? "Paused: the window is away" : "Resumed");
}

void Application::SetPageHidden(bool hidden) {
    // Repeated reports of the same state are ignored, so listeners hear once per hiding.
    if (hidden == pageHidden_) {
        return;
    }
    pageHidden_ = hidden;
    if (hidden) {
        AppLifecycle::Notify(AppLifecycleEvent::EnteringBackground);
    }
    // Applied here and not left to the next frame: browsers hold back animation frames for a
    // hidden page, so sound would play on.
    UpdatePause();
}

void Application::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        HandleEvent(event);
    }
    // Checked after the queue is drained; a stop by signal ends with exit code 0, like closing the
    // window.
    if (stopRequested) {
        Log::Info("Stop requested by the system; ending the run");
        Quit(0);
    }
}

Mixer& Application::mixer() {
    return *mixer_;
}

void Application::AdvanceAudio(double frameSeconds) {
    mixer_->Update();
    // With no open device to play the sound, frame time moves the mixer's clock instead, so
    // playback still progresses in headless runs or without audio hardware.
    if (!audioDevice_ || !audioDevice_->isOpen()) {
        mixer_->AdvanceClock(frameSeconds);
    }
}

Renderer& Application::renderer() {
    // Headless runs get an offscreen renderer on first use, at the screen size of that moment.
    // Render keeps ignoring it, so only explicit captures draw there.
    if (!renderer_) {
        renderer_ = Renderer::CreateOffscreen(Screen::width(), Screen::height());
    }
    return *renderer_;
}

void Application::ShowFirstFrame() {
    renderer_->DrawFrame({}, backgroundColor);
    renderer_->InvalidateFrame();
    StartupTrace::Mark("first frame shown");
}

void Application::Render() {
    if (!renderer_ || renderer_->isOffscreen()) {
        return;  // headless runs draw only when asked
    }
    if (ChangeTracker::count() == drawnChanges_) {
        return;  // nothing visible changed since the last drawn frame
    }
    // Noted before drawing, so a change made while the draw lists are built still leads to another
    // frame.
    drawnChanges_ = ChangeTracker::count();
    DrawFrame();
}

void Application::DrawFrame() {
    renderer().DrawFrame(UiSystem::BuildDrawLists(), backgroundColor);
}

std::shared_ptr<Texture> Application::CaptureFrame() {
    // Draws even if nothing changed, and goes through renderer(), so renderer_ is set by the time
    // the pixels are read.
    DrawFrame();
    return renderer_->ReadPixels();
}

bool Application::SaveScreenshot(const std::filesystem::path& file) {
    DrawFrame();
    if (!renderer_->SavePixels(file)) {
        Log::Error("Cannot write the screenshot {}", file.string());
        return false;
    }
    Log::Info("Screenshot written to {}", file.string());
    return true;
}

void Application::RunFixedTicks() {
    fixedTicksLastFrame_ = 0;
    fixedAccumulator_ += Time::deltaTime();
    // Runs as many whole steps as fit and keeps the remainder. If the step were 0.02 s, two frames
    // of 0.03 s would run one tick (0.01 left), then two (0 left).
    while (fixedAccumulator_ + FIXED_EPSILON >= Time::FIXED_DELTA_TIME) {
        fixedAccumulator_ -= Time::FIXED_DELTA_TIME;
        Time::BeginFixedStep();
        sceneManager_.RunFixedUpdate();
        ++fixedTicksLastFrame_;
    }
    // The tolerance can let a step start slightly early and leave a tiny negative remainder, which
    // is dropped here.
    if (fixedAccumulator_ < 0.0) {
        fixedAccumulator_ = 0.0;
    }
    Time::EndFixedSteps();
}

bool Application::RunOneFrame() {
    if (quitRequested_) {
        return false;
    }
    CaughtExceptions::Guard([] { return std::string("input events"); }, [this] { PollEvents(); });
    // Follows the polling, so that events just queued belong to this frame.
    Input::BeginFrame();
    // Read on paused frames too, which keeps the last-frame mark current; otherwise the first
    // frame after a pause would count the time away.
    const double frameSeconds = NextFrameSeconds();
    UpdatePause();
    // A paused frame runs no scene code and does not count towards maxFrames.
    if (paused_) {
        // A window left visible behind another one still repaints when uncovered.
        if (!minimized_) {
            CaughtExceptions::Guard([] { return std::string("rendering"); }, [this] { Render(); });
        }
        return !quitRequested_;
    }
    Time::BeginFrame(static_cast<float>(frameSeconds));
    sceneManager_.RunAsyncOperations();
    sceneManager_.RunPendingStarts();
    // Placed right after the pending starts, so exceptions caught in them count as boot failures
    // before any update runs.
    if (BootFailed()) {
        Quit(1);
        return false;
    }
    RunFixedTicks();
    sceneManager_.RunUpdate();
    sceneManager_.RunLateUpdate();
    // Follows both update passes and precedes drawing, so objects destroyed this frame are gone
    // from the picture.
    sceneManager_.FlushDestroyed();
    AdvanceAudio(frameSeconds);
    CaughtExceptions::Guard([] { return std::string("rendering"); }, [this] { Render(); });
    ++framesRun_;
    // A negative maxFrames means no limit. Passing the present code keeps one set by a Quit
    // earlier in this frame.
    if (options_.maxFrames >= 0 && framesRun_ >= options_.maxFrames) {
        Quit(exitCode_);
    }
    return !quitRequested_;
}

void Application::BeginBoot() {
    // Only exceptions caught after this point count against the boot; BootFailed compares with
    // this total.
    bootCaughtBefore_ = CaughtExceptions::TotalCount();
}

bool Application::BootFailed() {
    if (!bootCaughtBefore_) {
        return false;
    }
    const std::size_t caught = CaughtExceptions::TotalCount() - *bootCaughtBefore_;
    // Makes the check one-shot: exceptions caught in later frames do not end the run through this
    // path.
    bootCaughtBefore_.reset();
    if (caught == 0) {
        return false;
    }
    // The first failure is the cause; those after it are mostly its consequences.
    const auto& kept = CaughtExceptions::All();
    // Counts back from the end of the kept list: with 10 kept and 3 caught since the boot began,
    // index 7. The min guards against a list shorter than the count, where index 0 is used.
    const CaughtException& first = kept[kept.size() - std::min(caught, kept.size())];
    Log::Error("Start-up failed: {}: {}", first.context, first.message);
    return true;
}

void Application::PaceRealTime() {
    if (virtualTime_) {
        return;
    }
    if (paused_) {
        // Minimised: sleep until something happens instead of spinning.
        SDL_WaitEventTimeout(nullptr, 100);
        // Discards the time slept, so that waiting is not taken for game time.
        lastFrameMicroseconds_ = Time::MonotonicMicroseconds();
        return;
    }
    idlePacing_.NoteFrame(ChangeTracker::count(), sceneManager_.hasPendingWork());
    // Presenting with vsync usually takes the frame's time already; when it does not (no vsync,
    // a driver that ignores it, headless real time, a frame with nothing to draw) sleep out the
    // rest of a 60 Hz frame, or of an idle wait, which input cuts short.
    const auto interval =
        static_cast<std::int64_t>(idlePacing_.SecondsBetweenFrames(1.0 / 60.0) * 1e6);
    // The mark was set when this frame read its time, so this covers the updates and drawing since
    // then.
    const std::int64_t spent = Time::MonotonicMicroseconds() - lastFrameMicroseconds_;
    if (spent >= interval) {
        return;
    }
    // Rounded down to whole milliseconds: 10000 of 16666 microseconds spent leaves a wait of 6 ms,
    // and under 1 ms becomes 0.
    const auto milliseconds = static_cast<int>((interval - spent) / 1000);
    if (idlePacing_.isIdle() && window_) {
        // A null event leaves whatever arrived in the queue for the next PollEvents. The active
        // case sleeps without listening, or a stream of mouse motion would shorten its frames.
        SDL_WaitEventTimeout(nullptr, milliseconds);
    } else {
        // Without a window no input can arrive; SDL would poll for it every millisecond.
        SDL_Delay(static_cast<Uint32>(milliseconds));
    }
}

int Application::Run() {
    while (RunOneFrame()) {
        PaceRealTime();
    }
    return exitCode_;
}

#ifdef __EMSCRIPTEN__
// Called by the page (web/pre.js) on each change of document.visibilityState.
extern "C" EMSCRIPTEN_KEEPALIVE void tarnwick_page_visibility(int hidden) {
    // The page may report while no Application exists; the call is then ignored.
    if (Application* application = Application::Current()) {
        CaughtExceptions::Guard([] { return std::string("page visibility"); },
                                [application, hidden] { application->SetPageHidden(hidden != 0); });
    }
}

void Application::RunInBrowser(std::function<void(int exitCode)> onStop) {
    onBrowserStop_ = std::move(onStop);
    // The browser paces the frames (requestAnimationFrame), so PaceRealTime is not needed here.
    emscripten_set_main_loop_arg(
        [](void* self) {
            auto& application = *static_cast<Application*>(self);
            if (!application.RunOneFrame()) {
                emscripten_cancel_main_loop();
                if (application.onBrowserStop_) {
                    application.onBrowserStop_(application.exitCode_);
                }
            }
        },
        this, 0, 0);
}
#endif

}  // namespace tarnwick::engine
