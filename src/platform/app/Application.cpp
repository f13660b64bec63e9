#include "platform/app/Application.h"

#include "platform/log/Log.h"
#include "platform/time/Time.h"

#include <SDL.h>

#include <atomic>
#include <cmath>

namespace tarnwick::engine {
namespace {
Application* current = nullptr;
std::atomic<bool> stopRequested{false};

constexpr double FIXED_EPSILON = 1e-9;
}  // namespace

Application::Application(const ApplicationOptions& options)
    : options_(options), virtualTime_(options.headless && !options.realtime) {
    if (current != nullptr) {
        throw std::logic_error("an Application already exists");
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
    }
    if (!options.headless) {
        window_ = Window::Open(options.window);
    }
    Time::SetClock(virtualTime_ ? &virtualClock_ : nullptr);
    Time::Reset();
    lastFrameMicroseconds_ = Time::MonotonicMicroseconds();
    stopRequested = false;
    current = this;
}

Application::~Application() {
    sceneManager_.Clear();
    window_.reset();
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

void Application::Quit(int exitCode) {
    quitRequested_ = true;
    exitCode_ = exitCode;
}

double Application::NextFrameSeconds() {
    if (virtualTime_) {
        const auto before = virtualClock_.MonotonicMicroseconds();
        const auto after = static_cast<std::int64_t>(
            std::llround(static_cast<double>(framesRun_ + 1) * VIRTUAL_FRAME_SECONDS * 1e6));
        virtualClock_.Advance(after - before);
        return VIRTUAL_FRAME_SECONDS;
    }
    const std::int64_t now = Time::MonotonicMicroseconds();
    const double elapsed = static_cast<double>(now - lastFrameMicroseconds_) / 1e6;
    lastFrameMicroseconds_ = now;
    return elapsed < MAX_FRAME_SECONDS ? elapsed : MAX_FRAME_SECONDS;
}

void Application::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            Quit(0);
        } else if (event.type == SDL_KEYDOWN && window_) {
            const SDL_Keycode key = event.key.keysym.sym;
            const bool altEnter = key == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0;
            if ((key == SDLK_F11 || altEnter) && event.key.repeat == 0) {
                window_->ToggleFullscreen();
            }
        }
    }
    if (stopRequested) {
        Log::Info("Stop requested by the system; ending the run");
        Quit(0);
    }
}

void Application::RunFixedTicks() {
    fixedTicksLastFrame_ = 0;
    fixedAccumulator_ += Time::deltaTime();
    while (fixedAccumulator_ + FIXED_EPSILON >= Time::FIXED_DELTA_TIME) {
        fixedAccumulator_ -= Time::FIXED_DELTA_TIME;
        Time::BeginFixedStep();
        sceneManager_.RunFixedUpdate();
        ++fixedTicksLastFrame_;
    }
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
    const double frameSeconds = NextFrameSeconds();
    if (window_ && window_->isMinimized()) {
        paused_ = true;
        return !quitRequested_;
    }
    paused_ = false;
    Time::BeginFrame(static_cast<float>(frameSeconds));
    sceneManager_.RunAsyncOperations();
    sceneManager_.RunPendingStarts();
    RunFixedTicks();
    sceneManager_.RunUpdate();
    sceneManager_.RunLateUpdate();
    sceneManager_.FlushDestroyed();
    if (window_) {
        CaughtExceptions::Guard([] { return std::string("rendering"); },
                                [this] { window_->Present(); });
    }
    ++framesRun_;
    if (options_.maxFrames >= 0 && framesRun_ >= options_.maxFrames) {
        Quit(exitCode_);
    }
    return !quitRequested_;
}

void Application::PaceRealTime() {
    if (virtualTime_) {
        return;
    }
    if (paused_) {
        // Minimised: sleep until something happens instead of spinning.
        SDL_WaitEventTimeout(nullptr, 100);
        lastFrameMicroseconds_ = Time::MonotonicMicroseconds();
        return;
    }
    // Presenting with vsync usually takes the frame's time already; when it does not (no vsync,
    // a driver that ignores it, headless real time) sleep out the rest of a 60 Hz frame.
    const std::int64_t frameMicroseconds = 1000000 / 60;
    const std::int64_t spent = Time::MonotonicMicroseconds() - lastFrameMicroseconds_;
    if (spent < frameMicroseconds) {
        SDL_Delay(static_cast<Uint32>((frameMicroseconds - spent) / 1000));
    }
}

int Application::Run() {
    while (RunOneFrame()) {
        PaceRealTime();
    }
    return exitCode_;
}

}  // namespace tarnwick::engine
