/*
 * Drives rt::Analytics through sessions and events on a manual clock, then reads back the file it
 * wrote, one JSON object to a line. The fixture reads the file either raw or as parsed records,
 * opening it anew for each call, so a check sees what has been written by then. The tests cover
 * the order and fields of the records, the masking of the key, events outside a session, and a
 * destination that cannot be written.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DeviceTestSupport.h"
#include "device/Analytics.h"

namespace {

const std::string KEY = "Q7ZK3M9PX2TR8WBN4HDY";

struct AnalyticsFile : devicetest::ManualLoop {
    devicetest::TempDir dir;
    // Built from the base fixture's loop and from dir, so dir has to be declared first.
    rt::Analytics analytics{loop, dir.path() / "data"};

    std::string text() const {
        std::ifstream in(analytics.filePath());
        // The empty braces stand for the end-of-stream iterator. A file that cannot be opened
        // gives an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<nlohmann::json> lines() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(analytics.filePath());
        // parse throws on a line that is not complete JSON, blank ones included, which fails the
        // test.
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
};

TEST_F(AnalyticsFile, SessionAndEventsAreJsonLinesWithTimes) {
    analytics.startSession(KEY);
    analytics.logEvent("onConfigLoadedEvent");
    // Records written before this carry loopMs 0, those after it 1500.
    loop.advance(1500);
    analytics.logEvent("FBLoginClicked", "clicked");
    analytics.logEvent("Login", nlohmann::json{{"result", "LoginSuccess"}});
    analytics.endSession();

    auto l = lines();
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[0]["kind"], "sessionStart");
    EXPECT_EQ(l[1]["kind"], "event");
    EXPECT_EQ(l[1]["name"], "onConfigLoadedEvent");
    EXPECT_FALSE(l[1].contains("params"));
    EXPECT_EQ(l[2]["params"], "clicked");
    EXPECT_EQ(l[3]["params"]["result"], "LoginSuccess");
    EXPECT_EQ(l[4]["kind"], "sessionEnd");
    EXPECT_EQ(l[0]["loopMs"], 0);
    EXPECT_EQ(l[2]["loopMs"], 1500);
    for (const auto& line : l) {
        ASSERT_TRUE(line["time"].is_string());
        EXPECT_EQ(line["time"].get<std::string>().back(), 'Z');
    }
}

TEST_F(AnalyticsFile, TheKeyIsNeverWrittenOrTracedInTheClear) {
    analytics.startSession(KEY);
    analytics.logEvent("oops", KEY);  // even an event that carries it
    analytics.endSession();
    // The raw text is searched, since the key could turn up in any field.
    std::string all = text();
    EXPECT_EQ(all.find(KEY), std::string::npos) << all;
    EXPECT_FALSE(traces.contains(KEY));
    // The first eight characters are looked for as well, so a shortened key would not pass.
    EXPECT_FALSE(traces.contains(KEY.substr(0, 8)));
    auto first = lines().front();
    ASSERT_TRUE(first["key"].is_string());
    EXPECT_EQ(first["key"].get<std::string>().size(), 9u);  // "#" and 8 hex digits
    EXPECT_TRUE(traces.contains(first["key"].get<std::string>()));
}

TEST_F(AnalyticsFile, EventsAfterTheSessionStillGoOutMarkedAndCanBeSwitchedOff) {
    analytics.startSession(KEY);
    analytics.endSession();
    analytics.logEvent("GameSelected", "3CP_clicked");
    analytics.setLoggingEnabled(false);
    analytics.logEvent("dropped");
    auto l = lines();
    // Session start, session end and GameSelected; the event logged after switching off leaves no
    // record.
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[2]["name"], "GameSelected");
    EXPECT_EQ(l[2]["inSession"], false);
}

TEST(AnalyticsWithoutAFile, KeepsWorkingAndSaysSoOnce) {
    rt::Loop loop(std::make_shared<rt::ManualClock>());
    rt::TraceCapture traces;
    devicetest::TempDir dir;
    // A plain file stands where a directory is needed, so the data directory below it cannot be
    // created.
    std::ofstream(dir.path() / "plain-file") << "x";
    rt::Analytics blocked(loop, dir.path() / "plain-file" / "data");
    blocked.startSession(KEY);
    blocked.logEvent("a");
    blocked.logEvent("b");
    // Three calls fail to record here, yet the trace appears once.
    EXPECT_EQ(traces.count("analytics are not recorded"), 1u);

    rt::Analytics nowhere(loop, {});
    nowhere.startSession(KEY);
    nowhere.logEvent("a");
    EXPECT_TRUE(nowhere.filePath().empty());
}

}  // namespace
