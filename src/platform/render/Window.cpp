#include "platform/render/Window.h"

#include "platform/log/Log.h"

#include <SDL.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace tarnwick::engine {
namespace {

// Names OpenGL drivers that rasterise on the CPU give as their renderer.
constexpr const char* SOFTWARE_GL_RENDERERS[] = {
    "llvmpipe",    "softpipe",    "Software Rasterizer",
    "SwiftShader", "GDI Generic", "Apple Software Renderer"};

// The GL renderer string when the window's renderer is OpenGL drawn on the CPU, else empty.
// Such a driver emulates a GPU pixel by pixel, many times slower at this 2D work than SDL's
// own software renderer (a whole 1080p frame of the game takes about 65 ms on llvmpipe, 7 ms
// in software).
std::string SoftwareGlRasteriser(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        std::string_view(info.name).substr(0, 6) != "opengl") {
        return {};
    }
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;  // GL_RENDERER
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) {
        return {};
    }
    const unsigned char* name = getString(GL_RENDERER_NAME);
    if (name == nullptr) {
        return {};
    }
    std::string rendererName(reinterpret_cast<const char*>(name));
    for (const char* software : SOFTWARE_GL_RENDERERS) {
        if (rendererName.find(software) != std::string::npos) {
            return rendererName;
        }
    }
    return {};
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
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
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (window == nullptr) {
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open a window: " + reason);
    }
    bool vsync = true;
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        Log::Warning("No GPU renderer ({}); drawing with the software renderer", SDL_GetError());
    } else if (SDL_getenv("SDL_RENDER_DRIVER") == nullptr) {
        if (const std::string rasteriser = SoftwareGlRasteriser(renderer); !rasteriser.empty()) {
            Log::Info("OpenGL is drawn on the CPU here ({}); the software renderer is faster",
                      rasteriser);
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
    }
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
