#include "platform/render/Window.h"

#include "platform/app/StartupTrace.h"
#include "platform/log/Log.h"
#include "platform/render/RendererCheck.h"

#include <SDL.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tarnwick::engine {
namespace {

// The GPU renderer checked in this process, or none where OpenGL is drawn on the CPU (the
// caller falls back on the software renderer; OpenGL stays loaded here). The answer is kept.
SDL_Renderer* CheckInProcess(SDL_Renderer* renderer, const RendererCheck& check) {
    if (renderer == nullptr) {
        check.Keep({RendererCheck::Verdict::NoGpuRenderer, SDL_GetError()});
        return nullptr;
    }
    if (std::string rasteriser = RendererCheck::SoftwareGlRasteriser(renderer);
        !rasteriser.empty()) {
        Log::Info("OpenGL is drawn on the CPU here ({}); the software renderer is faster",
                  rasteriser);
        SDL_DestroyRenderer(renderer);
        check.Keep({RendererCheck::Verdict::OpenGlOnCpu, std::move(rasteriser)});
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    check.Keep({RendererCheck::Verdict::Gpu, info.name != nullptr ? info.name : ""});
    return renderer;
}

SDL_Renderer* CreateGpuRenderer(SDL_Window* window) {
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        Log::Warning("No GPU renderer ({}); drawing with the software renderer", SDL_GetError());
    }
    return renderer;
}

// The GPU renderer where the check's answer (or, when the check is left to this process, the
// check here) says it draws on a GPU; otherwise none.
SDL_Renderer* ChooseGpuRenderer(SDL_Window* window, RendererCheck& check) {
    if (check.isLeftToThisProcess()) {
        return CheckInProcess(CreateGpuRenderer(window), check);
    }
    const std::optional<RendererCheck::Answer> answer = check.Finish();
    if (!answer) {
        Log::Warning("Drawing with the software renderer: the renderer check gave no answer");
        return nullptr;
    }
    switch (answer->verdict) {
        case RendererCheck::Verdict::Gpu:
            return CreateGpuRenderer(window);
        case RendererCheck::Verdict::OpenGlOnCpu:
            Log::Info("OpenGL is drawn on the CPU here ({}); the software renderer is faster",
                      answer->detail);
            return nullptr;
        case RendererCheck::Verdict::NoGpuRenderer:
            Log::Warning("No GPU renderer ({}); drawing with the software renderer",
                         answer->detail);
            return nullptr;
    }
    return nullptr;
}

// Fills the window straight through its own surface, so that it shows at once while the
// renderer is still undecided. SDL's window surface is then the plain one of the display (never
// a texture of a GPU renderer, which would load OpenGL here); the software renderer draws into
// that same surface, and a GPU renderer replaces it.
void ShowWaitingFrame(SDL_Window* window, const Color& color) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) {
        return;
    }
    const auto byte = [](float channel) {
        return static_cast<Uint8>(std::lround(channel * 255.0f));
    };
    SDL_FillRect(surface, nullptr,
                 SDL_MapRGB(surface->format, byte(color.r), byte(color.g), byte(color.b)));
    SDL_UpdateWindowSurface(window);
    StartupTrace::Mark("first frame shown");
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    const bool rendererNamed = SDL_getenv("SDL_RENDER_DRIVER") != nullptr;
    // Begun before SDL's video, so that a child it starts shares no display connection.
    std::optional<RendererCheck> check;
    if (!rendererNamed) {
        check.emplace(RendererCheck::Begin(options.rendererCheckFolder));
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("no display: ") + SDL_GetError());
    }
    // Without a display SDL settles on its offscreen driver; a player would see nothing, so that
    // counts as no display unless it was asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") &&
        (requested == nullptr || driver != requested)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("no display (SDL found only its " + driver + " video driver)");
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    // An OpenGL renderer needs an OpenGL window: made so at once, SDL does not remake it.
    if (check && check->isKept()) {
        const auto kept = check->Finish();
        if (kept->verdict == RendererCheck::Verdict::Gpu && kept->detail.starts_with("opengl")) {
            flags |= SDL_WINDOW_OPENGL;
        }
    }
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (window == nullptr) {
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open a window: " + reason);
    }
    if (check && !check->isKept() && !check->isLeftToThisProcess()) {
        ShowWaitingFrame(window, options.waitingColor);
    }
    bool vsync = true;
    SDL_Renderer* renderer =
        rendererNamed ? CreateGpuRenderer(window) : ChooseGpuRenderer(window, *check);
    if (renderer == nullptr) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        vsync = false;
    }
    if (renderer == nullptr) {
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot create a renderer: " + reason);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    Log::Info("Window {}x{} opened on {} with the {} renderer", options.width, options.height,
              driver, info.name);
    return std::unique_ptr<Window>(new Window(window, renderer, vsync));
}

Window::Window(SDL_Window* window, SDL_Renderer* renderer, bool vsync)
    : window_(window), renderer_(renderer), vsync_(vsync) {}

Window::~Window() {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::isMinimized() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void Window::ToggleFullscreen() {
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace tarnwick::engine
