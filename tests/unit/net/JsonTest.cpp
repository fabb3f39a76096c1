/*
 * Checks the rt:: JSON helpers from the outside: text goes through parseJson, which answers with
 * an optional document, and the lookup functions then read single members of it. A refused text
 * shows up as an empty optional, a structural lookup that does not fit as a null pointer, and a
 * scalar that cannot be converted as an empty optional. Wide case tables run the same document
 * through one or several readers, so the conversion rules for numbers, text, booleans and null can
 * be compared side by side. Nothing is shared between the tests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/Json.h"

namespace {

// A text that does not parse is reported without stopping the test, and a default Json is returned
// in its place, so the lookups that follow still run instead of dereferencing an empty optional.
rt::Json doc(const char* text) {
    auto parsed = rt::parseJson(text);
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed.value_or(rt::Json());
}

TEST(Json, ParseNeverThrows) {
    // Besides broken structure, the list holds valid JSON followed by extra text, a byte that is
    // not valid UTF-8 and single-quoted keys. Each must give an empty optional rather than an
    // exception.
    for (const char* bad : {"", "   ", "{", "[1,]", "nul", "{\"a\":1} trailing", "\"\xff\"", "{'a':1}"}) {
        EXPECT_FALSE(rt::parseJson(bad).has_value()) << bad;
    }
    auto ok = rt::parseJson(R"({"status":"ok","AppConfigInfo":[{"APP_ID":"1"}]})");
    ASSERT_TRUE(ok.has_value());
    const rt::Json* info = rt::jsonArray(*ok, "AppConfigInfo");
    ASSERT_NE(info, nullptr);
    const rt::Json* first = rt::jsonIndex(*info, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(rt::jsonText(*first, "APP_ID"), "1");
    EXPECT_EQ(rt::jsonIndex(*info, 1), nullptr);
    EXPECT_EQ(rt::jsonObject(*ok, "status"), nullptr);  // a string, not an object
    EXPECT_EQ(rt::jsonArray(*ok, "status"), nullptr);
}

// Copying a document recurses once per level of nesting: an answer of a few hundred kilobytes of
// "[" must be refused, not crash whoever keeps a value of it.
TEST(Json, DocumentsNestedTooDeepAreRefused) {
    // Repeats the opening text, puts the inner text in the middle and repeats the closing text:
    // depth 2 with "[", "1" and "]" gives "[[1]]".
    auto nested = [](int depth, const std::string& open, const std::string& inner, const std::string& close) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += open;
        text += inner;
        for (int i = 0; i < depth; ++i) text += close;
        return text;
    };
    auto deepest = rt::parseJson(nested(rt::kMaxJsonDepth, "[", "1", "]"));
    ASSERT_TRUE(deepest.has_value());
    // The copy and the comparison are the point of this step: both walk the whole nesting, so the
    // deepest document that is accepted must also survive being copied.
    rt::Json copy = *deepest;
    EXPECT_EQ(copy, *deepest);
    EXPECT_FALSE(rt::parseJson(nested(rt::kMaxJsonDepth + 1, "[", "1", "]")).has_value());
    EXPECT_FALSE(rt::parseJson(nested(300000, "{\"a\":", "1", "}")).has_value());
    // Here the deep part sits inside an otherwise ordinary answer, so looking only at how the text
    // begins would not find it.
    EXPECT_FALSE(
        rt::parseJson(R"({"status":"ok","AppConfigInfo":[{"APP_ID":)" + nested(300000, "[", "", "]") + "}]}")
            .has_value());
    // Brackets inside strings are text, however many there are.
    auto text = rt::parseJson("{\"a\":\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"}");
    ASSERT_TRUE(text.has_value());
    // 1000 square brackets, one escaped quote and 1000 braces make 2001 characters. The quote in
    // the middle matters: if it were taken for the end of the string, the braces after it would
    // count as nesting.
    EXPECT_EQ(rt::jsonText(*text, "a")->size(), 2001u);
}

TEST(Json, TextOfEveryKind) {
    // "big" is the largest unsigned 64-bit value and must keep all its digits. Null, containers
    // and absent keys have no text, whereas an empty string is a value of its own.
    rt::Json d = doc(R"({"s":"ok","i":42,"n":-7,"big":18446744073709551615,"f":2.5,"whole":3.0,"e":1e21,
                       "t":true,"b":false,"z":null,"a":[1],"o":{},"empty":""})");
    struct Case {
        const char* key;
        std::optional<std::string> text;
    };
    const std::vector<Case> cases = {
        {"s", "ok"},         {"i", "42"},
        {"n", "-7"},         {"big", "18446744073709551615"},
        {"f", "2.5"},        {"whole", "3"},
        {"e", "1e+21"},      {"t", "true"},
        {"b", "false"},      {"z", std::nullopt},
        {"a", std::nullopt}, {"o", std::nullopt},
        {"empty", ""},       {"absent", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::jsonText(d, c.key), c.text) << c.key;
    EXPECT_EQ(rt::jsonTextOr(d, "absent", "none"), "none");
    EXPECT_EQ(rt::jsonText(rt::Json::array({1}), "s"), std::nullopt);  // not an object
    EXPECT_EQ(rt::jsonText(rt::Json("x"), "s"), std::nullopt);
}

TEST(Json, NumbersFromNumbersAndTextWithRangeChecks) {
    // Most limits appear in pairs, the last value that fits and the first that does not:
    // 2147483647 is an int32, 2147483648 only an int64.
    rt::Json d = doc(R"({"i":42,"s":"42","sp":" -7 ","plus":"+5","dec":"42.0","frac":42.5,"fracs":"42.5",
                       "i32max":2147483647,"i32over":2147483648,"i32min":-2147483648,"i32under":-2147483649,
                       "i64max":9223372036854775807,"u64":9223372036854775808,"s64over":"9223372036854775808",
                       "s64min":"-9223372036854775808","huge":1e300,"word":"42abc","empty":"","t":true,
                       "z":null,"a":[1],"inf":"inf","nan":"nan","exp":"4.2e1"})");
    struct Case {
        const char* key;
        std::optional<std::int32_t> i32;
        std::optional<std::int64_t> i64;
        std::optional<double> dbl;
    };
    const std::int64_t i64max = INT64_MAX;
    const std::int64_t i64min = INT64_MIN;
    // "i64max" and "u64" both become 2^63 as a double, so a range check made on the double could
    // not accept one and refuse the other. "dec" and "exp" are integers because their value is
    // whole, although their text has a point or an exponent.
    const std::vector<Case> cases = {
        {"i", 42, 42, 42.0},
        {"s", 42, 42, 42.0},
        {"sp", -7, -7, -7.0},
        {"plus", 5, 5, 5.0},
        {"dec", 42, 42, 42.0},
        {"frac", std::nullopt, std::nullopt, 42.5},
        {"fracs", std::nullopt, std::nullopt, 42.5},
        {"i32max", 2147483647, 2147483647, 2147483647.0},
        {"i32over", std::nullopt, 2147483648LL, 2147483648.0},
        {"i32min", INT32_MIN, INT32_MIN, -2147483648.0},
        {"i32under", std::nullopt, -2147483649LL, -2147483649.0},
        {"i64max", std::nullopt, i64max, 9223372036854775807.0},
        {"u64", std::nullopt, std::nullopt, 9223372036854775808.0},
        {"s64over", std::nullopt, std::nullopt, 9223372036854775808.0},
        {"s64min", std::nullopt, i64min, -9223372036854775808.0},
        {"huge", std::nullopt, std::nullopt, 1e300},
        {"word", std::nullopt, std::nullopt, std::nullopt},
        {"empty", std::nullopt, std::nullopt, std::nullopt},
        {"t", std::nullopt, std::nullopt, std::nullopt},
        {"z", std::nullopt, std::nullopt, std::nullopt},
        {"a", std::nullopt, std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt, std::nullopt},
        {"exp", 42, 42, 42.0},
        {"absent", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::jsonInt32(d, c.key), c.i32) << c.key;
        EXPECT_EQ(rt::jsonInt64(d, c.key), c.i64) << c.key;
        EXPECT_EQ(rt::jsonDouble(d, c.key), c.dbl) << c.key;
    }
}

TEST(Json, BoolFromBoolsNumbersAndText) {
    rt::Json d = doc(R"({"t":true,"f":false,"one":1,"zero":0,"st":"true","s1":"1","s0":"0","sf":"false",
                       "yes":"yes","z":null})");
    EXPECT_EQ(rt::jsonBool(d, "t"), true);
    // An empty optional does not compare equal to false, so this also proves that a value was
    // found.
    EXPECT_EQ(rt::jsonBool(d, "f"), false);
    EXPECT_EQ(rt::jsonBool(d, "one"), true);
    EXPECT_EQ(rt::jsonBool(d, "zero"), false);
    EXPECT_EQ(rt::jsonBool(d, "st"), true);
    EXPECT_EQ(rt::jsonBool(d, "s1"), true);
    EXPECT_EQ(rt::jsonBool(d, "s0"), false);
    EXPECT_EQ(rt::jsonBool(d, "sf"), false);
    EXPECT_EQ(rt::jsonBool(d, "yes"), std::nullopt);
    EXPECT_EQ(rt::jsonBool(d, "z"), std::nullopt);
    EXPECT_EQ(rt::jsonBool(d, "absent"), std::nullopt);
}

}  // namespace
