// Device services: locales mapped to the language names the content's tags use, the preferred
// locale list read through SDL, the application lifecycle listeners, the open-URL service's
// checks and recording, the data folder's lock and the throw-away folders.

#include "platform/app/AppLifecycle.h"
#include "platform/core/CaughtExceptions.h"
#include "platform/device/DataFolderLock.h"
#include "platform/device/DeviceLanguage.h"
#include "platform/device/TemporaryFolder.h"
#include "platform/device/UrlOpener.h"
#include "platform/log/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwick::engine {
namespace {

// The cases cover a code in capitals, the old code "iw" for Hebrew, and a Norwegian written as
// "nb". The country decides only among the Chinese rows: TW, CN and none give three different
// names. A language without a name gives nullopt and no fallback to English.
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

// The result depends on the environment, so the variables that rank above LANG are cleared first;
// otherwise the settings of the machine running the test would decide.
TEST(DeviceLanguageTest, TheFirstPreferredLocaleWithANameWins) {
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::setenv("LANG", "C", 1);
    ::setenv("LANGUAGE", "sw_KE:fr_CA:en_US", 1);
    // Swahili leads the list but has no name, so the search moves on to fr_CA and stops there,
    // before en_US.
    EXPECT_EQ(DeviceLanguage::CurrentLanguageName(), std::optional<std::string>("French"));

    ::unsetenv("LANGUAGE");
    ::setenv("LANG", "POSIX", 1);
    // With LANGUAGE gone and LANG at POSIX no real language is left, and the caller is told so by
    // nullopt.
    EXPECT_EQ(DeviceLanguage::CurrentLanguageName(), std::nullopt);
}

TEST(AppLifecycleTest, ListenersRunInOrderUntilRemovedAndAThrowingOneDoesNotStopTheRest) {
    // The list of caught exceptions is shared by the whole process, so earlier entries would spoil
    // the count below.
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

    // Three rounds: the first reaches all three listeners, the second only the failing and the
    // last one, and the third nobody.
    AppLifecycle::Notify(AppLifecycleEvent::FocusLost);
    AppLifecycle::RemoveListener(first);
    AppLifecycle::Notify(AppLifecycleEvent::EnteringBackground);
    // The last listener holds a reference to the local vector, so it must be off the shared list
    // before the test returns.
    AppLifecycle::RemoveListener(failing);
    AppLifecycle::RemoveListener(last);
    AppLifecycle::Notify(AppLifecycleEvent::FocusLost);

    EXPECT_EQ(heard, (std::vector<std::string>{"first: focus", "last", "last"}));
    // One exception for each of the two rounds in which the failing listener was still registered.
    ASSERT_EQ(CaughtExceptions::All().size(), 2u);
    EXPECT_NE(CaughtExceptions::All().front().message.find("disk full"), std::string::npos);
}

// The recording switch and the list of recorded addresses are static, so they are set up before
// each test and emptied after it, or one test would see another's addresses.
class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        UrlOpener::SetRecording(true);
        UrlOpener::ClearRecorded();
    }
    void TearDown() override { UrlOpener::ClearRecorded(); }
};

TEST_F(UrlOpenerTest, OnlyWebAddressesWithAHostAreOpened) {
    struct Case {
        std::string url;
        bool opened;
    };
    // Refused are other schemes, addresses without a scheme or a host, and those holding a space,
    // a line break or a zero character. The last needs its length of 27 spelled out, 25 characters
    // up to the slash and then the zero and the x, because a string made from the bare literal
    // would end at the zero.
    const std::vector<Case> cases = {
        {"https://tarnwick.example/donate", true},
        {"HTTP://tarnwick.example/a?b=c&d=e#f", true},
        {"http://[::1]:8080/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://tarnwick.example/", false},
        {"mailto:someone@tarnwick.example", false},
        {"tarnwick.example/donate", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https://tarnwick.example/a b", false},
        {"https://tarnwick.example/\n--option", false},
        {std::string("https://tarnwick.example/\0x", 27), false},
        {"", false},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that an error logged for an earlier address cannot
        // satisfy this one.
        LogCapture log;
        UrlOpener::ClearRecorded();
        EXPECT_EQ(UrlOpener::Open(c.url), c.opened) << c.url;
        EXPECT_EQ(UrlOpener::recorded().size(), c.opened ? 1u : 0u) << c.url;
        EXPECT_EQ(log.Contains(LogLevel::Error, "UrlOpener - refused to open"), !c.opened) << c.url;
    }
}

// The same address is tried before and after it is allowed, and a neighbour in the same folder
// afterwards, so permission is shown to cover a page and not its folder. The spaces in the path
// become %20.
TEST_F(UrlOpenerTest, ALocalPageOpensOnlyOnceAllowedAndOnlyThatPage) {
    const std::filesystem::path page = "/tmp/tarnwick data/privacy page.html";
    const std::string url = UrlOpener::FileUrl(page);
    EXPECT_EQ(url, "file:///tmp/tarnwick%20data/privacy%20page.html");
    EXPECT_FALSE(UrlOpener::Open(url)) << "not allowed yet";
    UrlOpener::AllowLocalPage(page);
    EXPECT_TRUE(UrlOpener::Open(url));
    EXPECT_FALSE(UrlOpener::Open(UrlOpener::FileUrl("/tmp/tarnwick data/other.html")));
    // Of three attempts only the permitted one was recorded.
    EXPECT_EQ(UrlOpener::recorded(), std::vector<std::string>{url});
}

// A folder of the test's own under the system's temporary folder, removed afterwards.
class DeviceFolderTest : public ::testing::Test {
protected:
    // The folder carries the test's name, so the tests do not share one. It is removed first in
    // case an interrupted run left it behind.
    void SetUp() override {
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("tarnwick_device_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

// flock locks belong to an open file, so a second lock in the same process is refused as a
// second process's would be.
TEST_F(DeviceFolderTest, ADataFolderHasOneHolderAtATimeAndALinkIsNeverFollowed) {
    // Held through a pointer so that the test can release it at a chosen moment.
    auto held = std::make_unique<DataFolderLock>(folder);
    // Braces make this a temporary lock; with parentheses the statement would declare a variable
    // called folder.
    EXPECT_THROW(DataFolderLock{folder}, DataFolderInUse);
    held.reset();
    EXPECT_NO_THROW(DataFolderLock{folder}) << "the lock outlived its holder";

    const auto linked = folder / "linked";
    std::filesystem::create_directories(linked);
    std::ofstream(folder / "elsewhere") << "kept";
    // A link now stands where the lock file belongs and points to a file that does exist, so
    // following it would succeed and be noticed.
    std::filesystem::create_symlink(folder / "elsewhere", linked / DataFolderLock::FILE_NAME);
    // Only the third outcome is right: a plain error about opening the file. Handlers are tried in
    // order, so DataFolderInUse comes before the broader runtime_error.
    try {
        DataFolderLock lock(linked);
        ADD_FAILURE() << "a lock file that is a link was opened";
    } catch (const DataFolderInUse&) {
        ADD_FAILURE() << "a link was taken for a held lock";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("cannot open the lock file"), std::string::npos)
            << error.what();
    }
}

TEST_F(DeviceFolderTest, AThrowAwayFolderIsMadeUnderTmpdirAndRemovedWithWhatItHolds) {
    const char* before = std::getenv("TMPDIR");
    // Copied at once, because the pointer from getenv may no longer be valid after setenv.
    const std::string saved = before != nullptr ? before : "";
    ::setenv("TMPDIR", folder.c_str(), 1);
    // Lies beside the temporary folders and is reached only through the link made below, so its
    // file shows whether the removal went through that link.
    const auto victim = folder / "victim";
    std::filesystem::create_directories(victim);
    std::ofstream(victim / "file") << "kept";
    std::filesystem::path made;
    {
        // Both folders live only in this block, so their destructors have run by the time the
        // checks after it look. The same prefix twice must still give two paths.
        const TemporaryFolder first("tarnwick-test");
        const TemporaryFolder second("tarnwick-test");
        made = first.path();
        EXPECT_EQ(made.parent_path(), folder);
        EXPECT_NE(first.path(), second.path());
        // Only the owner may read, write or enter it.
        EXPECT_EQ(std::filesystem::status(made).permissions(), std::filesystem::perms::owner_all);
        std::filesystem::create_directories(made / "profile");
        std::ofstream(made / "profile" / "json_savegame") << "{}";
        std::filesystem::create_directory_symlink(victim, made / "link");
    }
    EXPECT_FALSE(std::filesystem::exists(made));
    EXPECT_TRUE(std::filesystem::exists(victim / "file")) << "a link inside was followed";

    ::unsetenv("TMPDIR");
    // With TMPDIR unset the answer falls back to /tmp.
    EXPECT_EQ(TemporaryFolder::SystemTemporaryFolder(), "/tmp");
    // Put back only if it was set before; otherwise it stays unset, as it was found.
    if (before != nullptr) {
        ::setenv("TMPDIR", saved.c_str(), 1);
    }
}

}  // namespace
}  // namespace tarnwick::engine
