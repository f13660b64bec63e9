// The settings file that names the game's web pages: what each line gives, what it ignores, and
// the build's own file, which names no page unless the build was told one.

#include "platform/log/LogCapture.h"
#include "platform/resources/Resources.h"
#include "shell/WebAddresses.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnwick {
namespace {

TEST(WebAddressesTest, EachLineNamesOneAddressAndTheRestIsSkippedOrReported) {
    struct Case {
        const char* text;
        const char* privacyPolicy;
        const char* support;
        int warnings;
    };
    for (const Case& c : {
             Case{"privacyPolicyUrl = https://tarnwick.test/p?a=1&b=2\nsupportUrl=http://s.test\n",
                  "https://tarnwick.test/p?a=1&b=2", "http://s.test", 0},
             Case{"# a comment\n\n  supportUrl =   https://s.test/give  \r\n", "",
                  "https://s.test/give", 0},
             Case{"privacyPolicyUrl =\nsupportUrl = \n", "", "", 0},
             Case{"donationUrl = https://s.test\nsupportUrl\n", "", "", 2},
         }) {
        engine::LogCapture log;
        const WebAddresses addresses = WebAddresses::Parse(c.text);
        EXPECT_EQ(addresses.privacyPolicyUrl, c.privacyPolicy) << c.text;
        EXPECT_EQ(addresses.supportUrl, c.support) << c.text;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "names no address setting"), c.warnings);
    }
}

TEST(WebAddressesTest, TheBuildsSettingsFileNamesNoPageByDefault) {
    engine::Resources::SetRoot(TARNWICK_GAME_DATA);
    ASSERT_NE(engine::Resources::LoadText(WebAddresses::RESOURCE_PATH), nullptr)
        << "the build writes the file";
    const WebAddresses addresses = WebAddresses::Load();
    EXPECT_EQ(addresses.privacyPolicyUrl, "");
    EXPECT_EQ(addresses.supportUrl, "");
    engine::Resources::ClearCache();
}

}  // namespace
}  // namespace tarnwick
