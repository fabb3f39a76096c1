#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "server/CommandLine.h"
#include "server/QueryReader.h"

namespace {

using hcserver::CommandLine;
using hcserver::QueryReader;

TEST(QueryReader, IntegersAreDigitsOnly) {
    for (const char* good : {"0", "7", "100", "000123", "999999999999999999"}) {
        EXPECT_TRUE(QueryReader::isDigits(good)) << good;
    }
    for (const char* bad : {"", "-1", "+1", "1.5", " 1", "1 ", "1e3", "0x10", "1000000000000000000", "12a"}) {
        EXPECT_FALSE(QueryReader::isDigits(bad)) << bad;
    }
}

// Every class of well-formed sequence at its edges, and every way a sequence can be ill-formed.
TEST(QueryReader, TextsMustBeWellFormedUtf8) {
    for (const std::string& good : std::vector<std::string>{
             "Ann",
             "Zo\xC3\xAB",
             "\xE6\x97\xA5\xE6\x9C\xAC",
             "a@b.com",
             "\xC2\x80",
             "\xDF\xBF",  // two bytes, first and last
             "\xE0\xA0\x80",
             "\xE0\xBF\xBF",  // E0 needs A0-BF
             "\xE1\x80\x80",
             "\xEC\xBF\xBF",  // E1-EC
             "\xED\x80\x80",
             "\xED\x9F\xBF",  // ED stops before the surrogates
             "\xEE\x80\x80",
             "\xEF\xBF\xBF",  // EE-EF
             "\xF0\x90\x80\x80",
             "\xF0\xBF\xBF\xBF",  // F0 needs 90-BF
             "\xF1\x80\x80\x80",
             "\xF3\xBF\xBF\xBF",  // F1-F3
             "\xF4\x80\x80\x80",
             "\xF4\x8F\xBF\xBF",  // up to U+10FFFF
         }) {
        EXPECT_TRUE(QueryReader::isCleanUtf8(good)) << testing::PrintToString(good);
    }
    for (const std::string& bad : std::vector<std::string>{
             std::string("a\nb"),
             std::string("a\0b", 3),
             "\x7F",
             "\x1F",  // control characters
             "\x80",
             "\xBF",
             "a\x80",  // a continuation alone
             "\xC0\xAF",
             "\xC1\xBF",  // overlong two bytes
             "\xE0\x80\xAF",
             "\xE0\x9F\xBF",  // overlong three bytes
             "\xED\xA0\x80",
             "\xED\xBF\xBF",  // surrogates
             "\xF0\x80\x80\xAF",
             "\xF0\x8F\xBF\xBF",  // overlong four bytes
             "\xF4\x90\x80\x80",
             "\xF4\xBF\xBF\xBF",  // past U+10FFFF
             "\xF5\x80\x80\x80",
             "\xF8\x88\x80\x80\x80",
             "\xFF",
             "\xFE",  // never lead
             "\xE6\x97",
             "\xF0\x9F\x83",
             "\xC3",  // cut short
             "\xC3\x28",
             "\xE6\x28\xA5",
             "\xF0\x9F\x28\x8F",  // a non-continuation inside
         }) {
        EXPECT_FALSE(QueryReader::isCleanUtf8(bad)) << testing::PrintToString(bad);
    }
}

TEST(QueryReader, ReadsTheRawQueryStringItself) {
    // Repeats are kept, even with the same value, so that a variable given twice is refused.
    QueryReader q(
        hcserver::parseQuery("uid=12&ante=-5&pp=0&twice=1&twice=1&name=A%6En&sp=a+b%20c&&bare&bad=%ZZ"));
    EXPECT_EQ(q.id("uid"), 12);
    EXPECT_EQ(q.amount("pp", 100), 0);
    EXPECT_THROW(q.id("pp"), std::runtime_error);             // ids start at 1
    EXPECT_THROW(q.amount("ante", 100), std::runtime_error);  // no sign
    EXPECT_THROW(q.amount("uid", 10), std::runtime_error);    // above the bound
    EXPECT_THROW(q.amount("twice", 10), std::runtime_error);  // given twice, same value
    EXPECT_THROW(q.id("missing"), std::runtime_error);
    EXPECT_EQ(q.text("name", 3), "Ann");
    EXPECT_THROW(q.text("name", 2), std::runtime_error);
    EXPECT_EQ(q.optionalText("missing", 10), "");
    EXPECT_EQ(q.text("sp", 10), "a b c");
    EXPECT_EQ(q.optionalText("bare", 10), "");
    EXPECT_EQ(q.text("bad", 10), "%ZZ");  // not an escape: kept as sent
    // Only what passed its check counts as accepted (the log shows no other value).
    EXPECT_EQ(q.accepted(), (std::set<std::string>{"uid", "name", "sp", "bare", "bad"}));
}

TEST(CommandLine, ReadsEveryOption) {
    const CommandLine cl({"--bind", "::1", "--port=0", "--db", "/tmp/x.db", "--seed", "5", "--starting-chips",
                          "777", "--public-url", "http://example.test:9/", "--quiet", "--threads", "4",
                          "--workers=32", "--max-connections", "2000", "--social-public-key",
                          std::string(64, 'a')});
    ASSERT_EQ(cl.error(), "");
    EXPECT_EQ(cl.settings().bindAddress, "::1");
    EXPECT_EQ(cl.settings().port, 0);
    EXPECT_EQ(cl.settings().dbPath, "/tmp/x.db");
    EXPECT_EQ(cl.settings().seed, 5u);
    EXPECT_EQ(cl.settings().startingChips, 777);
    EXPECT_EQ(cl.settings().publicBaseUrl, "http://example.test:9/");
    EXPECT_FALSE(cl.settings().logRequests);
    EXPECT_EQ(cl.settings().threads, 4);
    EXPECT_EQ(cl.settings().workers, 32);
    EXPECT_EQ(cl.settings().maxConnections, 2000);
    EXPECT_EQ(cl.settings().socialNetworkPublicKey, std::string(64, 'a'));
}

TEST(CommandLine, DefaultsAndErrors) {
    const CommandLine defaults({});
    EXPECT_EQ(defaults.error(), "");
    EXPECT_EQ(defaults.settings().port, CommandLine::kDefaultPort);
    EXPECT_EQ(defaults.settings().bindAddress, "127.0.0.1");
    EXPECT_FALSE(defaults.settings().dbPath.empty());
    EXPECT_FALSE(defaults.settings().seed.has_value());
    EXPECT_TRUE(CommandLine({"--help"}).helpRequested());
    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{"--port", "70000"},
                                               {"--port", "-1"},
                                               {"--port"},
                                               {"--seed", "x"},
                                               {"--frobnicate"},
                                               {"--starting-chips", "99999999999"},
                                               {"--public-url", "ftp://x"},
                                               {"--threads", "0"},
                                               {"--workers", "1000"},
                                               {"--social-public-key", std::string(63, 'a')},
                                               {"--social-public-key", std::string(64, 'g')}}) {
        EXPECT_NE(CommandLine(bad).error(), "") << bad[0];
    }
}

}  // namespace
