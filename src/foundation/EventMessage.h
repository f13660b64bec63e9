#pragma once

#include "foundation/EventObject.h"
#include "foundation/Message.h"

#include <memory>
#include <utility>

namespace tarnwick::Messages {

// A message carrying an event payload. It starts as MULTICAST; senders set BROADCAST.
class EventMessage : public Message {
public:
    EventMessage(ObjectReference messageSender, std::shared_ptr<EventObject> payload)
        : Message(std::move(messageSender)), eventObject(std::move(payload)) {
        type = MessageType::MULTICAST;
    }

    std::shared_ptr<EventObject> eventObject;
};

}  // namespace tarnwick::Messages
