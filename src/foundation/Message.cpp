/*
 * Fills in a new message's sender and stamps it with the current UTC time.
 */
#include "foundation/Message.h"

#include "platform/time/Time.h"

#include <utility>

namespace tarnwick::Messages {

Message::Message(ObjectReference messageSender)
    : sender(std::move(messageSender)), timestamp(engine::Time::UtcTicks()) {}

}  // namespace tarnwick::Messages
