#pragma once

// Whether the window should draw with the GPU renderer. OpenGL drawn on the CPU (Mesa's llvmpipe
// under a virtual display, a machine without a GPU driver) is many times slower at this 2D work
// than SDL's own software renderer, so the game asks first. Loading OpenGL to ask costs time
// (about 80 ms here) and leaves the library and its idle renderer threads in the process, so
// the question is asked once per driver: the answer is kept in a file of the data folder with
// the identity of the display and of the OpenGL libraries on disk, and without a kept answer a
// short-lived child process opens a hidden window of its own and tries the GPU renderer there.
// This process loads OpenGL only when it will draw with it. The child is a fork of this process,
// which is safe only while this process runs one thread and has not loaded OpenGL (as at the
// start of the game); otherwise, and where no child process can be started (the web, other
// systems), the check runs here as the renderer is created (on Linux its answer is kept all the
// same).

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

struct SDL_Renderer;

namespace tarnwick::engine {

class RendererCheck {
public:
    enum class Verdict {
        // A GPU renderer that draws on a GPU; `detail` is SDL's name of the renderer.
        Gpu,
        // OpenGL drawn on the CPU; `detail` is the driver's renderer string.
        OpenGlOnCpu,
        // No GPU renderer could be created; `detail` is SDL's reason.
        NoGpuRenderer,
    };
    struct Answer {
        Verdict verdict = Verdict::NoGpuRenderer;
        std::string detail;
    };

    // The file of the data folder that keeps the answer.
    static constexpr const char* FILE_NAME = "renderer-check";

    // Before SDL's video starts: takes the answer kept in `folder` for this display and driver,
    // or starts the child that finds it (`folder` empty: nothing is kept).
    static RendererCheck Begin(const std::filesystem::path& folder);
    RendererCheck(RendererCheck&& other) noexcept;
    RendererCheck& operator=(RendererCheck&&) = delete;
    RendererCheck(const RendererCheck&) = delete;
    // Stops a child still running.
    ~RendererCheck();

    // The answer: the kept one, or the child's (kept for the next start). None when the child
    // gave none (it crashed, or took longer than CHILD_SECONDS), or when no child was started
    // and the check is left to this process (see isLeftToThisProcess).
    std::optional<Answer> Finish();
    bool isKept() const { return kept_.has_value(); }
    // Whether neither a kept answer nor a child answers: the caller checks in this process.
    bool isLeftToThisProcess() const { return !kept_ && !childStarted_; }
    // Keeps the answer this process found, for the next start.
    void Keep(const Answer& answer) const;

    // The display and OpenGL driver, as the kept answer is filed under: the variables that pick
    // them, the display server's socket and the libraries' sizes and times on disk.
    static std::string DriverIdentity();
    // The renderer string when `renderer` is OpenGL drawn on the CPU, else empty.
    static std::string SoftwareGlRasteriser(SDL_Renderer* renderer);

    static constexpr int CHILD_SECONDS = 5;

private:
    RendererCheck(std::filesystem::path folder, std::string identity);

    std::filesystem::path folder_;
    std::string identity_;
    std::optional<Answer> kept_;
    pid_t child_ = -1;
    int pipe_ = -1;
    bool childStarted_ = false;
};

}  // namespace tarnwick::engine
