#pragma once
// Reading a number out of text that came from a file or the network.
#include <optional>
#include <string_view>

namespace rt {

// The blanks std::isspace knows in the "C" locale.
inline constexpr std::string_view kAsciiBlanks = " \t\n\v\f\r";

// The text as a finite decimal number, with the blanks given trimmed from both ends and one leading '+'
// allowed; nullopt for anything else (empty, trailing junk, "inf", "nan", out of range).
std::optional<double> parseNumber(std::string_view text, std::string_view blanks = kAsciiBlanks);

}  // namespace rt
