#pragma once

#include "foundation/EventMessage.h"
#include "foundation/ObjectReference.h"

#include <functional>
#include <utility>

namespace tarnwick::Messages {

// A registration on the bus: the owner (identity for removal and MULTICAST matching) and the
// callback. Two handlers are the same only if they are the same object.
class EventMessageHandler {
public:
    using Action = std::function<void(const EventMessage&)>;

    EventMessageHandler(ObjectReference owner, Action callback)
        : handler(std::move(owner)), action(std::move(callback)) {}

    ObjectReference handler;
    Action action;
};

}  // namespace tarnwick::Messages
