// Device services: locales mapped to the language names the content's tags use, the preferred
// locale list read through SDL, and the application lifecycle listeners.

#include "platform/app/AppLifecycle.h"
#include "platform/core/CaughtExceptions.h"
#include "platform/device/DeviceLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwick::engine {
namespace {

TEST(DeviceLanguageTest, LocalesMapToTheLanguageNames) {
    struct Case {
        const char* language;
        const char* country;
        std::optional<std::string> name;
    };
    const std::vector<Case> cases = {
        {"en", "US", "English"},           {"EN", "", "English"},
        {"pt", "BR", "Portuguese"},        {"ar", "EG", "Arabic"},
        {"nb", "NO", "Norwegian"},         {"iw", "", "Hebrew"},
        {"sr", "RS", "SerboCroatian"},     {"zh", "TW", "ChineseTraditional"},
        {"zh", "CN", "ChineseSimplified"}, {"zh", "", "Chinese"},
        {"vi", "VN", "Vietnamese"},        {"sw", "KE", std::nullopt},
        {"C", "", std::nullopt},           {"", "", std::nullopt},
    };
    for (const Case& locale : cases) {
        EXPECT_EQ(DeviceLanguage::NameForLocale(locale.language, locale.country), locale.name)
            << locale.language << "_" << locale.country;
    }
}

TEST(DeviceLanguageTest, TheFirstPreferredLocaleWithANameWins) {
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::setenv("LANG", "C", 1);
    ::setenv("LANGUAGE", "sw_KE:fr_CA:en_US", 1);
    EXPECT_EQ(DeviceLanguage::CurrentLanguageName(), std::optional<std::string>("French"));

    ::unsetenv("LANGUAGE");
    ::setenv("LANG", "POSIX", 1);
    EXPECT_EQ(DeviceLanguage::CurrentLanguageName(), std::nullopt);
}

TEST(AppLifecycleTest, ListenersRunInOrderUntilRemovedAndAThrowingOneDoesNotStopTheRest) {
    CaughtExceptions::Clear();
    std::vector<std::string> heard;
    const auto first = AppLifecycle::AddListener([&heard](AppLifecycleEvent lifecycleEvent) {
        heard.push_back(lifecycleEvent == AppLifecycleEvent::FocusLost ? "first: focus"
                                                                       : "first: background");
    });
    const auto failing =
        AppLifecycle::AddListener([](AppLifecycleEvent) { throw std::runtime_error("disk full"); });
    const auto last =
        AppLifecycle::AddListener([&heard](AppLifecycleEvent) { heard.push_back("last"); });

    AppLifecycle::Notify(AppLifecycleEvent::FocusLost);
    AppLifecycle::RemoveListener(first);
    AppLifecycle::Notify(AppLifecycleEvent::EnteringBackground);
    AppLifecycle::RemoveListener(failing);
    AppLifecycle::RemoveListener(last);
    AppLifecycle::Notify(AppLifecycleEvent::FocusLost);

    EXPECT_EQ(heard, (std::vector<std::string>{"first: focus", "last", "last"}));
    ASSERT_EQ(CaughtExceptions::All().size(), 2u);
    EXPECT_NE(CaughtExceptions::All().front().message.find("disk full"), std::string::npos);
}

}  // namespace
}  // namespace tarnwick::engine
