#pragma once

#include <exception>
#include <string>
#include <vector>

namespace tarnwick::engine {

// An exception the engine caught at a frame boundary instead of letting it end the process.
struct CaughtException {
    std::string context;  // what was running, e.g. "Update of Root/Panel:Button"
    std::string message;  // the exception's what()
};

// The record of caught exceptions. Each one is logged at error level when reported; the last
// MAX_KEPT stay readable for tests and diagnostics.
class CaughtExceptions {
public:
    static constexpr std::size_t MAX_KEPT = 256;

    static void Report(const std::string& context, const std::exception_ptr& exception);
    static const std::vector<CaughtException>& All();
    static std::size_t TotalCount();
    static void Clear();

    // Runs `action`, reporting anything it throws under `context`.
    template <typename Action, typename Context>
    static void Guard(const Context& context, Action&& action) {
        try {
            action();
        } catch (...) {
            Report(context(), std::current_exception());
        }
    }
};

}  // namespace tarnwick::engine
