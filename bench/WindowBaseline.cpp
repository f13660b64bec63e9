// The least a program can do to show a window like the game's: SDL's video, a window of the
// same size and flags, the renderer the game picks (SDL's software renderer drawing straight
// into the window, as the game does where OpenGL is drawn on the CPU, or with
// --accelerated the GPU renderer with vsync), one frame of the game's background colour
// presented, and the end. With --trace-startup it logs the moment that frame was presented,
// the way the game does, so the two can be timed by the same script (bench/startup.sh):
//   build/bin/tarnwick_bench_window_baseline [--windowed WxH] [--accelerated] [--trace-startup]

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Options {
    int width = 1280;
    int height = 720;
    bool accelerated = false;
    bool trace = false;
};

Options ReadOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--accelerated") {
            options.accelerated = true;
        } else if (argument == "--trace-startup") {
            options.trace = true;
        } else if (argument == "--windowed" && i + 1 < argc) {
            std::sscanf(argv[++i], "%dx%d", &options.width, &options.height);
        } else {
            std::fprintf(stderr, "usage: %s [--windowed WxH] [--accelerated] [--trace-startup]\n",
                         argv[0]);
            std::exit(2);
        }
    }
    return options;
}

void TraceFirstFrame() {
    const double wall =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::fprintf(stderr, "[info] Startup trace: first frame shown at %.6f s\n", wall);
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ReadOptions(argc, argv);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_EVENTS) != 0 || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no display: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Tarnwick", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                              (options.accelerated ? SDL_WINDOW_OPENGL : 0));
    if (window == nullptr) {
        std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    if (!options.accelerated) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(
        window, -1,
        options.accelerated ? SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC
                            : SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        std::fprintf(stderr, "cannot create a renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 0x1d, 0x2b, 0x53, 0xff);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (options.trace) {
        TraceFirstFrame();
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
