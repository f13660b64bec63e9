#pragma once

#include <memory>
#include <string>
#include <utility>

namespace tarnwick {

// The base of every event payload. Its `name` is the event name: the payload class's own name,
// exactly as spelled, given by each payload class as EVENT_NAME. Handlers register under it.
class EventObject {
public:
    explicit EventObject(std::string eventName) : name(std::move(eventName)) {}
    virtual ~EventObject() = default;

    // The payload as a T when it is one. Otherwise a fresh T when the payload carries T's name,
    // and nullptr when it does not.
    template <typename T>
    static std::shared_ptr<T> GetInstance(const std::shared_ptr<EventObject>& eventObject) {
        if (auto typed = std::dynamic_pointer_cast<T>(eventObject)) {
            return typed;
        }
        auto fresh = std::make_shared<T>();
        if (eventObject && eventObject->name == fresh->name) {
            return fresh;
        }
        return nullptr;
    }

    std::string name;
};

}  // namespace tarnwick
