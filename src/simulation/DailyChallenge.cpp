/*
 * Turns calendar dates into day numbers, day numbers into seeds, and finished games into short
 * text codes and back. The date functions rest on a pair of inverse conversions, which ParseDate
 * runs both ways to reject impossible dates. Encoding packs the fields into bits, writes them as
 * characters and appends a check over those characters. Decoding cleans the text, compares the
 * check, and only then reads the fields, in the order they were written.
 */
#include "simulation/DailyChallenge.h"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <ctime>

namespace tarnwick {
namespace {

// A character's position is its five-bit value, so reordering the letters would change what
// existing codes mean. I, L, O and U are absent: Normalized turns the first three into digits and
// refuses U.
constexpr std::string_view ALPHABET = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int BITS_PER_CHARACTER = 5;
constexpr int VERSION_BITS = 5;
constexpr int DATE_BITS = 20;
constexpr int LENGTH_BITS = 10;
constexpr int CHOICE_BITS = 3;
constexpr int CHECK_BITS = 20;
constexpr int CHECK_CHARACTERS = CHECK_BITS / BITS_PER_CHARACTER;
constexpr int HEADER_BITS = VERSION_BITS + DATE_BITS + LENGTH_BITS;
constexpr std::size_t GROUP_LENGTH = 4;
// Days from 1970-01-01 to 2000-01-01.
constexpr std::int64_t EPOCH_2000 = 10957;
constexpr std::int64_t SECONDS_PER_DAY = 86400;

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
    // January and February count as months 10 and 11 of the year before, so a leap day falls at
    // the very end of the shifted year and moves no other month.
    year -= month <= 2 ? 1 : 0;
    // Division rounds towards zero, so a negative year first loses 399 to round down: year -1
    // gives era -1 and yearOfEra 399 rather than a negative remainder.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    // From March on, five months in a row take 153 days, and this formula gives the days before a
    // month: April (index 1) gives 31, January (index 10) gives 306.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
    std::int64_t year;
    std::int64_t month;
    std::int64_t day;
};

// Undoes DaysFromCivil, counting from 1 March of year 0, which lies 719468 days before 1970-01-01.
CivilDate CivilFromDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days before dividing by 365. The last term matters on the era's final
    // day: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const std::int64_t month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// Each step can be undone, so different inputs give different results, while neighbouring inputs
// end up far apart in their bits. Changing a constant would change the seeds of every daily game.
std::uint64_t SplitMix(std::uint64_t value) {
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27U)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31U);
}

std::uint32_t Crc32(std::string_view text) {
    std::uint32_t crc = 0xFFFFFFFFU;
    for (const char character : text) {
        crc ^= static_cast<std::uint8_t>(character);
        for (int bit = 0; bit < 8; ++bit) {
            // Zero minus the low bit is a mask of all ones or all zeros, so the polynomial is
            // applied only when the bit shifted out is 1.
            crc = (crc >> 1U) ^ (0xEDB88320U & (0U - (crc & 1U)));
        }
    }
    return ~crc;
}

class BitWriter {
public:
    // Writes the highest of the `width` bits first and drops anything above them without notice,
    // so callers must check the range beforehand.
    void Put(std::uint32_t value, int width) {
        for (int bit = width - 1; bit >= 0; --bit) {
            bits_.push_back(((value >> static_cast<unsigned>(bit)) & 1U) != 0);
        }
    }
    // The bits so far, padded with zeros to whole characters.
    std::string Characters() {
        // The padding goes into the stored bits themselves, so a Put after this call would land
        // behind the zeros.
        while (bits_.size() % BITS_PER_CHARACTER != 0) {
            bits_.push_back(false);
        }
        std::string text;
        for (std::size_t at = 0; at < bits_.size(); at += BITS_PER_CHARACTER) {
            std::uint32_t value = 0;
            for (int bit = 0; bit < BITS_PER_CHARACTER; ++bit) {
                value = (value << 1U) | (bits_[at + static_cast<std::size_t>(bit)] ? 1U : 0U);
            }
            text += ALPHABET[value];
        }
        return text;
    }

private:
    std::vector<bool> bits_;
};

class BitReader {
public:
    // Expects characters that have passed Normalized; the lookup here has no branch for one
    // outside the alphabet.
    explicit BitReader(std::string_view characters) {
        for (const char character : characters) {
            const auto value = static_cast<std::uint32_t>(ALPHABET.find(character));
            for (int bit = BITS_PER_CHARACTER - 1; bit >= 0; --bit) {
                bits_.push_back(((value >> static_cast<unsigned>(bit)) & 1U) != 0);
            }
        }
    }
    std::size_t Left() const { return bits_.size() - next_; }
    // Does not test for the end of the bits: the caller must know that `width` more are there.
    std::uint32_t Take(int width) {
        std::uint32_t value = 0;
        for (int bit = 0; bit < width; ++bit) {
            value = (value << 1U) | (bits_[next_++] ? 1U : 0U);
        }
        return value;
    }

private:
    std::vector<bool> bits_;
    std::size_t next_ = 0;
};

// The code's characters alone, in the alphabet's own letters; DailyCodeError for another one.
std::string Normalized(std::string_view code) {
    std::string characters;
    for (const char raw : code) {
        if (raw == '-' || raw == ' ') {
            continue;
        }
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char can hold.
        char character = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
        if (character == 'I' || character == 'L') {
            character = '1';
        } else if (character == 'O') {
            character = '0';
        }
        if (ALPHABET.find(character) == std::string_view::npos) {
            throw DailyCodeError(fmt::format("the code holds '{}', which no code holds", raw));
        }
        characters += character;
    }
    return characters;
}

std::string Grouped(const std::string& characters) {
    std::string text;
    for (std::size_t at = 0; at < characters.size(); at += GROUP_LENGTH) {
        text += (text.empty() ? "" : "-") + characters.substr(at, GROUP_LENGTH);
    }
    return text;
}

// Rounds up to whole characters: 0 days take 35 bits, or 7 characters, and 1 day takes 38 bits, or
// 8. Both 4 and 5 days take 10, which is why the code also stores the number of days.
std::size_t PayloadCharacters(std::size_t days) {
    const std::size_t bits = HEADER_BITS + days * CHOICE_BITS;
    return (bits + BITS_PER_CHARACTER - 1) / BITS_PER_CHARACTER;
}

std::string CheckCharacters(std::string_view payload) {
    BitWriter check;
    check.Put(Crc32(payload) & ((1U << CHECK_BITS) - 1U), CHECK_BITS);
    return check.Characters();
}

}  // namespace

std::optional<std::int32_t> DailyChallenge::ParseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const auto number = [&text](std::size_t from, std::size_t length) -> std::optional<int> {
        int value = 0;
        for (std::size_t at = from; at < from + length; ++at) {
            if (std::isdigit(static_cast<unsigned char>(text[at])) == 0) {
                return std::nullopt;
            }
            value = value * 10 + (text[at] - '0');
        }
        return value;
    };
    const auto year = number(0, 4);
    const auto month = number(5, 2);
    const auto day = number(8, 2);
    if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1) {
        return std::nullopt;
    }
    // 2023-02-30 becomes the day number of 2023-03-02, so the month that comes back is 3, not 2,
    // and the text is refused.
    const std::int64_t days = DaysFromCivil(*year, *month, *day) - EPOCH_2000;
    // A day past the month's end comes back as another date.
    const CivilDate back = CivilFromDays(days + EPOCH_2000);
    if (back.year != *year || back.month != *month || back.day != *day || days < FIRST_DAY_NUMBER ||
        days > LAST_DAY_NUMBER) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(days);
}

std::string DailyChallenge::FormatDate(std::int32_t dayNumber) {
    const CivilDate date = CivilFromDays(dayNumber + EPOCH_2000);
    return fmt::format("{:04}-{:02}-{:02}", date.year, date.month, date.day);
}

std::int32_t DailyChallenge::TodayUtc() {
    const auto seconds = static_cast<std::int64_t>(std::time(nullptr));
    // Whole division drops the time of day, so the number changes at midnight UTC.
    return static_cast<std::int32_t>(seconds / SECONDS_PER_DAY - EPOCH_2000);
}

std::uint64_t DailyChallenge::SeedOfDay(std::int32_t dayNumber) {
    return SplitMix(0x7461726E7769636BULL ^ static_cast<std::uint64_t>(dayNumber));
}

std::uint64_t DailyChallenge::DailyStreamSeed(std::uint64_t daySeed, std::uint32_t stream,
                                              std::int64_t key) {
    // The stream is mixed before the key comes in. With a single xor of both, stream 1 with key 2
    // would share its seed with stream 2 and key 1.
    return SplitMix(SplitMix(daySeed ^ stream) ^ static_cast<std::uint64_t>(key));
}

// Three advisors with two options fill 0 to 5 (advisor 2, option 1 gives 5), which leaves 6 free
// for NO_OPTION_CHOICE.
std::int32_t DailyChallenge::Choice(std::int32_t advisorIndex, std::int32_t optionIndex) {
    return advisorIndex * OPTIONS_PER_ADVISOR + optionIndex;
}

std::string DailyChallenge::EncodeCode(const DailyCodeContent& content) {
    if (content.dayNumber < 0 || content.dayNumber >= (1 << DATE_BITS)) {
        throw std::invalid_argument(
            fmt::format("day number {} does not fit a code", content.dayNumber));
    }
    if (content.choices.size() > static_cast<std::size_t>(MAX_CODE_DAYS)) {
        throw std::invalid_argument(fmt::format("a code tells at most {} days, not {}",
                                                MAX_CODE_DAYS, content.choices.size()));
    }
    BitWriter payload;
    payload.Put(CODE_VERSION, VERSION_BITS);
    payload.Put(static_cast<std::uint32_t>(content.dayNumber), DATE_BITS);
    payload.Put(static_cast<std::uint32_t>(content.choices.size()), LENGTH_BITS);
    for (const std::int32_t choice : content.choices) {
        // Without this test Put would cut a larger value to its low three bits, and a 9 would be
        // stored as a 1.
        if (choice < 0 || choice >= (1 << CHOICE_BITS)) {
            throw std::invalid_argument(fmt::format("choice {} does not fit a code", choice));
        }
        payload.Put(static_cast<std::uint32_t>(choice), CHOICE_BITS);
    }
    const std::string characters = payload.Characters();
    return Grouped(characters + CheckCharacters(characters));
}

DailyCodeContent DailyChallenge::DecodeCode(std::string_view code) {
    const std::string characters = Normalized(code);
    const std::size_t shortest = PayloadCharacters(0) + CHECK_CHARACTERS;
    if (characters.size() < shortest) {
        throw DailyCodeError(fmt::format("the code is too short: {} characters, at least {}",
                                         characters.size(), shortest));
    }
    const std::string payload = characters.substr(0, characters.size() - CHECK_CHARACTERS);
    // The check is computed over the cleaned characters, just as EncodeCode does, so hyphens and
    // letter case cannot make it fail. It comes before any field is read, so a typo is reported as
    // such and not as a strange date or version.
    if (CheckCharacters(payload) != characters.substr(payload.size())) {
        throw DailyCodeError("the code's check does not match: a character is wrong or missing");
    }
    BitReader bits(payload);
    const std::uint32_t version = bits.Take(VERSION_BITS);
    if (version != CODE_VERSION) {
        throw DailyCodeError(fmt::format("the code is of version {}; this game reads version {}",
                                         version, CODE_VERSION));
    }
    DailyCodeContent content;
    content.dayNumber = static_cast<std::int32_t>(bits.Take(DATE_BITS));
    if (content.dayNumber < FIRST_DAY_NUMBER || content.dayNumber > LAST_DAY_NUMBER) {
        throw DailyCodeError(
            fmt::format("the code's date {} lies outside {} to {}", FormatDate(content.dayNumber),
                        FormatDate(FIRST_DAY_NUMBER), FormatDate(LAST_DAY_NUMBER)));
    }
    const std::uint32_t days = bits.Take(LENGTH_BITS);
    // Must come before the loop: it proves that the payload holds three bits for each of the days
    // about to be taken.
    if (PayloadCharacters(days) != payload.size()) {
        throw DailyCodeError(
            fmt::format("the code says {} days, which take {} characters before the check, not {}",
                        days, PayloadCharacters(days), payload.size()));
    }
    for (std::uint32_t day = 1; day <= days; ++day) {
        const auto choice = static_cast<std::int32_t>(bits.Take(CHOICE_BITS));
        if (choice > NO_OPTION_CHOICE) {
            throw DailyCodeError(fmt::format("day {} of the code holds no choice", day));
        }
        content.choices.push_back(choice);
    }
    return content;
}

}  // namespace tarnwick
