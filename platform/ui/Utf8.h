#pragma once
// UTF-8 text measured and cut in code points, so that a limit never splits a character's bytes.
// Bytes that are not well-formed UTF-8 (stray continuation bytes, overlong forms, surrogates, values
// past U+10FFFF, a sequence cut short) count as nothing and are dropped by sanitize().
#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

class Utf8 {
public:
    // The number of well-formed code points.
    static size_t countCodePoints(std::string_view text);
    // The well-formed code points of text, in order.
    static std::string sanitize(std::string_view text);
    // The first maxCodePoints code points of a well-formed text.
    static std::string truncate(std::string_view text, size_t maxCodePoints);
    // The text without its last code point (empty stays empty).
    static std::string dropLast(std::string_view text);
    // Removes control characters (below U+0020 and U+007F..U+009F) from a well-formed text.
    static std::string withoutControlCharacters(std::string_view text);
    // The byte length of the well-formed sequence at text[pos], or 0 when there is none.
    static size_t sequenceLength(std::string_view text, size_t pos);
    // The code point of the well-formed sequence at text[pos] (call only when sequenceLength > 0).
    static char32_t decodeAt(std::string_view text, size_t pos);
};

}  // namespace rt
