/*
 * Parses a date with optional time and zone in one pass from left to right. A DateReader holds the
 * position, and ReadDate, ReadTime and SkipZone each take their part from it in that order. Each
 * part checks its ranges as it reads, and Parse hands out the result only when all the text has
 * been used.
 */
#include "content/XmlDateTime.h"

#include "content/InvariantText.h"

namespace tarnwick {
namespace {

// Reads the text from left to right; every Take... leaves the position unchanged on failure.
class DateReader {
public:
    // Keeps only a view, so the text must outlive the reader.
    explicit DateReader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return position_ == text_.size(); }

    bool Take(char expected) {
        if (AtEnd() || text_[position_] != expected) {
            return false;
        }
        ++position_;
        return true;
    }

    // Exactly `count` decimal digits as a number.
    std::optional<int> TakeNumber(int count) {
        // The position never passes the end, so this unsigned subtraction cannot wrap.
        if (text_.size() - position_ < static_cast<std::size_t>(count)) {
            return std::nullopt;
        }
        int value = 0;
        for (int i = 0; i < count; ++i) {
            // Digits are read at an offset and the position moves only after all of them are
            // valid, which keeps a failed call free of effect.
            const char character = text_[position_ + static_cast<std::size_t>(i)];
            if (character < '0' || character > '9') {
                return std::nullopt;
            }
            value = value * 10 + (character - '0');
        }
        position_ += static_cast<std::size_t>(count);
        return value;
    }

    // One or more digits after the decimal point, as nanoseconds.
    std::optional<std::int32_t> TakeFraction() {
        std::int32_t nanoseconds = 0;
        // The first digit is worth 100,000,000 nanoseconds, so ".5" gives 500,000,000 and ".05"
        // gives 50,000,000.
        std::int32_t scale = 100'000'000;
        std::size_t digits = 0;
        while (!AtEnd() && text_[position_] >= '0' && text_[position_] <= '9') {
            nanoseconds += (text_[position_] - '0') * scale;
            // After nine digits the scale is 0: further digits are still consumed but add nothing.
            scale /= 10;
            ++position_;
            ++digits;
        }
        return digits > 0 ? std::optional<std::int32_t>(nanoseconds) : std::nullopt;
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

bool IsLeapYear(int year) {
    // Gregorian rule: 2000 and 2024 are leap years, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table; ReadDate checks it before calling.
int DaysInMonth(int year, int month) {
    constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : DAYS[month - 1];
}

bool ReadDate(DateReader& reader, XmlDateTime& result) {
    const auto year = reader.TakeNumber(4);
    // Four digits can spell 0000, which is refused here. The separator is taken in the same test,
    // so "2021/03" fails too.
    if (!year || *year < 1 || !reader.Take('-')) {
        return false;
    }
    const auto month = reader.TakeNumber(2);
    if (!month || *month < 1 || *month > 12 || !reader.Take('-')) {
        return false;
    }
    const auto day = reader.TakeNumber(2);
    if (!day || *day < 1 || *day > DaysInMonth(*year, *month)) {
        return false;
    }
    result.year = *year;
    result.month = *month;
    result.day = *day;
    return true;
}

bool ReadTime(DateReader& reader, XmlDateTime& result) {
    const auto hour = reader.TakeNumber(2);
    // Hour 24 is refused, even as "24:00:00".
    if (!hour || *hour > 23 || !reader.Take(':')) {
        return false;
    }
    const auto minute = reader.TakeNumber(2);
    if (!minute || *minute > 59 || !reader.Take(':')) {
        return false;
    }
    const auto second = reader.TakeNumber(2);
    // Seconds stop at 59, so a leap second written as 60 is refused.
    if (!second || *second > 59) {
        return false;
    }
    result.hour = *hour;
    result.minute = *minute;
    result.second = *second;
    if (reader.Take('.')) {
        const auto fraction = reader.TakeFraction();
        // A point without digits, as in "09:26:53.", fails. The result is already partly filled by
        // then, but Parse discards it.
        if (!fraction) {
            return false;
        }
        result.nanosecond = *fraction;
    }
    return true;
}

// "Z", "+hh:mm" or "-hh:mm" up to 14:00, or nothing.
bool SkipZone(DateReader& reader) {
    if (reader.AtEnd() || reader.Take('Z')) {
        return true;
    }
    // A failed Take does not move, so the second call looks at the same character.
    if (!reader.Take('+') && !reader.Take('-')) {
        return false;
    }
    const auto hours = reader.TakeNumber(2);
    if (!hours || !reader.Take(':')) {
        return false;
    }
    const auto minutes = reader.TakeNumber(2);
    // "+13:59" and "-14:00" pass, "+14:01" does not.
    return minutes && *minutes <= 59 && (*hours < 14 || (*hours == 14 && *minutes == 0));
}

}  // namespace

std::optional<XmlDateTime> XmlDateTime::Parse(std::string_view text) {
    DateReader reader(InvariantText::TrimBlanks(text));
    XmlDateTime result;
    if (!ReadDate(reader, result)) {
        return std::nullopt;
    }
    // Without a "T" the time fields keep their zero defaults. Once it is taken, a full time must
    // follow.
    if (reader.Take('T') && !ReadTime(reader, result)) {
        return std::nullopt;
    }
    // SkipZone can succeed with text still left, as in "2021-03-14Zx", so the end is tested
    // separately.
    if (!SkipZone(reader) || !reader.AtEnd()) {
        return std::nullopt;
    }
    return result;
}

}  // namespace tarnwick
