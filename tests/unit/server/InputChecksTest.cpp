#include <gtest/gtest.h>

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

TEST(QueryReader, TextsMustBeCleanUtf8) {
    for (const char* good : {"Ann", "Zoë", "日本", "a@b.com", "emoji \xF0\x9F\x83\x8F"}) {
        EXPECT_TRUE(QueryReader::isCleanUtf8(good)) << good;
    }
    for (const std::string& bad : std::vector<std::string>{
             std::string("a\nb"), std::string("a\0b", 3), std::string("\x7F"), std::string("\xC0\xAF"),
             std::string("\xE6\x97"), std::string("\xFF"), std::string("\xF5\x80\x80\x80")}) {
        EXPECT_FALSE(QueryReader::isCleanUtf8(bad));
    }
}

TEST(QueryReader, ReadsRequestVariables) {
    httplib::Request req;
    req.params = {{"uid", "12"},  {"ante", "-5"}, {"pp", "0"},
                  {"twice", "1"}, {"twice", "2"}, {"name", "Ann"}};
    QueryReader q(req);
    EXPECT_EQ(q.id("uid"), 12);
    EXPECT_EQ(q.amount("pp", 100), 0);
    EXPECT_THROW(q.id("pp"), std::runtime_error);             // ids start at 1
    EXPECT_THROW(q.amount("ante", 100), std::runtime_error);  // no sign
    EXPECT_THROW(q.amount("uid", 10), std::runtime_error);    // above the bound
    EXPECT_THROW(q.amount("twice", 10), std::runtime_error);  // given twice
    EXPECT_THROW(q.id("missing"), std::runtime_error);
    EXPECT_EQ(q.text("name", 3), "Ann");
    EXPECT_THROW(q.text("name", 2), std::runtime_error);
    EXPECT_EQ(q.optionalText("missing", 10), "");
}

TEST(CommandLine, ReadsEveryOption) {
    const CommandLine cl({"--bind", "::1", "--port=0", "--db", "/tmp/x.db", "--seed", "5", "--starting-chips",
                          "777", "--public-url", "http://example.test:9/", "--quiet"});
    ASSERT_EQ(cl.error(), "");
    EXPECT_EQ(cl.settings().bindAddress, "::1");
    EXPECT_EQ(cl.settings().port, 0);
    EXPECT_EQ(cl.settings().dbPath, "/tmp/x.db");
    EXPECT_EQ(cl.settings().seed, 5u);
    EXPECT_EQ(cl.settings().startingChips, 777);
    EXPECT_EQ(cl.settings().publicBaseUrl, "http://example.test:9/");
    EXPECT_FALSE(cl.settings().logRequests);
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
                                               {"--public-url", "ftp://x"}}) {
        EXPECT_NE(CommandLine(bad).error(), "") << bad[0];
    }
}

}  // namespace
