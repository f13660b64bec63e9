// The game's own localization table: every entry is written in each offered language, and the
// table's languages are exactly the offered ones, in their order.

#include "services/LocalizationTableReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

TEST(LocalizationTableTest, EveryEntryIsWrittenInEveryOfferedLanguage) {
    std::ifstream file(std::filesystem::path(TARNWICK_GAME_DATA) / "localization/Localization.txt",
                       std::ios::binary);
    ASSERT_TRUE(file.good());
    const std::string text(std::istreambuf_iterator<char>(file), {});
    std::vector<std::string> languages;
    LocalizationTableReader::LocalizedTexts entries;
    LocalizationTableReader::Read(text, languages, entries);

    const std::vector<std::string> offered = {"Spanish", "English",    "French",
                                              "German",  "Portuguese", "Arabic"};
    EXPECT_EQ(languages, offered);
    ASSERT_GT(entries.size(), 300u);
    for (const auto& [id, translations] : entries) {
        for (const std::string& language : offered) {
            const auto found = translations.find(language);
            EXPECT_TRUE(found != translations.end() && !found->second.empty())
                << id << " has no " << language << " text";
        }
    }
}

}  // namespace
}  // namespace tarnwick
