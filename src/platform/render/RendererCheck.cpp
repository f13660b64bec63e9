/*
 * Finds out, before the process starts SDL video itself, whether SDL's renderer would run on the
 * GPU, and keeps the answer for later starts. Begin looks for an answer stored under the present
 * driver identity; failing that, it forks a child that opens a hidden window, tries an accelerated
 * renderer and writes one line to a pipe. Finish returns the stored answer, or waits a limited
 * time for the child's, stores it and reaps the child. An object that holds a child must reach
 * Finish or its destructor, since both close the pipe and collect the process.
 */
#include "platform/render/RendererCheck.h"

#include "platform/device/FileWrites.h"
#include "platform/log/Log.h"

#include <SDL.h>

#if defined(__linux__) && !defined(__ANDROID__)
// Without this macro no child is ever started and KeepAnswer writes nothing, so Finish can return
// only an answer that Begin read from the folder.
#define TARNWICK_RENDERER_CHECK_IN_CHILD 1
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>

namespace tarnwick::engine {
namespace {

// Names OpenGL drivers that rasterise on the CPU give as their renderer.
constexpr const char* SOFTWARE_GL_RENDERERS[] = {
    "llvmpipe",    "softpipe",    "Software Rasterizer",
    "SwiftShader", "GDI Generic", "Apple Software Renderer"};

// The variables that choose the display and the OpenGL driver.
constexpr const char* DRIVER_VARIABLES[] = {"SDL_VIDEODRIVER",
                                            "DISPLAY",
                                            "WAYLAND_DISPLAY",
                                            "XDG_RUNTIME_DIR",
                                            "LD_LIBRARY_PATH",
                                            "LIBGL_ALWAYS_SOFTWARE",
                                            "LIBGL_DRIVERS_PATH",
                                            "GALLIUM_DRIVER",
                                            "MESA_LOADER_DRIVER_OVERRIDE",
                                            "__GLX_VENDOR_LIBRARY_NAME",
                                            "__EGL_VENDOR_LIBRARY_FILENAMES"};

// The OpenGL libraries, looked for beside SDL's own library, and the folder of Mesa's drivers.
[[maybe_unused]] constexpr const char* GL_LIBRARIES[] = {"libGL.so.1",         "libGLX_mesa.so.0",
                                                         "libGLX_nvidia.so.0", "libEGL.so.1",
                                                         "libEGL_mesa.so.0",   "dri"};

// Indexed by the numeric value of RendererCheck::Verdict, so the order must follow that enum. The
// words also stand in kept files: after renaming one, files holding the old word no longer parse
// and count as no answer.
constexpr const char* VERDICT_WORDS[] = {"gpu", "cpu", "none"};

// Both the kept file and the pipe message are read by lines, so a line break inside an error text
// or an environment value would cut the record short.
std::string Line(std::string text) {
    for (char& character : text) {
        if (character == '\n' || character == '\r') {
            character = ' ';
        }
    }
    return text;
}

// Gives the verdict word, a tab and the detail, for example "cpu", a tab and "llvmpipe". The
// caller adds the line end.
[[maybe_unused]] std::string FormatAnswer(const RendererCheck::Answer& answer) {
    return std::string(VERDICT_WORDS[static_cast<int>(answer.verdict)]) + "\t" +
           Line(answer.detail);
}

// Reverses FormatAnswer. Only the first tab separates, so tabs within the detail survive; text
// without a tab or with an unknown word gives nullopt, which covers empty text from a child that
// died early.
std::optional<RendererCheck::Answer> ParseAnswer(std::string_view line) {
    const auto tab = line.find('\t');
    if (tab == std::string_view::npos) {
        return std::nullopt;
    }
    for (int verdict = 0; verdict < 3; ++verdict) {
        if (line.substr(0, tab) == VERDICT_WORDS[verdict]) {
            return RendererCheck::Answer{static_cast<RendererCheck::Verdict>(verdict),
                                         std::string(line.substr(tab + 1))};
        }
    }
    return std::nullopt;
}

// The file holds the identity on its first line and the answer on its second. A missing file, a
// missing line or another identity all give nullopt, so a changed driver setup leads to a new
// check.
std::optional<RendererCheck::Answer> ReadKeptAnswer(const std::filesystem::path& folder,
                                                    const std::string& identity) {
    if (folder.empty()) {
        return std::nullopt;
    }
    std::ifstream file(folder / RendererCheck::FILE_NAME);
    std::string keptIdentity;
    std::string answer;
    if (!std::getline(file, keptIdentity) || !std::getline(file, answer) ||
        keptIdentity != identity) {
        return std::nullopt;
    }
    return ParseAnswer(answer);
}

// Writes the file whole under a temporary name and renames it over the old one, so a reader
// never finds half an answer. A file that cannot be written only costs the next start a check.
void KeepAnswer(const std::filesystem::path& folder, const std::string& identity,
                const RendererCheck::Answer& answer) {
#ifdef TARNWICK_RENDERER_CHECK_IN_CHILD
    if (folder.empty()) {
        return;
    }
    const std::filesystem::path file = folder / RendererCheck::FILE_NAME;
    const std::filesystem::path temporary =
        folder / (std::string(RendererCheck::FILE_NAME) + ".tmp");
    const std::string text = identity + "\n" + FormatAnswer(answer) + "\n";
    // A descriptor of -1 also stands for a stale temporary file that could not be cleared; nothing
    // is written then and the previous answer file stays as it was.
    const int descriptor =
        file_writes::RemoveStale(temporary) ? file_writes::CreateExclusive(temporary, 0644) : -1;
    bool written = descriptor >= 0 && file_writes::WriteAll(descriptor, text);
    if (descriptor >= 0) {
        // The close comes first in the condition so that it runs even after a failed write; a
        // failing close counts as a failed write too, which stops the rename.
        written = ::close(descriptor) == 0 && written;
    }
    std::error_code error;
    if (written) {
        std::filesystem::rename(temporary, file, error);
    }
    if (!written || error) {
        std::filesystem::remove(temporary, error);
        Log::Warning("Cannot keep the renderer check's answer in {}", file.string());
    }
#else
    (void)folder;
    (void)identity;
    (void)answer;
#endif
}

#ifdef TARNWICK_RENDERER_CHECK_IN_CHILD
// Whether a fork of this process could run SDL's video and OpenGL: only one thread runs (no
// lock can be left held by another) and no OpenGL library is loaded yet.
bool SafeToFork() {
    // Each entry of /proc/self/task is one thread of this process. If the folder cannot be read
    // the count means nothing, so the answer is no.
    std::error_code error;
    std::size_t threads = 0;
    for (std::filesystem::directory_iterator task("/proc/self/task", error), end;
         !error && task != end; task.increment(error)) {
        ++threads;
    }
    if (error || threads != 1) {
        return false;
    }
    // RTLD_NOLOAD loads nothing and returns a handle only for a library already in the process.
    // That handle adds a reference, which dlclose gives back.
    for (const char* library : {"libGL.so.1", "libGLX.so.0", "libEGL.so.1", "libOpenGL.so.0"}) {
        if (void* loaded = dlopen(library, RTLD_LAZY | RTLD_NOLOAD)) {
            dlclose(loaded);
            return false;
        }
    }
    return true;
}

// "size:modification time" of what stands at `path`, or "-" when nothing does.
std::string FileStamp(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return "-";
    }
    // The inode number comes first, so that a file put in place of another of equal size and time
    // still tends to get a different stamp.
    return std::to_string(status.st_ino) + ":" + std::to_string(status.st_size) + ":" +
           std::to_string(status.st_mtim.tv_sec) + "." + std::to_string(status.st_mtim.tv_nsec);
}

// The socket of the display server named by the environment: a server started anew (another
// display on the same name) makes a new socket.
std::filesystem::path DisplaySocket() {
    if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland != nullptr && *wayland) {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        // An absolute WAYLAND_DISPLAY replaces the runtime folder here, because joining a path
        // with an absolute one yields the absolute one.
        return std::filesystem::path(runtime != nullptr ? runtime : "") / wayland;
    }
    const char* display = std::getenv("DISPLAY");
    // A display with a host name before the colon has no socket looked up; the empty path makes
    // FileStamp give "-".
    if (display == nullptr || display[0] != ':') {
        return {};
    }
    // Drops the screen number: ":1.0" becomes "1" and the socket is /tmp/.X11-unix/X1. Without a
    // dot, find gives npos and the whole rest is kept.
    std::string number(display + 1);
    number = number.substr(0, number.find('.'));
    return std::filesystem::path("/tmp/.X11-unix") / ("X" + number);
}

// What the child process answers, in this process's own SDL: a hidden window and the GPU
// renderer SDL would pick for it.
RendererCheck::Answer CheckHere() {
    // Any failure up to the renderer's creation is reported as NoGpuRenderer with SDL's error
    // text. Nothing made here is destroyed, as the child ends right after answering.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return {RendererCheck::Verdict::NoGpuRenderer, SDL_GetError()};
    }
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        return {RendererCheck::Verdict::NoGpuRenderer, SDL_GetError()};
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        return {RendererCheck::Verdict::NoGpuRenderer, SDL_GetError()};
    }
    // An accelerated renderer may still be OpenGL rasterised on the CPU, so the driver's own name
    // is asked before the verdict is Gpu.
    if (std::string rasteriser = RendererCheck::SoftwareGlRasteriser(renderer);
        !rasteriser.empty()) {
        return {RendererCheck::Verdict::OpenGlOnCpu, std::move(rasteriser)};
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    return {RendererCheck::Verdict::Gpu, info.name != nullptr ? info.name : ""};
}
#endif

}  // namespace

// Returns the driver's full renderer name when it contains one of SOFTWARE_GL_RENDERERS, otherwise
// an empty string; empty therefore also covers renderers not on OpenGL and names that cannot be
// read. The renderer's OpenGL context must be current on the calling thread, as glGetString
// answers for the current context.
std::string RendererCheck::SoftwareGlRasteriser(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // Comparing six characters takes in SDL's "opengl", "opengles" and "opengles2" renderers
    // alike.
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

// Joins what can change the choice of driver into one line that is compared as a whole, so any
// difference makes a kept answer void. An unset variable and an empty one read the same.
std::string RendererCheck::DriverIdentity() {
    std::string identity = "SDL " + std::to_string(SDL_COMPILEDVERSION);
    for (const char* variable : DRIVER_VARIABLES) {
        const char* value = std::getenv(variable);
        identity += std::string(";") + variable + "=" + (value != nullptr ? value : "");
    }
#ifdef TARNWICK_RENDERER_CHECK_IN_CHILD
    identity += ";display=" + FileStamp(DisplaySocket());
    Dl_info library{};
    // Finds the file that SDL_Init was loaded from, to stamp the OpenGL libraries in the same
    // folder. An absent one is noted as "-", so installing it later changes the identity as well.
    if (dladdr(reinterpret_cast<void*>(&SDL_Init), &library) != 0 && library.dli_fname != nullptr) {
        const std::filesystem::path folder = std::filesystem::path(library.dli_fname).parent_path();
        identity += ";libraries=" + folder.string();
        for (const char* name : GL_LIBRARIES) {
            identity += std::string(";") + name + "=" + FileStamp(folder / name);
        }
    }
#endif
    return Line(identity);
}

RendererCheck::RendererCheck(std::filesystem::path folder, std::string identity)
    : folder_(std::move(folder)), identity_(std::move(identity)) {}

// The source gives up its child and pipe by taking -1 for both; otherwise its destructor would
// kill the child and close the pipe that the new object now holds.
RendererCheck::RendererCheck(RendererCheck&& other) noexcept
    : folder_(std::move(other.folder_)),
      identity_(std::move(other.identity_)),
      kept_(std::move(other.kept_)),
      child_(std::exchange(other.child_, -1)),
      pipe_(std::exchange(other.pipe_, -1)),
      childStarted_(other.childStarted_) {}

// Stores the answer under the identity taken when the object was made, not one worked out anew.
void RendererCheck::Keep(const Answer& answer) const {
    KeepAnswer(folder_, identity_, answer);
}

// Must run while the process has a single thread and no OpenGL library loaded, or SafeToFork
// refuses and no child is started. A failed pipe or fork is not an error either: the check is
// returned without a child.
RendererCheck RendererCheck::Begin(const std::filesystem::path& folder) {
    RendererCheck check(folder, DriverIdentity());
    check.kept_ = ReadKeptAnswer(folder, check.identity_);
#ifdef TARNWICK_RENDERER_CHECK_IN_CHILD
    if (check.kept_ || !SafeToFork()) {
        return check;
    }
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return check;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        // The child: it shares nothing of this process's display (SDL's video has not started
        // here), answers on the pipe and ends without running this process's exit handlers.
        ::close(ends[0]);
        const std::string answer = FormatAnswer(CheckHere()) + "\n";
        ssize_t ignored = ::write(ends[1], answer.data(), answer.size());
        (void)ignored;
        ::_exit(0);
    }
    ::close(ends[1]);
    if (child < 0) {
        ::close(ends[0]);
        return check;
    }
    // By now the parent has closed its own writing end. Were it still open, Finish would never see
    // the end of the pipe and would wait until the deadline.
    check.child_ = child;
    check.pipe_ = ends[0];
    check.childStarted_ = true;
#endif
    return check;
}

// Blocks for at most about CHILD_SECONDS while reading, then reaps the child. The child's answer
// is handed out once: it is not put in kept_, so a second call gives nullopt.
std::optional<RendererCheck::Answer> RendererCheck::Finish() {
    if (kept_) {
        return kept_;
    }
#ifdef TARNWICK_RENDERER_CHECK_IN_CHILD
    if (child_ < 0) {
        return std::nullopt;
    }
    std::string text;
    // Fixed once before the loop, so an answer arriving in pieces does not extend the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(CHILD_SECONDS);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        pollfd wait{pipe_, POLLIN, 0};
        // The test for no time left must come before poll, which takes a negative timeout as
        // waiting without end.
        if (left <= 0 || ::poll(&wait, 1, static_cast<int>(left)) <= 0) {
            ::kill(child_, SIGKILL);
            Log::Warning("The renderer check did not answer within {} s", CHILD_SECONDS);
            break;
        }
        char buffer[512];
        const ssize_t got = ::read(pipe_, buffer, sizeof buffer);
        // Zero means the child has closed its end, the normal way out of the loop; a read error
        // ends it too, and the text so far is then parsed.
        if (got <= 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(std::exchange(pipe_, -1));
    // Setting child_ to -1 as it is reaped keeps the destructor from signalling a process number
    // that the system may have given to another process.
    int status = 0;
    ::waitpid(std::exchange(child_, -1), &status, 0);
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    std::optional<Answer> answer = ParseAnswer(text);
    // Every verdict is stored, NoGpuRenderer included, and stands until the identity changes. A
    // missing answer is not stored, so the next start checks again.
    if (answer) {
        KeepAnswer(folder_, identity_, *answer);
    } else {
        Log::Warning("The renderer check gave no answer (exit status {})", status);
    }
    return answer;
#else
    return std::nullopt;
#endif
}

// Reached with a child only when Finish was not called. The kill comes first so that waitpid need
// not wait for the check to end by itself, and the wait leaves no zombie behind.
RendererCheck::~RendererCheck() {
#ifdef TARNWICK_RENDERER_CHECK_IN_CHILD
    if (child_ >= 0) {
        ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
    }
    if (pipe_ >= 0) {
        ::close(pipe_);
    }
#endif
}

}  // namespace tarnwick::engine
