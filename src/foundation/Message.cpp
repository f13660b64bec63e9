/*
 * Builds a message and stamps it with the UTC time of its construction.
 */
#include "foundation/Message.h"

#include "platform/time/Time.h"

namespace tarnwick::Messages {

Message::Message(ObjectReference messageSender)
    : sender(messageSender), timestamp(engine::Time::UtcTicks()) {}

}  // namespace tarnwick::Messages
