/*
 * Formats money amounts as text and reads such text back. Formatting works on the unsigned
 * magnitude and puts the minus sign on at the end. Parsing gathers digits into an unsigned value,
 * and signedProduct() then applies the unit and sign. Overflow, or text without digits, gives
 * nullopt. The short form drops the remainder, so 150999 becomes "150 K" and reads back as 150000.
 */
#include "utils/Common.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace {

uint64_t magnitude(int64_t value) {
    // Negating the most negative value directly would overflow.
    return value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

// The decimal digits with a comma before every group of three counted from the right, up to
// maxCommas commas (the leftmost group takes the rest).
std::string grouped(uint64_t value, size_t maxCommas) {
    const std::string digits = std::to_string(value);
    // For 1234567 there are two possible commas. With maxCommas 1 the head is 4 digits, giving
    // "1234,567"; without a limit it is 1 digit, giving "1,234,567".
    const size_t commas = std::min((digits.size() - 1) / 3, maxCommas);
    const size_t head = digits.size() - commas * 3;
    std::string text;
    text.reserve(digits.size() + commas);
    text.append(digits, 0, head);
    for (size_t at = head; at < digits.size(); at += 3) {
        text.push_back(',');
        text.append(digits, at, 3);
    }
    return text;
}

std::string withOneComma(uint64_t value) {
    return grouped(value, 1);
}

std::string withGroups(uint64_t value) {
    return grouped(value, std::numeric_limits<size_t>::max());
}

// The casts to unsigned char matter because std::isspace is undefined for negative char values.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// magnitude * multiplier with the sign, when it fits in 64 bits.
std::optional<int64_t> signedProduct(uint64_t magnitude, uint64_t multiplier, bool negative) {
    constexpr uint64_t kMaxPositive = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    // Dividing first shows whether the product would exceed 2^63, the largest magnitude a negative
    // result can have, so the multiplication below cannot wrap.
    if (multiplier != 0 && magnitude > (kMaxPositive + 1) / multiplier) return std::nullopt;
    uint64_t product = magnitude * multiplier;
    if (!negative) {
        if (product > kMaxPositive) return std::nullopt;
        return static_cast<int64_t>(product);
    }
    if (product > kMaxPositive + 1) return std::nullopt;
    // Negating while unsigned lets a magnitude of exactly 2^63 become the lowest int64_t, which
    // has no positive counterpart.
    return static_cast<int64_t>(uint64_t{0} - product);
}

// Appends a decimal digit; false on overflow of the unsigned range.
bool appendDigit(uint64_t& value, char digit) {
    uint64_t d = static_cast<uint64_t>(digit - '0');
    // Tested before multiplying, because an unsigned overflow would wrap silently to a wrong
    // value.
    if (value > (std::numeric_limits<uint64_t>::max() - d) / 10) return false;
    value = value * 10 + d;
    return true;
}

// Skips everything that is not a digit, which drops commas, blanks and the unit: "-1,234 K" with
// multiplier 1000 collects 1234 and returns -1234000. Only a minus sign in front counts.
std::optional<int64_t> scaledDigits(std::string_view text, uint64_t multiplier) {
    text = trimmed(text);
    bool negative = !text.empty() && text.front() == '-';
    uint64_t value = 0;
    bool anyDigit = false;
    for (char c : text) {
        if (c < '0' || c > '9') continue;
        if (!appendDigit(value, c)) return std::nullopt;
        anyDigit = true;
    }
    if (!anyDigit) return std::nullopt;
    return signedProduct(value, multiplier, negative);
}

// Stricter than scaledDigits(): after one optional sign only digits and commas may follow.
// "+1,234" gives 1234, while "12a" and a lone "-" give nullopt.
std::optional<int64_t> plainNumber(std::string_view text) {
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    uint64_t value = 0;
    bool anyDigit = false;
    for (char c : text) {
        if (c == ',') continue;
        if (c < '0' || c > '9') return std::nullopt;
        if (!appendDigit(value, c)) return std::nullopt;
        anyDigit = true;
    }
    if (!anyDigit) return std::nullopt;
    return signedProduct(value, 1, negative);
}

}  // namespace

std::string Common::getMoneyString(int64_t money) {
    const uint64_t amount = magnitude(money);
    std::string text;
    // Each unit starts at 100 of itself, so smaller amounts keep more digits: 99999 stays
    // "99,999", 100000 becomes "100 K", and 99999999 is still "99,999 K".
    if (amount >= 100'000'000'000ULL) {
        text = withOneComma(amount / 1'000'000'000ULL) + " Bn.";
    } else if (amount >= 100'000'000ULL) {
        text = withOneComma(amount / 1'000'000ULL) + " Mn.";
    } else if (amount >= 100'000ULL) {
        text = withOneComma(amount / 1'000ULL) + " K";
    } else {
        text = withOneComma(amount);
    }
    return money < 0 ? "-" + text : text;
}

std::string Common::getFullMoneyString(int64_t money) {
    std::string text = withGroups(magnitude(money));
    return money < 0 ? "-" + text : text;
}

std::optional<int64_t> Common::getMoneyFromString(std::string_view moneyString) {
    // The blank is part of each unit searched for, so "5K" matches none of them and plainNumber()
    // rejects it for its letter.
    if (moneyString.find(" Bn.") != std::string_view::npos)
        return scaledDigits(moneyString, 1'000'000'000ULL);
    if (moneyString.find(" Mn.") != std::string_view::npos) return scaledDigits(moneyString, 1'000'000ULL);
    if (moneyString.find(" K") != std::string_view::npos) return scaledDigits(moneyString, 1'000ULL);
    return plainNumber(moneyString);
}
