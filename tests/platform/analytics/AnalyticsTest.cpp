// The analytics service: the outbox and its lines, the installation id, opt-out, damaged files,
// uploads through an injected transport on the main loop, and uploads over real HTTP to a server
// on 127.0.0.1 from the worker, which never hold up a frame; the data-privacy page; links and
// named pipes planted among its files.

#include "LocalHttpServer.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/AnalyticsFiles.h"
#include "platform/analytics/CurlAnalyticsTransport.h"
#include "platform/analytics/InstallationId.h"
#include "platform/analytics/NoUploadAnalyticsTransport.h"
#include "platform/device/UrlOpener.h"
#include "platform/log/LogCapture.h"
#include "support/HangGuard.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace tarnwick::engine {
namespace {

using namespace std::chrono_literals;
using testing::LocalHttpServer;

// Drives the service through its public calls and judges it mostly by the files it leaves in a
// fresh temporary folder, so a test can destroy one instance and build another over the same
// folder to act out a restart. Events go from LogEvent into memory, from Flush into the outbox
// file, and from there to a transport. With the worker off, Pump does the upload on the calling
// thread, against a fake with scripted statuses. With the worker on, a flush is enough to start
// one, and the tests poll for the result under a deadline. Tests that expect an upload must first
// have the privacy notice count as seen.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random number keeps test processes that run side by side out of each other's folder.
        folder = std::filesystem::temp_directory_path() /
                 ("tarnwick-analytics-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder);
    }
    // Runs after the test body's locals are gone, so an Analytics that flushes in its destructor
    // still finds its folder.
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Without the worker an upload happens inside Pump, which makes its moment and its result
    // predictable. The empty default endpoint means that nothing is sent.
    AnalyticsOptions Options(std::string endpoint = {}) const {
        AnalyticsOptions options;
        options.folder = folder;
        options.endpoint = std::move(endpoint);
        options.useWorker = false;
        return options;
    }
    std::filesystem::path Outbox() const { return folder / Analytics::OUTBOX_FILE_NAME; }
    std::filesystem::path IdFile() const { return folder / Analytics::ID_FILE_NAME; }
    // The player saw the privacy notice in an earlier run, so uploads may go from the start.
    void NoticeSeenEarlier() const { WriteFile(folder / Analytics::NOTICE_SHOWN_FILE_NAME, ""); }

    // Takes text rather than a file so that request bodies can be read by the same rules as the
    // outbox. The ordered JSON type keeps keys as written, which the parameter order checks need,
    // and a damaged line throws and so fails the test.
    static std::vector<nlohmann::ordered_json> OutboxLinesOf(const std::string& text) {
        std::vector<nlohmann::ordered_json> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(nlohmann::ordered_json::parse(line));
        }
        return lines;
    }
    std::vector<nlohmann::ordered_json> OutboxLines() const {
        // An outbox that cannot be read counts as one without lines, so tests that care whether
        // the file is there ask the file system separately.
        return OutboxLinesOf(analytics_files::Read(Outbox()).value_or(""));
    }
    std::vector<std::string> OutboxEvents() const {
        std::vector<std::string> names;
        for (const auto& line : OutboxLines()) {
            names.push_back(line.at("event").get<std::string>());
        }
        return names;
    }
    void WriteFile(const std::filesystem::path& file, const std::string& text) const {
        // Binary mode lets zero bytes and line endings land exactly as given. The temporary stream
        // closes at the end of the statement, so the whole text is on disk before the next step
        // reads it.
        std::ofstream(file, std::ios::binary) << text;
    }
    // Ends with a flush, so while events are collected they are in the outbox file when this
    // returns.
    static void LogNamed(Analytics& analytics, const std::vector<std::string>& names) {
        for (const auto& name : names) {
            analytics.LogEvent(name, {{"Day", "1"}});
        }
        analytics.Flush();
    }
    // Asks the condition before looking at the clock, so one that already holds succeeds at once.
    // Running out of time returns false, which turns a lost worker into a failed assertion instead
    // of an endless wait.
    static bool WaitUntil(const std::function<bool()>& done,
                          std::chrono::milliseconds limit = 10s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }

    std::filesystem::path folder;
};

// Answers each batch with the status its function gives, or no answer for 0, and records bodies.
class FakeTransport : public IAnalyticsTransport {
public:
    explicit FakeTransport(std::function<int(const std::string&)> answer)
        : answer_(std::move(answer)) {}
    // Records the call before anything else runs, so a body shows what was sent even if the hook
    // below changes the outbox. The lists have no lock, so this fake belongs in tests where Pump
    // posts on the test's own thread.
    AnalyticsPostResult Post(const std::string& endpoint, const std::string& body,
                             const std::atomic<bool>&) override {
        endpoints.push_back(endpoint);
        bodies.push_back(body);
        // Stands for what the game does while a request is in flight. It runs inside Pump and may
        // call back into the same Analytics, which would hang if the service held a plain lock
        // across Post that logging also takes.
        if (during) {
            during();
        }
        const int status = answer_(body);
        // Status 0 becomes a result without an answer, which the service treats differently from a
        // refusal: it ends the pass.
        return AnalyticsPostResult{status != 0, status};
    }
    std::vector<std::string> endpoints;
    std::vector<std::string> bodies;
    std::function<void()> during;

private:
    std::function<int(const std::string&)> answer_;
};

// The scopes stand for two runs of the game. WinGame is never flushed by hand, so only the first
// destructor can write it, and the second run has to append: 2 + 1 + 1 gives the four lines
// expected.
TEST_F(AnalyticsTest, FlushAppendsOneJsonLinePerEventWithItsParametersInOrder) {
    {
        Analytics analytics(Options());
        EXPECT_EQ(Analytics::Current(), &analytics);
        analytics.LogEvent("StartNewGame", {{"PlayerId", "p"}, {"TotGamesPlayed", "3"}});
        // Zeta before Alpha would be swapped by a sorted map. The bytes of the last value are not
        // valid UTF-8, on which the JSON library throws by default when writing, so the event's
        // three parameters prove that the bad text was replaced.
        analytics.LogEvent("QuitGame", {{"Zeta", "1"}, {"Alpha", "2"}, {"Bad", "\xff\xfe"}});
        EXPECT_FALSE(std::filesystem::exists(Outbox())) << "events wait in memory until Flush";
        analytics.Flush();
        ASSERT_EQ(OutboxLines().size(), 2u);
        analytics.LogEvent("WinGame", {});
    }
    // The destructor has to clear the pointer, or later callers would reach a destroyed object.
    EXPECT_EQ(Analytics::Current(), nullptr);
    {
        Analytics restarted(Options());
        restarted.LogEvent("LoseGameMoney", {});
        restarted.Flush();
    }
    const auto lines = OutboxLines();
    ASSERT_EQ(lines.size(), 4u) << "the destructor flushes and a restart appends";
    EXPECT_EQ(lines[0].at("event"), "StartNewGame");
    EXPECT_EQ(lines[0].at("parameters").dump(), R"({"PlayerId":"p","TotGamesPlayed":"3"})");
    EXPECT_TRUE(lines[0].at("time").is_number_integer());
    EXPECT_EQ(lines[1].at("parameters").begin().key(), "Zeta") << "the order added is kept";
    EXPECT_EQ(lines[1].at("parameters").size(), 3u) << "invalid text is replaced, not thrown";
    EXPECT_EQ(lines[2].at("event"), "WinGame");
    EXPECT_TRUE(lines[2].at("parameters").empty());
    EXPECT_EQ(lines[3].at("event"), "LoseGameMoney");
}

TEST_F(AnalyticsTest, GeneratedIdsAreDistinctVersion4Uuids) {
    std::set<std::string> ids;
    for (int i = 0; i < 500; ++i) {
        const std::string id = InstallationId::Generate();
        ASSERT_TRUE(InstallationId::IsValid(id)) << id;
        ids.insert(id);
    }
    // A set drops duplicates, so 500 entries mean that no two ids were equal.
    EXPECT_EQ(ids.size(), 500u);

    // After the empty text, each entry breaks one rule: version digit 1 instead of 4, variant
    // digit c, a misplaced hyphen at the right total length of 36, capital letters, a g among the
    // hex digits, and two digits too few.
    for (const char* invalid :
         {"", "123e4567-e89b-12d3-a456-426614174000", "123e4567-e89b-42d3-c456-426614174000",
          "123e4567e89b-42d3-a456-4266141740000", "123E4567-E89B-42D3-A456-426614174000",
          "123e4567-e89b-42d3-a456-42661417400g", "123e4567-e89b-42d3-a456-4266141740"}) {
        EXPECT_FALSE(InstallationId::IsValid(invalid)) << invalid;
    }
    EXPECT_TRUE(InstallationId::IsValid("123e4567-e89b-42d3-a456-426614174000"));
}

TEST_F(AnalyticsTest, TheIdIsKeptAcrossRestartsAndNeverLogged) {
    // Begins before the first start, so it covers both the making of the id and its reading after
    // the restart.
    LogCapture log;
    std::string first;
    {
        Analytics analytics(Options());
        first = analytics.UserId();
    }
    EXPECT_TRUE(InstallationId::IsValid(first));
    EXPECT_EQ(analytics_files::Read(IdFile()), first + "\n");
    Analytics restarted(Options());
    EXPECT_EQ(restarted.UserId(), first);
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.message.find(first), std::string::npos) << entry.message;
    }
}

TEST_F(AnalyticsTest, ADamagedIdFileGetsANewIdWithAWarning) {
    const std::string valid = "123e4567-e89b-42d3-a456-426614174000";
    // The doubled id starts with a valid one, so checking only the first 36 characters would
    // wrongly accept it.
    for (const std::string& damaged :
         {std::string(), std::string("not an id"), valid.substr(0, 20), valid + valid,
          std::string("\x00\x01\x02", 3), std::string(4096, '\xff')}) {
        // Some of these texts cannot be printed, and their sizes all differ, so the size is enough
        // to tell which one failed.
        SCOPED_TRACE(damaged.size());
        // Replaces the good id that the previous round left behind, so each round starts from
        // damage.
        WriteFile(IdFile(), damaged);
        LogCapture log;
        Analytics analytics(Options());
        EXPECT_TRUE(InstallationId::IsValid(analytics.UserId()));
        EXPECT_EQ(analytics_files::Read(IdFile()), analytics.UserId() + "\n");
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "installation id file"));
    }
    WriteFile(IdFile(), valid + "\r\n");
    EXPECT_EQ(Analytics(Options()).UserId(), valid) << "a line ending is no damage";
}

TEST_F(AnalyticsTest, DamagedOutboxLinesAreDroppedWithAWarningAndTheRestKept) {
    // Seven lines, of which five are dropped: plain garbage, an array, an object without an event,
    // two raw bytes, and a last line cut off as an interrupted write would leave it. B has no
    // parameters and still stays, so the event name alone makes a line worth keeping.
    WriteFile(Outbox(), std::string(R"({"event":"A","parameters":{}})") + "\n" + "garbage\n" +
                            "[1,2]\n" + R"({"name":"no event"})" + "\n" +
                            std::string("\x00\xff", 2) + "\n" + R"({"event":"B"})" + "\n" +
                            R"({"event":"C","param)");
    LogCapture log;
    Analytics analytics(Options());
    EXPECT_EQ(log.Count(LogLevel::Warning, "damaged line"), 5);
    EXPECT_EQ(OutboxEvents(), (std::vector<std::string>{"A", "B"}));
    // The damaged text ended without a newline. Had the cut-off tail stayed in the file, D would
    // be appended to it and be lost with it.
    LogNamed(analytics, {"D"});
    EXPECT_EQ(OutboxEvents(), (std::vector<std::string>{"A", "B", "D"}));
}

TEST_F(AnalyticsTest, AnOutboxOfGarbageAloneIsRemoved) {
    // Without a newline this is one single damaged line, and dropping it leaves nothing to keep.
    WriteFile(Outbox(), std::string(10000, '\0'));
    Analytics analytics(Options());
    EXPECT_FALSE(std::filesystem::exists(Outbox()));
    LogNamed(analytics, {"A"});
    EXPECT_EQ(OutboxEvents(), std::vector<std::string>{"A"});
}

// The game never makes a link among its files, so one found there was planted: it is never read
// or written through, the file it stands for is made afresh, and what it points to is left as it
// was. A named pipe there never holds up the start.
TEST_F(AnalyticsTest, ItsFilesNeverGoThroughALinkNorWaitOnANamedPipe) {
    // A well-formed id, so a service that read through the link would accept it and the comparison
    // further down would notice.
    const std::string plantedId = "123e4567-e89b-42d3-a456-426614174000";
    const std::filesystem::path victim = folder / "victim";
    const auto plantLink = [&](const std::filesystem::path& at, const std::string& victimText) {
        WriteFile(victim, victimText);
        std::filesystem::create_symlink(victim, at);
    };
    // Appending with += adds no separator, so the result is a sibling such as the id file's name
    // followed by .tmp, not an entry below it.
    const auto withSuffix = [](std::filesystem::path file, const char* suffix) {
        return file += suffix;
    };
    struct Plant {
        const char* name;
        std::function<void()> plant;
    };
    const std::vector<Plant> plants = {
        {"a link at the id", [&] { plantLink(IdFile(), plantedId + "\n"); }},
        {"a link at the id's temporary",
         [&] { plantLink(withSuffix(IdFile(), ".tmp"), "precious"); }},
        {"a link at the outbox",
         [&] {
             plantLink(Outbox(), R"({"event":"Planted"})"
                                 "\n");
         }},
        {"a link at the outbox's temporary",
         [&] {
             // The damaged line gives the start a reason to change the outbox, which is when a
             // link at the temporary name could be followed.
             WriteFile(Outbox(), "damaged\n");
             plantLink(withSuffix(Outbox(), ".tmp"), "precious");
         }},
        {"a named pipe at the id", [&] { ::mkfifo(IdFile().c_str(), 0600); }},
        {"a named pipe at the outbox", [&] { ::mkfifo(Outbox().c_str(), 0600); }},
    };
    for (const Plant& plant : plants) {
        SCOPED_TRACE(plant.name);
        // Clears the previous case's plants and files. The earlier Analytics was destroyed at the
        // end of its round, so it cannot write into the new folder.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        plant.plant();
        // The pipe cases have no victim, so both readings give empty text and the comparison still
        // holds.
        const std::string victimBefore = analytics_files::Read(victim).value_or("");

        // An ordinary open of a named pipe waits for its other end, so the guard has to be in
        // place before the service touches its files.
        const testing::HangGuard guard(std::string("starting with ") + plant.name);
        Analytics analytics(Options());
        LogNamed(analytics, {"A"});

        EXPECT_TRUE(InstallationId::IsValid(analytics.UserId()));
        EXPECT_NE(analytics.UserId(), plantedId);
        // symlink_status looks at the entry itself. A plain status would follow a surviving link
        // to the victim, find a regular file and pass.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(IdFile())));
        EXPECT_EQ(analytics_files::Read(victim).value_or(""), victimBefore);
        // A pipe may stay where it was planted, and then there is no outbox file whose events
        // could be read.
        if (!std::filesystem::is_fifo(Outbox())) {
            EXPECT_EQ(OutboxEvents(), std::vector<std::string>{"A"});
        }
    }
}

TEST_F(AnalyticsTest, OptOutDeletesTheOutboxAndStopsCollectionAcrossRestarts) {
    {
        Analytics analytics(Options());
        LogNamed(analytics, {"A", "B"});
        // Left in memory on purpose: the opt-out has to drop it too, or the next flush, at the
        // latest the one in the destructor, would create the outbox again.
        analytics.LogEvent("Queued", {});
        ASSERT_TRUE(std::filesystem::exists(Outbox()));
        analytics.OptOut();
        EXPECT_FALSE(analytics.IsCollecting());
        EXPECT_FALSE(std::filesystem::exists(Outbox()));
        LogNamed(analytics, {"C"});
        EXPECT_FALSE(std::filesystem::exists(Outbox())) << "neither queued nor new events land";
    }
    EXPECT_FALSE(std::filesystem::exists(Outbox()));
    // The options are the same as before, so the opt-out can only be known from what the first run
    // left in the folder.
    Analytics restarted(Options());
    EXPECT_FALSE(restarted.IsCollecting());
    LogNamed(restarted, {"D"});
    EXPECT_FALSE(std::filesystem::exists(Outbox()));
    restarted.OptIn();
    LogNamed(restarted, {"E"});
    // Opting in resumes collection without bringing anything back: D was logged while opted out
    // and stays lost.
    EXPECT_EQ(OutboxEvents(), std::vector<std::string>{"E"});
}

TEST_F(AnalyticsTest, ThePrivacyPageListsTheIdAndTheKeptEventsEscapedAndFollowsTheOptOut) {
    Analytics analytics(Options("https://collect.tarnwick.example/<in>"));
    analytics.LogEvent("StartNewGame", {{"PlayerId", "<script>alert('x')</script>"},
                                        {"TotGamesPlayed", "3 & \"more\""}});
    analytics.Flush();
    // Not flushed, yet expected on the page, which therefore has to show events still in memory
    // along with those in the outbox.
    analytics.LogEvent("QuitGame", {{"GameCurrentDay", "7"}});

    std::vector<std::string> answers;
    analytics.RequestDataPrivacyUrl([&](const std::string& url) { answers.push_back(url); });
    // The answer arrives before the request returns, so no waiting is needed here.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], UrlOpener::FileUrl(analytics.privacyPagePath()));
    EXPECT_TRUE(UrlOpener::IsAllowed(answers[0])) << "the page may be opened once it is written";
    EXPECT_EQ(analytics.privacyPagePath().parent_path(), std::filesystem::absolute(folder));

    const std::string page = analytics_files::Read(analytics.privacyPagePath()).value_or("");
    // Values must be escaped exactly once: 3 & "more" becomes 3 &amp; &quot;more&quot;. Replacing
    // the ampersand after the quotes would spoil the entities just made.
    for (const char* shown :
         {"Collection is <strong>on</strong>", "StartNewGame", "QuitGame", "GameCurrentDay = 7",
          "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;", "3 &amp; &quot;more&quot;",
          "https://collect.tarnwick.example/&lt;in&gt;", "How to opt out"}) {
        EXPECT_NE(page.find(shown), std::string::npos) << shown;
    }
    EXPECT_NE(page.find(analytics.UserId()), std::string::npos);
    EXPECT_EQ(page.find("<script>"), std::string::npos) << "no value reaches the page as markup";
    EXPECT_EQ(page.find("<in>"), std::string::npos);

    analytics.OptOut();
    // The page is written anew for each request, so the second one shows the state after the
    // opt-out at the same path.
    analytics.RequestDataPrivacyUrl([&](const std::string& url) { answers.push_back(url); });
    const std::string after = analytics_files::Read(analytics.privacyPagePath()).value_or("");
    EXPECT_NE(after.find("Collection is <strong>off</strong>"), std::string::npos);
    EXPECT_NE(after.find("No events are kept on this device."), std::string::npos);
    EXPECT_EQ(after.find("StartNewGame"), std::string::npos);
}

TEST_F(AnalyticsTest, APrivacyPageThatCannotBeWrittenIsNeverAnswered) {
    Analytics analytics(Options());
    // A folder where the page belongs makes the write fail even for a privileged user, whom file
    // permissions would not stop.
    std::filesystem::create_directories(analytics.privacyPagePath());
    LogCapture log;
    bool answered = false;
    analytics.RequestDataPrivacyUrl([&](const std::string&) { answered = true; });
    EXPECT_FALSE(answered);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the privacy page"));
}

// One scripted server and what a single pass makes of it. An empty left means that the outbox file
// itself must be gone, and posts counts the requests of that pass.
struct UploadCase {
    const char* what;
    std::function<int(const std::string&)> answer;
    std::vector<std::string> left;
    std::size_t posts;
};

class UploadTest : public AnalyticsTest, public ::testing::WithParamInterface<UploadCase> {};

TEST_P(UploadTest, OnlyTheAcceptedBatchesLeaveTheOutbox) {
    NoticeSeenEarlier();
    const UploadCase& c = GetParam();
    auto transport = std::make_shared<FakeTransport>(c.answer);
    AnalyticsOptions options = Options("http://127.0.0.1:9/events");
    options.transport = transport;
    // Five events in batches of two make A B, then C D, then E, so a pass that is never cut short
    // sends three requests.
    options.batchSize = 2;
    Analytics analytics(options);
    LogNamed(analytics, {"A", "B", "C", "D", "E"});
    EXPECT_TRUE(transport->bodies.empty()) << "nothing is sent until the main loop pumps";
    analytics.Pump();
    EXPECT_EQ(analytics.uploadPasses(), 1u);
    EXPECT_EQ(transport->bodies.size(), c.posts);
    EXPECT_EQ(transport->endpoints.front(), "http://127.0.0.1:9/events");
    if (c.left.empty()) {
        EXPECT_FALSE(std::filesystem::exists(Outbox()));
    } else {
        EXPECT_EQ(OutboxEvents(), c.left);
    }
    // Where events are left, the default retry delay has not passed yet; where none are left,
    // there is nothing to send. Either way the count must stand still.
    analytics.Pump();
    EXPECT_EQ(transport->bodies.size(), c.posts) << "a retry waits for its delay";
}

// Relies on compact JSON without a space after the colon. The closing quote keeps A from matching
// a longer name that starts with A.
bool Has(const std::string& body, const char* name) {
    return body.find(std::string("\"event\":\"") + name + "\"") != std::string::npos;
}

// A refused batch stays, but the pass goes on: with answers 200, 400, 200 only C and D remain
// after three requests. No answer at all ends the pass: A and B go, the second request fails, and
// E is not tried. A redirect counts as a refusal, while any of the success statuses here, 200 or
// 204, empties the outbox.
INSTANTIATE_TEST_SUITE_P(
    Table, UploadTest,
    ::testing::Values(
        UploadCase{"accepting", [](const std::string&) { return 200; }, {}, 3},
        UploadCase{"accepting with 204", [](const std::string&) { return 204; }, {}, 3},
        UploadCase{
            "refusing", [](const std::string&) { return 503; }, {"A", "B", "C", "D", "E"}, 3},
        UploadCase{
            "redirecting", [](const std::string&) { return 302; }, {"A", "B", "C", "D", "E"}, 3},
        UploadCase{"down", [](const std::string&) { return 0; }, {"A", "B", "C", "D", "E"}, 1},
        UploadCase{"refusing the middle batch",
                   [](const std::string& body) { return Has(body, "C") ? 400 : 200; },
                   {"C", "D"},
                   3},
        UploadCase{"down after the first batch",
                   [](const std::string& body) { return Has(body, "A") ? 200 : 0; },
                   {"C", "D", "E"},
                   2}),
    [](const auto& param) {
        // GoogleTest accepts only letters, digits and underscores in these names, so spaces are
        // replaced. The cast is needed because isalnum is undefined for negative char values.
        std::string name = param.param.what;
        for (char& ch : name) {
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

TEST_F(AnalyticsTest, EventsLoggedDuringAnUploadStayAndAnOptOutDuringItWins) {
    NoticeSeenEarlier();
    auto transport = std::make_shared<FakeTransport>([](const std::string&) { return 200; });
    AnalyticsOptions options = Options("http://127.0.0.1:9/events");
    options.transport = transport;
    // Lets the second Pump below upload at once instead of waiting out a delay.
    options.retryDelay = 0ms;
    Analytics analytics(options);
    LogNamed(analytics, {"A", "B"});
    // Late reaches the outbox file while A and B are in flight. Only the lines that were sent may
    // be removed afterwards; deleting the whole file would lose Late.
    transport->during = [&] { LogNamed(analytics, {"Late"}); };
    analytics.Pump();
    EXPECT_EQ(OutboxEvents(), std::vector<std::string>{"Late"});
    EXPECT_FALSE(Has(transport->bodies[0], "Late"));

    // The server still answers 200 after the opt-out, so the service finishes a successful upload
    // whose outbox has already been deleted.
    transport->during = [&] { analytics.OptOut(); };
    analytics.Pump();
    EXPECT_TRUE(Has(transport->bodies[1], "Late"));
    EXPECT_FALSE(std::filesystem::exists(Outbox())) << "the upload's result never restores it";
}

TEST_F(AnalyticsTest, WithoutAnEndpointNothingIsSentUntilOneIsSet) {
    NoticeSeenEarlier();
    auto transport = std::make_shared<FakeTransport>([](const std::string&) { return 200; });
    AnalyticsOptions options = Options();
    options.transport = transport;
    Analytics analytics(options);
    LogNamed(analytics, {"A"});
    analytics.Pump();
    EXPECT_TRUE(transport->bodies.empty());
    EXPECT_EQ(OutboxEvents(), std::vector<std::string>{"A"});
    // The new endpoint applies from the next Pump on, to events that were kept before it was set.
    analytics.SetEndpoint("http://127.0.0.1:9/events");
    analytics.Pump();
    EXPECT_EQ(transport->bodies.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(Outbox()));
}

// Whatever the endpoint, events stay in the outbox until the player has seen the privacy notice;
// once seen (in this run or an earlier one) they go, and an opt-out stops them for good.
TEST_F(AnalyticsTest, NothingIsUploadedBeforeThePrivacyNoticeWasSeen) {
    // Shared by all three instances, so the count of bodies runs on across the restarts: none,
    // none, one, then two.
    auto transport = std::make_shared<FakeTransport>([](const std::string&) { return 200; });
    AnalyticsOptions options = Options("http://127.0.0.1:9/events");
    options.transport = transport;
    {
        Analytics analytics(options);
        LogNamed(analytics, {"A"});
        analytics.Pump();
        EXPECT_TRUE(transport->bodies.empty());
        EXPECT_EQ(OutboxEvents(), std::vector<std::string>{"A"});
        EXPECT_TRUE(analytics.IsWaitingForPrivacyNotice());
    }
    {
        Analytics restarted(options);
        restarted.Pump();
        EXPECT_TRUE(transport->bodies.empty()) << "a restart alone sends nothing";
        restarted.PrivacyNoticeShown();
        EXPECT_FALSE(restarted.IsWaitingForPrivacyNotice());
        restarted.Pump();
        ASSERT_EQ(transport->bodies.size(), 1u);
        EXPECT_TRUE(Has(transport->bodies[0], "A"));
        EXPECT_FALSE(std::filesystem::exists(Outbox()));
    }
    Analytics seen(options);
    EXPECT_TRUE(seen.HasPrivacyNoticeBeenShown()) << "remembered across restarts";
    LogNamed(seen, {"B"});
    seen.Pump();
    EXPECT_EQ(transport->bodies.size(), 2u);
}

TEST_F(AnalyticsTest, AfterAnOptOutNothingIsUploadedEvenOnceTheNoticeWasSeen) {
    auto transport = std::make_shared<FakeTransport>([](const std::string&) { return 200; });
    AnalyticsOptions options = Options("http://127.0.0.1:9/events");
    options.transport = transport;
    {
        Analytics analytics(options);
        LogNamed(analytics, {"A"});
        analytics.OptOut();
        // Seeing the notice after opting out must not open the way for uploads again. The restart
        // below then meets both remembered facts together, and the opt-out has to win.
        analytics.PrivacyNoticeShown();
        EXPECT_FALSE(analytics.IsWaitingForPrivacyNotice()) << "nothing waits: nothing is kept";
        LogNamed(analytics, {"B"});
        analytics.Pump();
    }
    Analytics restarted(options);
    LogNamed(restarted, {"C"});
    restarted.Pump();
    EXPECT_TRUE(transport->bodies.empty());
    EXPECT_FALSE(std::filesystem::exists(Outbox()));
}

TEST_F(AnalyticsTest, ARefusedUploadIsRetriedAfterItsDelay) {
    NoticeSeenEarlier();
    int status = 500;
    // Captures the status by reference, so the server can recover between two calls of Pump.
    auto transport = std::make_shared<FakeTransport>([&](const std::string&) { return status; });
    AnalyticsOptions options = Options("http://127.0.0.1:9/events");
    options.transport = transport;
    options.retryDelay = 30ms;
    Analytics analytics(options);
    LogNamed(analytics, {"A"});
    analytics.Pump();
    status = 200;
    // Follows right after the refusal, within the 30 ms, so nothing is sent although the server
    // would now accept. Sleeping 40 ms gets past the delay.
    analytics.Pump();
    EXPECT_EQ(transport->bodies.size(), 1u);
    std::this_thread::sleep_for(40ms);
    analytics.Pump();
    EXPECT_EQ(transport->bodies.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(Outbox()));
}

TEST_F(AnalyticsTest, ABuildWithoutUploadsKeepsEveryEventAndSaysSoOnce) {
    NoticeSeenEarlier();
    AnalyticsOptions options = Options("http://127.0.0.1:9/events");
    options.transport = std::make_shared<NoUploadAnalyticsTransport>();
    // With no delay the second Pump is free to try again, so a single message means it was
    // remembered, not that no second attempt was due.
    options.retryDelay = 0ms;
    Analytics analytics(options);
    LogCapture log;
    LogNamed(analytics, {"A"});
    analytics.Pump();
    LogNamed(analytics, {"B"});
    analytics.Pump();
    EXPECT_EQ(OutboxEvents(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(log.Count(LogLevel::Info, "uploads are off in this build"), 1);
}

struct HttpCase {
    const char* what;
    int status;  // 0: no server listens
    bool outboxLeft;
};

class HttpUploadTest : public AnalyticsTest, public ::testing::WithParamInterface<HttpCase> {};

// Never calls Pump: the flush alone has to set the worker going.
TEST_P(HttpUploadTest, TheWorkerPostsTheOutboxOverHttp) {
    NoticeSeenEarlier();
    const HttpCase& c = GetParam();
    // Declared before the service and so destroyed after it, which keeps the server up until the
    // worker has stopped.
    std::unique_ptr<LocalHttpServer> server;
    std::string url = LocalHttpServer::ClosedUrl();
    if (c.status != 0) {
        server = std::make_unique<LocalHttpServer>([&c](const std::string&) { return c.status; });
        url = server->url();
    }
    AnalyticsOptions options = Options(url);
    options.useWorker = true;
    Analytics analytics(options);
    ASSERT_TRUE(analytics.hasWorker());
    LogNamed(analytics, {"A", "B"});
    // Reading the outbox straight afterwards rests on a pass being counted only once its result
    // has been applied to the file.
    ASSERT_TRUE(WaitUntil([&] { return analytics.uploadPasses() >= 1; }));
    EXPECT_EQ(std::filesystem::exists(Outbox()), c.outboxLeft);
    if (c.outboxLeft) {
        EXPECT_EQ(OutboxEvents(), (std::vector<std::string>{"A", "B"}));
    }
    if (server != nullptr) {
        const auto requests = server->requests();
        ASSERT_EQ(requests.size(), 1u);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(requests[0].head.rfind("POST /events HTTP/1.1\r\n", 0), 0u);
        EXPECT_NE(requests[0].head.find("Content-Type: application/x-ndjson"), std::string::npos);
        const auto lines = OutboxLinesOf(requests[0].body);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1].at("event"), "B");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HttpUploadTest,
                         ::testing::Values(HttpCase{"accepting", 200, false},
                                           HttpCase{"refusing", 500, true},
                                           HttpCase{"down", 0, true}),
                         [](const auto& param) { return std::string(param.param.what); });

TEST_F(AnalyticsTest, AStalledServerNeverHoldsUpAFrameNorTheShutdown) {
    NoticeSeenEarlier();
    LocalHttpServer server([](const std::string&) { return 200; });
    // While held, the server takes requests but answers none, which keeps the worker in the middle
    // of its upload.
    server.Hold();
    AnalyticsOptions options = Options(server.url());
    options.useWorker = true;
    // Held by pointer so that reset can run the shutdown at a chosen moment and be timed.
    auto analytics = std::make_unique<Analytics>(options);
    LogNamed(*analytics, {"First"});
    // The frames below prove something only if the upload is already in flight when they start.
    ASSERT_TRUE(WaitUntil([&] { return server.requestCount() == 1; }));

    auto slowest = std::chrono::steady_clock::duration::zero();
    for (int frame = 0; frame < 60; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        analytics->LogEvent("Frame", {{"Number", std::to_string(frame)}});
        analytics->Flush();
        analytics->Pump();
        slowest = std::max(slowest, std::chrono::steady_clock::now() - start);
    }
    // The server answers nothing while held, so a frame that waited for it would never end; the
    // bound only has to stay clear of a loaded machine's slowest flush to disk.
    EXPECT_LT(slowest, 1s);
    EXPECT_EQ(analytics->uploadPasses(), 0u) << "the upload is still waiting for its answer";

    server.Release();
    ASSERT_TRUE(WaitUntil([&] { return analytics->uploadPasses() >= 1; }));
    ASSERT_TRUE(WaitUntil([&] { return !std::filesystem::exists(Outbox()); }))
        << "the events logged meanwhile go with the next upload";

    server.Hold();
    LogNamed(*analytics, {"Last"});
    // First took one request and the frames at least one, so with Last the count comes to three or
    // more.
    ASSERT_TRUE(WaitUntil([&] { return server.requestCount() >= 3; }));
    const auto start = std::chrono::steady_clock::now();
    analytics.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s) << "the request in flight is dropped";
    // The dropped request got no answer, so its event has to remain for the next start.
    EXPECT_EQ(OutboxEvents(), std::vector<std::string>{"Last"});
}

TEST_F(AnalyticsTest, CurlSpeaksOnlyHttp) {
    // The file exists and can be read, so a transport that allowed file addresses would succeed
    // here and be caught.
    const std::filesystem::path secret = folder / "secret";
    WriteFile(secret, "x");
    // Stays false throughout, so a missing answer comes from the address and not from a cancelled
    // request.
    std::atomic<bool> cancel{false};
    CurlAnalyticsTransport transport;
    for (const std::string& url : {"file://" + secret.string(), std::string("ftp://127.0.0.1:9/"),
                                   std::string("not a url")}) {
        EXPECT_FALSE(transport.Post(url, "{}\n", cancel).answered) << url;
    }
}

// Without libcurl on the machine an upload gets no answer, so the events stay, and the log says
// why once.
TEST_F(AnalyticsTest, WithoutLibcurlNothingIsAnsweredAndTheLogSaysSoOnce) {
    const LogCapture log;
    std::atomic<bool> cancel{false};
    CurlAnalyticsTransport transport("libtarnwick-no-such-curl.so.4");
    // The second attempt on the same transport meets the same missing library and has to fail
    // again without another message.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(transport.Post("http://127.0.0.1:9/events", "{}\n", cancel).answered);
    }
    EXPECT_EQ(log.Count(LogLevel::Info, "libtarnwick-no-such-curl.so.4 cannot be loaded"), 1);
}

}  // namespace
}  // namespace tarnwick::engine
