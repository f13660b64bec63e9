#pragma once

#include <cstdint>

namespace tarnwick {

// The button a generic dialog was closed with; NOT_SET while it is open.
enum class EGenericDialogResult : std::int32_t { NOT_SET = 0, OK = 1, YES = 2, NO = 3 };

}  // namespace tarnwick
