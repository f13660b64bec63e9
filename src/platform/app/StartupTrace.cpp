/*
 * Logs named start-up milestones with two times each. Enable sets the flag, the reference time and
 * an empty set of names; Mark reads all three, so it logs nothing until Enable has run, and a
 * second Enable lets every name be logged again.
 */
#include "platform/app/StartupTrace.h"

#include "platform/log/Log.h"

#include <chrono>
#include <set>
#include <string>

namespace tarnwick::engine {
namespace {

std::chrono::steady_clock::time_point& EnabledAt() {
    static std::chrono::steady_clock::time_point at;
    return at;
}

// The transparent std::less<> lets contains() take a string_view without building a std::string.
std::set<std::string, std::less<>>& Marked() {
    static std::set<std::string, std::less<>> marked;
    return marked;
}

}  // namespace

void StartupTrace::Enable() {
    enabled_ = true;
    EnabledAt() = std::chrono::steady_clock::now();
    Marked().clear();
}

void StartupTrace::Mark(std::string_view milestone) {
    if (!enabled_ || Marked().contains(milestone)) {
        return;
    }
    Marked().emplace(milestone);
    const double wall =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    const double sinceEnabled =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - EnabledAt())
            .count();
    Log::Info("Startup trace: {} at {:.6f} s (+{:.1f} ms)", milestone, wall, sinceEnabled);
}

}  // namespace tarnwick::engine
