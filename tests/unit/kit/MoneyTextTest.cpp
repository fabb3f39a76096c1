/*
 * Pins the two ways Common writes an amount, short with a unit and full with commas, and how such
 * texts are read back into an int64_t. The tables cover the unit thresholds, negative amounts and
 * both ends of the 64-bit range, and a round trip ties writing and reading together.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "utils/Common.h"

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
// Has no positive counterpart in 64 bits, so code that simply negates an amount overflows here.
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

struct MoneyCase {
    int64_t money;
    const char* shortText;
    const char* fullText;
};

// Units start at 100,000 (K), 100,000,000 (Mn.) and 100,000,000,000 (Bn.), and the rest is cut
// off, not rounded: 123456 / 1000 gives "123 K".
TEST(MoneyText, ShortAndFullTexts) {
    const MoneyCase cases[] = {
        {0, "0", "0"},
        {500, "500", "500"},
        {999, "999", "999"},
        {1000, "1,000", "1,000"},
        {20000, "20,000", "20,000"},
        {99999, "99,999", "99,999"},
        {100000, "100 K", "100,000"},
        {123456, "123 K", "123,456"},
        {1000000, "1,000 K", "1,000,000"},
        {5000000, "5,000 K", "5,000,000"},
        {99999999, "99,999 K", "99,999,999"},
        {100000000, "100 Mn.", "100,000,000"},
        {4294967296, "4,294 Mn.", "4,294,967,296"},  // beyond 32 bits: no wrap-around
        {99999999999, "99,999 Mn.", "99,999,999,999"},
        {100000000000, "100 Bn.", "100,000,000,000"},
        {kMax, "9223372,036 Bn.", "9,223,372,036,854,775,807"},  // one comma only in the short text
        {-1, "-1", "-1"},
        {-20000, "-20,000", "-20,000"},
        {-5000000, "-5,000 K", "-5,000,000"},
        {kMin, "-9223372,036 Bn.", "-9,223,372,036,854,775,808"},
    };
    for (const MoneyCase& c : cases) {
        EXPECT_EQ(Common::getMoneyString(c.money), c.shortText) << c.money;
        EXPECT_EQ(Common::getFullMoneyString(c.money), c.fullText) << c.money;
    }
}

struct ParseCase {
    const char* text;
    // Empty means the text is refused, which keeps it apart from a real amount of 0.
    std::optional<int64_t> money;
};

// Overflow is checked after the unit is applied: 9223372036 Bn. still fits, 9223372037 Bn. does
// not.
TEST(MoneyText, ReadsAmountsBack) {
    const ParseCase cases[] = {
        {"5,000 K", 5000000},
        {"20,000", 20000},
        {"100 K", 100000},
        {"100 Mn.", 100000000},
        {"100 Bn.", 100000000000},
        {"1.5 Mn.", 15000000},  // all the digits as one number
        {"0", 0},
        {" 42 ", 42},
        {"-5,000 K", -5000000},
        {"-20,000", -20000},
        {"9,223,372,036,854,775,807", kMax},
        {"-9,223,372,036,854,775,808", kMin},
        {"9,223,372,036,854,775,808", std::nullopt},  // beyond 64 bits
        {"9223372,036 Bn.", 9223372036000000000},
        {"9223372037 Bn.", std::nullopt},
        {"99999999999999999999999 K", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"20.5", std::nullopt},
        {" K", std::nullopt},
        {",", std::nullopt},
    };
    for (const ParseCase& c : cases) EXPECT_EQ(Common::getMoneyFromString(c.text), c.money) << c.text;
}

// Only whole multiples of the unit survive the short form; 123456 would return as 123000.
TEST(MoneyText, ShortTextsOfExactThresholdsReadBackToTheAmount) {
    for (int64_t money : {int64_t{20000}, int64_t{100000}, int64_t{5000000}, int64_t{100000000},
                          int64_t{100000000000}, int64_t{-5000000}}) {
        EXPECT_EQ(Common::getMoneyFromString(Common::getMoneyString(money)), money) << money;
        EXPECT_EQ(Common::getMoneyFromString(Common::getFullMoneyString(money)), money) << money;
    }
}

}  // namespace
