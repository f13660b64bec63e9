#pragma once

namespace tarnwick::engine {

// Whether this build can start worker threads. The web build is made without thread support
// (no shared memory, so any page can host it); the engine's workers then run on the main loop.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool WORKER_THREADS_AVAILABLE = false;
#else
inline constexpr bool WORKER_THREADS_AVAILABLE = true;
#endif

}  // namespace tarnwick::engine
