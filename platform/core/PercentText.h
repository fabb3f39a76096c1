#pragma once
// The byte-level core of percent-encoding, shared by URL query text and package URLs.
#include <string>
#include <string_view>

namespace rt {

// The value of one hex digit (either case), or -1.
int hexDigitValue(char c);

// Every byte except ASCII letters, digits and the ASCII characters in kept becomes %XX (upper-case hex).
std::string percentEncodeExcept(std::string_view bytes, std::string_view kept);

}  // namespace rt
