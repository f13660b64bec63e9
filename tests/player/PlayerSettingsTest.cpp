/*
 * Checks the defaults of PlayerSettings and its conversion to and from the PlayerSettingsData
 * record. WriteSaveData fills a record and ReadSaveData takes the values back, with the
 * exact-effects setting travelling as a name instead of an enum value. Names that are absent or
 * unknown have to end as DIRECTION.
 */
#include "player/PlayerSettings.h"
#include "player/PlayerSettingsData.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

TEST(PlayerSettingsTest, ANewProfileShowsTheIntroAndTheTutorialWithSoundAndNoLanguage) {
    const PlayerSettings settings;
    EXPECT_FALSE(settings.skipIntro);
    EXPECT_TRUE(settings.showTutorial);
    EXPECT_TRUE(settings.musicOn);
    EXPECT_TRUE(settings.sfxOn);
    EXPECT_EQ(settings.GetLanguageId(), std::nullopt);
    EXPECT_FALSE(settings.HasLanguageId());
    EXPECT_EQ(settings.exactEffects, EExactEffects::DIRECTION);
}

TEST(PlayerSettingsTest, ALanguageCountsAsChosenOnlyWhenItIsNotEmpty) {
    const std::vector<std::pair<std::optional<std::string>, bool>> cases = {
        {std::nullopt, false}, {"", false}, {"English", true}, {" ", true}};
    // Only emptiness is tested, without trimming, so a single space counts as a language. The
    // value itself is kept as given: "" comes back as "" and not as nullopt.
    for (const auto& [languageId, chosen] : cases) {
        PlayerSettings settings;
        settings.SetLanguageId(languageId);
        EXPECT_EQ(settings.GetLanguageId(), languageId);
        EXPECT_EQ(settings.HasLanguageId(), chosen) << languageId.value_or("(none)");
    }
}

TEST(PlayerSettingsTest, ItsRecordCarriesEveryFieldBothWays) {
    PlayerSettings written;
    written.skipIntro = true;
    written.showTutorial = false;
    // Music and sound effects get opposite values so that mixing up the two fields would show.
    written.musicOn = false;
    written.sfxOn = true;
    written.SetLanguageId("Arabic");
    written.exactEffects = EExactEffects::EXACT;

    const std::unique_ptr<GameData> record = written.WriteSaveData();
    // The cast to a reference throws std::bad_cast if the record is of another type. The reference
    // is valid only as long as the record's owner lives.
    const auto& data = dynamic_cast<const PlayerSettingsData&>(*record);
    EXPECT_TRUE(data.skipIntro);
    EXPECT_FALSE(data.showTutorial);
    EXPECT_FALSE(data.musicOn);
    EXPECT_TRUE(data.sfxOn);
    EXPECT_EQ(data.languageId, "Arabic");
    EXPECT_EQ(data.exactEffects, "exact");

    PlayerSettings read;
    read.ReadSaveData(data);
    EXPECT_EQ(read.skipIntro, written.skipIntro);
    EXPECT_EQ(read.showTutorial, written.showTutorial);
    EXPECT_EQ(read.musicOn, written.musicOn);
    EXPECT_EQ(read.sfxOn, written.sfxOn);
    EXPECT_EQ(read.GetLanguageId(), written.GetLanguageId());
    EXPECT_EQ(read.exactEffects, written.exactEffects);
}

TEST(PlayerSettingsTest, TheExactEffectsReadFromTheirNamesAndAnOlderProfileReadsAsDirection) {
    // Matching is exact, including case: "Exact" is as unknown as "loud".
    const std::vector<std::pair<std::optional<std::string>, EExactEffects>> cases = {
        {"off", EExactEffects::OFF},
        {"direction", EExactEffects::DIRECTION},
        {"exact", EExactEffects::EXACT},
        {std::nullopt, EExactEffects::DIRECTION},  // a profile older than the setting
        {"", EExactEffects::DIRECTION},
        {"Exact", EExactEffects::DIRECTION},
        {"loud", EExactEffects::DIRECTION},
    };
    for (const auto& [name, value] : cases) {
        PlayerSettingsData data;
        data.exactEffects = name;
        PlayerSettings read;
        // Starting from OFF proves that DIRECTION was set by the read and is not just the default
        // left in place.
        read.exactEffects = EExactEffects::OFF;
        read.ReadSaveData(data);
        EXPECT_EQ(read.exactEffects, value) << name.value_or("(none)");
    }
    // Every name written must be understood when read, or a stored setting would silently turn
    // into DIRECTION.
    for (const EExactEffects value :
         {EExactEffects::OFF, EExactEffects::DIRECTION, EExactEffects::EXACT}) {
        EXPECT_EQ(ExactEffectsFromName(ExactEffectsName(value)), value);
    }
}

}  // namespace
}  // namespace tarnwick
