#pragma once

// The daily challenge: one game per UTC calendar day, the same for every player. Its seed comes
// from the date alone (never from the network), and every random draw of a daily game comes from
// generators seeded from that seed (DailyStreamSeed), never from the process seed, so the same
// choices give the same game on every machine.
//
// A finished daily game is told by a short code: the date, each day's choice (the index of the
// chosen advisor among the three offered, and the option's index) and a check, in base 32 with
// Crockford's alphabet, grouped by four for reading. The check is the low 20 bits of a CRC-32 over
// the rest: it catches typos and casual edits, it proves nothing.
//
// Layout, most significant bit first: a 5-bit version, the date as 20 bits of days since
// 2000-01-01, the number of days as 10 bits, 3 bits per day (advisor index × 2 + option index, or
// NO_OPTION_CHOICE), zero bits up to a whole character, then the 20-bit check.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// A code that cannot be read: its message says why.
class DailyCodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a code carries.
struct DailyCodeContent {
    bool operator==(const DailyCodeContent&) const = default;

    // Days since 2000-01-01.
    std::int32_t dayNumber = 0;
    // One per day played, in day order: advisor index × 2 + option index, or NO_OPTION_CHOICE.
    std::vector<std::int32_t> choices;
};

class DailyChallenge {
public:
    static constexpr std::int32_t CODE_VERSION = 1;
    // A day that passed with no option to choose (the advisor had no suggestion).
    static constexpr std::int32_t NO_OPTION_CHOICE = 6;
    static constexpr std::int32_t OPTIONS_PER_ADVISOR = 2;
    // The longest game a code can tell.
    static constexpr std::int32_t MAX_CODE_DAYS = 1023;
    // The dates a daily challenge can have: 2020-01-01 to 2199-12-31.
    static constexpr std::int32_t FIRST_DAY_NUMBER = 7305;
    static constexpr std::int32_t LAST_DAY_NUMBER = 73048;

    // Days since 2000-01-01 of a "YYYY-MM-DD" date within the challenge's range; none when the
    // text is not such a date (a 30 February, a month 13, another layout).
    static std::optional<std::int32_t> ParseDate(std::string_view text);
    // "YYYY-MM-DD" of a day number.
    static std::string FormatDate(std::int32_t dayNumber);
    // Today's day number on the UTC calendar.
    static std::int32_t TodayUtc();

    // The seed of the day's game.
    static std::uint64_t SeedOfDay(std::int32_t dayNumber);
    // The seed of one generator of a daily game: `stream` names what it draws (advisors,
    // suggestions) and `key` which one (a phase, an advisor).
    static std::uint64_t DailyStreamSeed(std::uint64_t daySeed, std::uint32_t stream,
                                         std::int64_t key);
    static constexpr std::uint32_t ADVISORS_STREAM = 1;
    static constexpr std::uint32_t SUGGESTIONS_STREAM = 2;

    static std::int32_t Choice(std::int32_t advisorIndex, std::int32_t optionIndex);

    // The code of a game, grouped for reading ("XXXX-XXXX-..."); std::invalid_argument for a
    // day number, a choice or a length the layout cannot hold.
    static std::string EncodeCode(const DailyCodeContent& content);
    // The content of a code; letter case, hyphens and blanks do not matter and I, L and O read as
    // 1, 1 and 0. DailyCodeError naming the fault for a character outside the alphabet, a length
    // that does not fit, a failed check, another version, a date outside the range or a choice
    // that is no choice.
    static DailyCodeContent DecodeCode(std::string_view code);
};

}  // namespace tarnwick
