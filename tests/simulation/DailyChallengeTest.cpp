// The daily challenge's dates and codes: a date names one day of the calendar or none, a code
// carries its date and choices back unchanged however it is typed, and a code that was mistyped,
// cut short or made up is refused with the reason.

#include "simulation/DailyChallenge.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tarnwick {
namespace {

// Calls DailyChallenge's functions directly, with no game session behind them, and compares the
// results with tables of cases. Dates go through ParseDate to a day number and back through
// FormatDate. Codes go through EncodeCode and DecodeCode, first untouched and then with edits that
// must either still read as the same game or be refused with a fitting DailyCodeError. The last
// test varies the length of the game and tries input that EncodeCode itself refuses.
TEST(DailyChallengeTest, ADateIsADayOfTheCalendarWithinTheChallengesYears) {
    const struct {
        const char* text = "";
        // Empty where ParseDate must refuse the text. Day 0 is 2000-01-01, so 2024-02-29 is 24 *
        // 365 days, plus 6 earlier leap days, plus 59, which makes 8825.
        std::optional<std::int32_t> dayNumber;
    } cases[] = {
        {"2027-01-02", 9863}, {"2020-01-01", DailyChallenge::FIRST_DAY_NUMBER},
        {"2024-02-29", 8825}, {"2199-12-31", DailyChallenge::LAST_DAY_NUMBER},
        {"2027-02-29", {}},   {"2027-04-31", {}},
        {"2027-13-01", {}},   {"2027-00-10", {}},
        {"2027-1-02", {}},    {"02-01-2027", {}},
        {"2019-12-31", {}},   {"2200-01-01", {}},
        {"2027-01-0x", {}},   {"", {}},
    };
    for (const auto& date : cases) {
        SCOPED_TRACE(date.text);
        EXPECT_EQ(DailyChallenge::ParseDate(date.text), date.dayNumber);
        if (date.dayNumber) {
            EXPECT_EQ(DailyChallenge::FormatDate(*date.dayNumber), date.text);
        }
    }
}

TEST(DailyChallengeTest, ACodeCarriesItsDateAndChoicesAndRefusesWhatWasChanged) {
    const DailyCodeContent game{9863, {0, 5, 3, 1, DailyChallenge::NO_OPTION_CHOICE, 2, 4}};
    const std::string code = DailyChallenge::EncodeCode(game);
    ASSERT_EQ(DailyChallenge::DecodeCode(code), game);
    for (std::size_t at = 4; at < code.size(); at += 5) {
        EXPECT_EQ(code[at], '-') << code << ": grouped by four";
    }

    std::string lowerCase = code;
    for (char& character : lowerCase) {
        character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    }
    std::string misread = code;
    for (char& character : misread) {
        character = character == '1' ? 'l' : character == '0' ? 'O' : character;
    }
    std::string flipped = code;
    // Index 4 is a hyphen, so index 6 is the second character of the second group. The choice
    // between Z and Y makes sure that the character really changes.
    flipped[6] = flipped[6] == 'Z' ? 'Y' : 'Z';
    std::string swapped = code;
    // The case needs these two characters to differ in this game's code, since swapping equal ones
    // would leave it readable.
    std::swap(swapped[0], swapped[2]);
    // Day 100 is 2000-04-10. EncodeCode writes it with a matching check, so DecodeCode gets as far
    // as the date before it refuses.
    const DailyCodeContent outOfRange{100, {0, 1}};
    const struct {
        const char* name;
        std::string code;
        // Empty: the code reads as `game`.
        std::string refusal;
    } cases[] = {
        {"as written", code, ""},
        {"in lower case", lowerCase, ""},
        {"with l for 1 and O for 0", misread, ""},
        {"without hyphens, with blanks", " " + std::string(code).erase(4, 1) + " ", ""},
        {"one character changed", flipped, "check does not match"},
        {"two characters swapped", swapped, "check does not match"},
        {"the last group cut off", code.substr(0, code.rfind('-')), "check does not match"},
        {"the first character lost", code.substr(1), "check does not match"},
        {"a character outside the alphabet", code + "U", "which no code holds"},
        {"too short to be a code", "0000-0", "too short"},
        {"a date before the first challenge", DailyChallenge::EncodeCode(outOfRange),
         "lies outside 2020-01-01 to 2199-12-31"},
    };
    for (const auto& codeCase : cases) {
        SCOPED_TRACE(codeCase.name);
        // An empty refusal needs its own branch, because an empty string is found in every
        // message.
        if (codeCase.refusal.empty()) {
            EXPECT_EQ(DailyChallenge::DecodeCode(codeCase.code), game);
            continue;
        }
        // The message matters as well as the type, so the error is caught here; reaching the line
        // after the call means nothing was thrown.
        try {
            DailyChallenge::DecodeCode(codeCase.code);
            ADD_FAILURE() << codeCase.code << " was read";
        } catch (const DailyCodeError& error) {
            EXPECT_NE(std::string(error.what()).find(codeCase.refusal), std::string::npos)
                << error.what();
        }
    }
}

TEST(DailyChallengeTest, EveryLengthOfGameRoundTrips) {
    for (std::size_t days = 0; days <= 64; ++days) {
        DailyCodeContent game{DailyChallenge::LAST_DAY_NUMBER, {}};
        for (std::size_t day = 0; day < days; ++day) {
            // Steps through 3, 1, 6, 4, 2, 0, 5 and repeats, so seven days use each choice from 0
            // to 6 once.
            game.choices.push_back(static_cast<std::int32_t>((day * 5 + 3) % 7));
        }
        EXPECT_EQ(DailyChallenge::DecodeCode(DailyChallenge::EncodeCode(game)), game) << days;
    }
    EXPECT_THROW(DailyChallenge::EncodeCode({9863, {8}}), std::invalid_argument);
    EXPECT_THROW(DailyChallenge::EncodeCode(
                     {9863, std::vector<std::int32_t>(DailyChallenge::MAX_CODE_DAYS + 1, 0)}),
                 std::invalid_argument);
}

}  // namespace
}  // namespace tarnwick
