#pragma once

// Milestones of the start-up for timing runs (--trace-startup): each one is logged once with
// the wall clock, so that a script that noted the wall clock just before it started the process
// can tell how long after exec each milestone came, and with the milliseconds since the trace
// was enabled (the start of main). Off unless enabled; marking costs nothing then.

#include <string_view>

namespace tarnwick::engine {

class StartupTrace {
public:
    static void Enable();
    static bool enabled() { return enabled_; }
    // Logs "Startup trace: <milestone> at <wall clock> s (+<ms since enabled> ms)" the first
    // time the milestone is marked.
    static void Mark(std::string_view milestone);

private:
    static inline bool enabled_ = false;
};

}  // namespace tarnwick::engine
