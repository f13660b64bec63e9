#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace tarnwick::engine {

// The one optional argument a registered method takes when called by name.
using MethodArgument = std::variant<std::monostate, std::int32_t, float, std::string>;

enum class MethodParameter { None, Int, Float, String };

}  // namespace tarnwick::engine
