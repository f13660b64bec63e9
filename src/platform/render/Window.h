#pragma once

#include "platform/math/Color.h"

#include <filesystem>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace tarnwick::engine {

struct WindowOptions {
    std::string title = "Tarnwick";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // Where the answer of the renderer check is kept between starts (see RendererCheck); empty:
    // nowhere, each start checks anew.
    std::filesystem::path rendererCheckFolder;
    // What the window shows while it waits for the renderer check's child, before it has a
    // renderer.
    Color waitingColor = Color::FromBytes(0, 0, 0);
};

// The game's window and its SDL renderer: GPU-accelerated with vsync where available, SDL's
// software renderer where there is no GPU renderer or its OpenGL is itself drawn on the CPU
// (RendererCheck tells, without loading OpenGL here unless it is used). A renderer named in
// SDL_RENDER_DRIVER is obeyed without a check.
class Window {
public:
    // Opens the window; throws std::runtime_error with SDL's reason when no display is usable.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdlWindow() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    bool hasVsync() const { return vsync_; }
    bool isMinimized() const;
    void ToggleFullscreen();

private:
    Window(SDL_Window* window, SDL_Renderer* renderer, bool vsync);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    bool vsync_;
};

}  // namespace tarnwick::engine
