#pragma once

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick::engine {

// Parsing and formatting of the plain values authored in scene and template files. Numbers use
// the invariant notation ("." decimal point) whatever the process locale; blanks around a value
// are ignored. Each parser returns nothing when the text is not a value of its type.
namespace ValueText {

std::string_view Trim(std::string_view text);
// Splits on `separator`, trimming each piece; an empty text gives no pieces.
std::vector<std::string_view> Split(std::string_view text, char separator);

std::optional<std::int32_t> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
// "true" or "false", any letter case.
std::optional<bool> ParseBool(std::string_view text);
// "x,y"
std::optional<Vector2> ParseVector2(std::string_view text);
// "x,y,z"
std::optional<Vector3> ParseVector3(std::string_view text);
// "#rrggbb", "#rrggbbaa", or "r,g,b[,a]" with channels in 0..1.
std::optional<Color> ParseColor(std::string_view text);
// "x,y,width,height"
std::optional<Rect> ParseRect(std::string_view text);

std::string Format(float value);
std::string Format(Vector2 value);
std::string Format(Vector3 value);
std::string Format(Color value);
std::string Format(Rect value);

}  // namespace ValueText
}  // namespace tarnwick::engine
