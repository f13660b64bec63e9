#pragma once

#include <cstdint>

namespace tarnwick {

// The answer of a recipe or of one of its steps after it was advanced.
enum class CookbookStatus : std::int32_t { Running = 0, Success = 1, Failure = 2 };

}  // namespace tarnwick
