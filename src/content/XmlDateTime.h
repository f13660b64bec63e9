#pragma once

// A calendar date and clock time as written in a content attribute. Years run from 1 to 9999;
// a time-zone designator in the text is checked and then dropped, so the value is the clock
// time as written, never converted.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarnwick {

struct XmlDateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    // Fractional seconds, to the nanosecond (further digits are dropped).
    std::int32_t nanosecond = 0;

    bool operator==(const XmlDateTime&) const = default;

    // An XML Schema date ("2021-03-14") or date-time ("2021-03-14T09:26:53.5"), each with an
    // optional zone ("Z", "+02:00"), blanks allowed around it; none when it is neither.
    static std::optional<XmlDateTime> Parse(std::string_view text);
};

}  // namespace tarnwick
