/*
 * Selects whether a dispatched message reaches listed receivers, all handlers or none.
 */
#pragma once

#include <cstdint>

namespace tarnwick::Messages {

enum class MessageType : std::int32_t { UNDEFINED = 0, MULTICAST = 1, BROADCAST = 2 };

}  // namespace tarnwick::Messages
