#pragma once

#include "foundation/MessageType.h"
#include "foundation/ObjectReference.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace tarnwick::Messages {

// A message on the bus: its sender, the receivers a MULTICAST message is for, when it was made
// (UTC, 100 ns ticks since 0001-01-01; recorded, not read by the game), its type, and whether it
// is marked for removal from the queues.
class Message {
public:
    explicit Message(ObjectReference messageSender);
    virtual ~Message() = default;

    void AddReceiver(ObjectReference receiver) { receivers.push_back(std::move(receiver)); }
    void SetMessageType(MessageType messageType) { type = messageType; }
    void SetNullified() { nullified = true; }

    ObjectReference sender;
    std::vector<ObjectReference> receivers;
    std::int64_t timestamp;
    MessageType type = MessageType::UNDEFINED;
    bool nullified = false;
};

}  // namespace tarnwick::Messages
