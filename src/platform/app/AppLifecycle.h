#pragma once

// Tells the game when the application may be about to disappear without a clean stop: sent to
// the background (phones, minimised windows) or losing the input focus. Listeners use it to save
// what must survive; a clean stop destroys the scenes, which is their other chance. Main thread
// only; a listener that throws is logged and the others still run.

#include <cstdint>
#include <functional>

namespace tarnwick::engine {

enum class AppLifecycleEvent { EnteringBackground, FocusLost };

class AppLifecycle {
public:
    using Listener = std::function<void(AppLifecycleEvent)>;

    // The id to remove the listener with.
    static std::uint64_t AddListener(Listener listener);
    static void RemoveListener(std::uint64_t listenerId);
    // Runs every listener, in the order they were added.
    static void Notify(AppLifecycleEvent lifecycleEvent);
};

}  // namespace tarnwick::engine
