/*
 * Keeps a process-wide list of listeners in the order they were added and calls them one by one on
 * a lifecycle event, guarding each call on its own.
 */
#include "platform/app/AppLifecycle.h"

#include "platform/core/CaughtExceptions.h"

#include <string>
#include <utility>
#include <vector>

namespace tarnwick::engine {
namespace {

struct Registration {
    std::uint64_t id;
    AppLifecycle::Listener listener;
};

std::vector<Registration>& Listeners() {
    static std::vector<Registration> listeners;
    return listeners;
}

// Counts up and is not reused, so an old id cannot remove a newer listener; 0 is not handed out.
std::uint64_t nextListenerId = 1;

const char* NameOf(AppLifecycleEvent lifecycleEvent) {
    return lifecycleEvent == AppLifecycleEvent::EnteringBackground ? "entering the background"
                                                                   : "focus lost";
}

}  // namespace

std::uint64_t AppLifecycle::AddListener(Listener listener) {
    const std::uint64_t id = nextListenerId++;
    Listeners().push_back({id, std::move(listener)});
    return id;
}

void AppLifecycle::RemoveListener(std::uint64_t listenerId) {
    std::erase_if(Listeners(),
                  [listenerId](const Registration& entry) { return entry.id == listenerId; });
}

void AppLifecycle::Notify(AppLifecycleEvent lifecycleEvent) {
    // A copy, so that a listener may add or remove listeners.
    const std::vector<Registration> listeners = Listeners();
    // Because the loop runs over the copy, a listener removed during a round is still called in
    // it, and one added waits for the next.
    for (const Registration& entry : listeners) {
        CaughtExceptions::Guard(
            [lifecycleEvent] { return std::string("application ") + NameOf(lifecycleEvent); },
            [&entry, lifecycleEvent] { entry.listener(lifecycleEvent); });
    }
}

}  // namespace tarnwick::engine
