/*
 * Checks percent-encoding, its single-pass decoding and the ordered list of URL variables that is
 * written out in encoded form. The encoder works on the bytes of the text, while the decoder also
 * accepts %uXXXX escapes and lone Latin-1 bytes, and leaves malformed escapes as they are. Most
 * tests run a table of input and expected output, naming the input on failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "net/PercentEncoding.h"
#include "net/UrlVariables.h"

namespace {

using Case = std::pair<std::string, std::string>;

TEST(PercentEncode, KeepsOnlyUnreservedCharacters) {
    // The case with the zero byte passes its length of 3, since a string built from the bare
    // literal would end after "a".
    const std::vector<Case> cases = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"1+1", "1%2B1"},
        {"a&b=c?d/e#f%g", "a%26b%3Dc%3Fd%2Fe%23f%25g"},
        {"x@y.com", "x%40y.com"},
        {"\xC3\xA9", "%C3%A9"},                // e acute
        {"\xE2\x82\xAC", "%E2%82%AC"},         // euro sign
        {"\xF0\x9F\x98\x80", "%F0%9F%98%80"},  // emoji outside the BMP
        {std::string("a\0b", 3), "a%00b"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(rt::percentEncode(in), out) << in;
}

TEST(PercentDecodeOnce, DecodesEscapesAndLeavesMalformedOnes) {
    // In "%%41" the first percent sign has no two hex digits after it and stays, and decoding goes
    // on at the second, giving "%A". In "%E2%82" the sequence lacks its third byte, so the bytes
    // become U+00E2 and U+0082, two UTF-8 bytes each.
    const std::vector<Case> cases = {
        {"plain", "plain"},
        {"a%20b", "a b"},
        {"a+b", "a+b"},
        {"%41%42c", "ABc"},
        {"%4a%4A", "JJ"},
        {"100%", "100%"},
        {"%zz", "%zz"},
        {"%4", "%4"},
        {"%%41", "%A"},
        {"%2541", "%41"},        // once only
        {"%E9", "\xC3\xA9"},     // a lone byte is U+00XX
        {"%C3%A9", "\xC3\xA9"},  // a UTF-8 sequence is its character
        {"%C3", "\xC3\x83"},     // a cut-off sequence: each byte on its own
        {"%E2%82", "\xC3\xA2\xC2\x82"},
        {"%u00e9", "\xC3\xA9"},
        {"%u20AC", "\xE2\x82\xAC"},
        {"%uD83D%uDE00", "\xF0\x9F\x98\x80"},  // surrogate pair joined
        {"%uD83D", "%uD83D"},                  // lone high surrogate stays
        {"%uD83Dx", "%uD83Dx"},
        {"%uDE00", "%uDE00"},  // lone low surrogate stays
        {"%u12", "%u12"},
        {"%u12zz", "%u12zz"},
        {"id%3A42%26x", "id:42&x"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(rt::percentDecodeOnce(in), out) << in;
}

TEST(PercentDecodeOnce, UndoesPercentEncode) {
    // The samples include a percent sign and a plus sign, which would change if encoding left them
    // bare or decoding turned plus into a space.
    for (std::string s :
         {"", "guest 7@x.com", "100% & more", "\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80", "a+b=c"}) {
        EXPECT_EQ(rt::percentDecodeOnce(rt::percentEncode(s)), s);
    }
}

TEST(UrlVariables, KeepOrderAndReplaceInPlace) {
    rt::UrlVariables vars;
    vars.set("uid", 42).set("gameid", "g 1").set("ante", "10");
    vars.set("uid", "43");  // keeps its place
    // Unlike set, add keeps the earlier value, so the name appears twice in the query.
    vars.add("ante", "20");
    EXPECT_EQ(vars.toQueryString(), "uid=43&gameid=g%201&ante=10&ante=20");
    ASSERT_NE(vars.get("gameid"), nullptr);
    EXPECT_EQ(*vars.get("gameid"), "g 1");
    EXPECT_EQ(vars.get("missing"), nullptr);
    // One call removes both "ante" entries.
    EXPECT_TRUE(vars.remove("ante"));
    EXPECT_EQ(vars.toQueryString(), "uid=43&gameid=g%201");
}

TEST(UrlVariables, AppendToPicksTheSeparator) {
    rt::UrlVariables vars{{"a", "1"}, {"b", "x y"}};
    // The separator depends on what the address already ends with: none after "?" or "&",
    // otherwise "&" if a query exists and "?" if not. A fragment stays last.
    const std::vector<Case> cases = {
        {"http://h/p", "http://h/p?a=1&b=x%20y"},
        {"http://h/p?v=0", "http://h/p?v=0&a=1&b=x%20y"},
        {"http://h/p?", "http://h/p?a=1&b=x%20y"},
        {"http://h/p?v=0&", "http://h/p?v=0&a=1&b=x%20y"},
        {"http://h/p#top", "http://h/p?a=1&b=x%20y#top"},
        {"http://h/p?v=0#top", "http://h/p?v=0&a=1&b=x%20y#top"},
    };
    for (const auto& [url, expected] : cases) EXPECT_EQ(vars.appendTo(url), expected) << url;
    // With no variables the address comes back unchanged, without a dangling "&".
    EXPECT_EQ(rt::UrlVariables{}.appendTo("http://h/p?q"), "http://h/p?q");
}

}  // namespace
