#pragma once
// Percent-encoding of URL query text.
#include <string>
#include <string_view>

namespace rt {

// Every byte of the UTF-8 text except the unreserved characters (A-Z a-z 0-9 - . _ ~) becomes %XX
// (upper-case hex), so a blank is "%20" and "+" is "%2B".
std::string percentEncode(std::string_view utf8);

// One round of decoding, for values that may arrive already encoded:
// - %uXXXX is a UTF-16 unit; a high and a low surrogate in a row are joined into one character;
// - a run of %XX that spells a well-formed UTF-8 sequence becomes that character (so text that
//   percentEncode produced comes back unchanged), any other %XX is the character U+00XX;
// - the result is UTF-8. A malformed sequence ("100%", "%zz", a lone surrogate) stays as it is, and
//   "+" stays "+" (it is not a blank outside form encoding).
std::string percentDecodeOnce(std::string_view text);

}  // namespace rt
