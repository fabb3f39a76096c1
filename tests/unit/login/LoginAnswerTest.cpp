/*
 * Checks the functions that read a login reply: one shortens the first name, one decides whether
 * the reply is a success, and one maps its JSON keys to a player. They are called on literal
 * input, without a network, a loop or stored state.
 */
#include <gtest/gtest.h>

#include <string>

#include "models/UserInfo.h"
#include "net/Json.h"
#include "viral/LoginAnswer.h"

namespace {

struct CutCase {
    const char* name;
    std::string input;
    std::string expected;
};

// U+1F600 takes two UTF-16 units; "é" one.
const std::string kGrin = "\xF0\x9F\x98\x80";
// Takes two bytes in UTF-8, so the accent case would also catch a cut that counts bytes.
const std::string kE = "\xC3\xA9";

class FirstNameCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(FirstNameCut, KeepsAtMostTenUnitsAndNeverSplitsACharacter) {
    EXPECT_EQ(LoginAnswer::cutFirstName(GetParam().input), GetParam().expected);
}

// In accentsCountOne three accents and seven letters make ten units, though thirteen bytes, so hij
// is dropped. In pairInside eight letters and the emoji's two units make exactly ten, so the emoji
// stays and z goes. The ill-formed literal is written in two pieces because b is a hex digit and
// would otherwise be read as part of the escape before it.
INSTANTIATE_TEST_SUITE_P(
    Names, FirstNameCut,
    ::testing::Values(CutCase{"short", "Robin", "Robin"}, CutCase{"exactlyTen", "Alexandrin", "Alexandrin"},
                      CutCase{"eleven", "Alexandrina", "Alexandrin"},
                      CutCase{"accentsCountOne", kE + kE + kE + "abcdefghij", kE + kE + kE + "abcdefg"},
                      // The emoji would take units 10 and 11: it is left out whole.
                      CutCase{"pairAtTheEdge", "abcdefghi" + kGrin + "z", "abcdefghi"},
                      CutCase{"pairInside", "abcdefgh" + kGrin + "z", "abcdefgh" + kGrin},
                      CutCase{"illFormedDropped",
                              "Ro\xFF\xFE"
                              "bin",
                              "Robin"}),
    [](const auto& param) { return std::string(param.param.name); });

struct StatusCase {
    const char* name;
    const char* answer;
    bool success;
};

class LoginStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(LoginStatus, SuccessNeedsExactlyOkAndAnAccount) {
    auto json = rt::parseJson(GetParam().answer);
    ASSERT_TRUE(json);
    EXPECT_EQ(LoginAnswer::isSuccess(*json), GetParam().success);
}

// An account is a user_id other than 0, given as a number or as text. The token_error row has a
// good id and fails on its status alone.
INSTANTIATE_TEST_SUITE_P(
    Answers, LoginStatus,
    ::testing::Values(StatusCase{"ok", R"({"status":"ok","user_id":57})", true},
                      StatusCase{"okWithIdAsText", R"({"status":"ok","user_id":"57"})", true},
                      StatusCase{"tokenError", R"({"status":"token_error","user_id":57})", false},
                      StatusCase{"okNoAccount", R"({"status":"ok"})", false},
                      StatusCase{"okAccountZero", R"({"status":"ok","user_id":0})", false},
                      StatusCase{"error", R"({"status":"error"})", false},
                      StatusCase{"noStatus", R"({"user_id":57})", false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(LoginAnswerMapping, EveryKeyGoesToItsFieldAndMissingOnesReadEmpty) {
    // Numbers may arrive as text: user_id "57" and gold "3" must read as 57 and 3.
    auto json = rt::parseJson(R"({"status":"ok","extid":"guest%40x.com","user_id":"57","first_name":"Tazmere",
        "chips":5000,"gold":"3","gender":"Male","bonus":2,"bonuschips":500,"challenges_level":4,
        "pushnotifyid":"reg-1"})");
    ASSERT_TRUE(json);
    auto user = LoginAnswer::toUserInfo(*json);
    EXPECT_EQ(user->externalID(), "guest%40x.com");
    EXPECT_EQ(user->userID, 57);
    EXPECT_EQ(user->firstName, "Tazmere");
    EXPECT_EQ(user->chips, 5000);
    EXPECT_EQ(user->gold, 3);
    EXPECT_EQ(user->powerups, 0);
    EXPECT_EQ(user->gender, "Male");
    EXPECT_EQ(user->bonusCount, 2);
    EXPECT_EQ(user->bonusId, 0);  // absent
    EXPECT_EQ(user->bonusChips, 500);
    EXPECT_EQ(user->challengeLevel, 4);
    EXPECT_EQ(user->deviceId, "reg-1");
    // The second argument asks for the external id to be percent-decoded, so %40 becomes @.
    // Without it the id stays as it arrived.
    EXPECT_EQ(LoginAnswer::toUserInfo(*json, true)->externalID(), "guest@x.com");

    // A reply with no keys still gives a player, whose numbers read 0 and whose texts read empty.
    auto bare = LoginAnswer::toUserInfo(rt::Json::object());
    EXPECT_EQ(bare->userID, 0);
    EXPECT_EQ(bare->firstName, "");
    EXPECT_EQ(bare->chips, 0);
}

}  // namespace
