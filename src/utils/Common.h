#pragma once
// Chip amounts as short or grouped texts, and back. Amounts are whole 64-bit numbers of chips; a
// negative amount is written as its magnitude with a leading "-".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Common {
public:
    Common() = delete;

    // From 100,000,000,000 the number of billions and " Bn.", from 100,000,000 the millions and " Mn.",
    // from 100,000 the thousands and " K", below that the amount itself (each cut toward 0); a number
    // of more than three digits gets one comma before its last three digits and no other:
    // 20000 -> "20,000", 5000000 -> "5,000 K", 100000000000 -> "100 Bn.".
    static std::string getMoneyString(int64_t money);
    // Every group of three digits from the right set off by a comma: 1000000 -> "1,000,000".
    static std::string getFullMoneyString(int64_t money);
    // " Bn.", " Mn." and " K" texts: all their digits read as one number times 1,000,000,000,
    // 1,000,000 or 1,000; other texts: the text without its commas read as a whole number. A leading
    // "-" makes it negative. None when there is no whole number to read or it does not fit in 64 bits.
    static std::optional<int64_t> getMoneyFromString(std::string_view moneyString);
};
