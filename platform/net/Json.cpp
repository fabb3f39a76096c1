/*
 * Reads loosely typed JSON values as text, whole numbers, doubles and bools, answering nullopt or
 * nullptr where a value is missing or does not convert. parseJson measures the nesting with a flat
 * scan before it hands the text to the parser. Each overload that takes a key finds the member
 * through jsonMember and passes it to the overload for a single value, so both follow the same
 * rules. The integer readers share wholeNumber, and jsonInt32 only narrows its result.
 */
#include "net/Json.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/NumberText.h"

namespace rt {
namespace {

std::string_view trimmed(std::string_view s) {
    auto isSpace = [](char c) { return kAsciiBlanks.find(c) != std::string_view::npos; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Tries an exact integer parse first, because a double cannot hold every 64-bit value:
// "9007199254740993" read as a double would end in 992. Only text that is not a plain integer goes
// on to parseNumber.
std::optional<std::int64_t> parseInt64(std::string_view text) {
    std::string_view t = trimmed(text);
    // from_chars accepts a leading minus but not a plus.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (!t.empty() && ec == std::errc() && end == t.data() + t.size()) return value;
    // An integer too large for the type must stop here. As a double, "-9223372036854775809" would
    // round to exactly -2^63 and pass the range check below.
    if (ec == std::errc::result_out_of_range) return std::nullopt;
    // "42.0" or "4.2e1": a whole number written as a decimal.
    auto d = parseNumber(text);
    if (!d || std::trunc(*d) != *d) return std::nullopt;
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (*d >= 9223372036854775808.0 || *d < -9223372036854775808.0) return std::nullopt;
    return static_cast<std::int64_t>(*d);
}

std::optional<std::int64_t> wholeNumber(const Json& value) {
    // The library counts unsigned values as integers too, so they are handled first; one above the
    // signed maximum would otherwise turn negative in the conversion.
    if (value.is_number_integer() && value.is_number_unsigned()) {
        auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_float()) {
        double d = value.get<double>();
        // Infinity equals its own truncation, so the fraction test alone would not catch it.
        if (!std::isfinite(d) || std::trunc(d) != d) return std::nullopt;
        if (d >= 9223372036854775808.0 || d < -9223372036854775808.0) return std::nullopt;
        return static_cast<std::int64_t>(d);
    }
    if (value.is_string()) return parseInt64(value.get_ref<const std::string&>());
    return std::nullopt;
}

// Without a precision argument to_chars writes the fewest digits that read back as the same
// double, at most 24 characters, so the buffer has room to spare.
std::string shortestForm(double d) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    if (ec != std::errc()) return {};
    return std::string(buf, end);
}

// The return type is whatever optional fn returns, so a missing member and a failed conversion
// look the same to the caller.
template <class Fn>
auto member(const Json& object, std::string_view key, Fn fn) -> decltype(fn(object)) {
    const Json* value = jsonMember(object, key);
    if (!value) return std::nullopt;
    return fn(*value);
}

// Whether well-formed JSON text nests arrays and objects deeper than max (brackets in strings do
// not count). Malformed text may be miscounted: the parser refuses it anyway.
bool nestsDeeperThan(std::string_view text, int max) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                // The character after a backslash is skipped, so an escaped quote does not end the
                // string and a bracket after it is still not counted.
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // A depth equal to max is allowed: with 256, the 257th bracket open at once gives
            // true.
            if (++depth > max) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

std::optional<Json> parseJson(std::string_view text) {
    if (nestsDeeperThan(text, kMaxJsonDepth)) return std::nullopt;
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

const Json* jsonMember(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

const Json* jsonIndex(const Json& array, size_t index) {
    // Indexing a const array past its end is undefined in the library, so the bound is checked
    // first.
    if (!array.is_array() || index >= array.size()) return nullptr;
    return &array[index];
}

const Json* jsonArray(const Json& object, std::string_view key) {
    const Json* value = jsonMember(object, key);
    return value && value->is_array() ? value : nullptr;
}

const Json* jsonObject(const Json& object, std::string_view key) {
    const Json* value = jsonMember(object, key);
    return value && value->is_object() ? value : nullptr;
}

std::optional<std::string> jsonText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    // Must come before the signed case, which also matches unsigned values and would print those
    // above the signed maximum as negative.
    if (value.is_number_unsigned()) return std::to_string(value.get<std::uint64_t>());
    if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
    if (value.is_number_float()) {
        double d = value.get<double>();
        if (!std::isfinite(d)) return std::nullopt;
        return shortestForm(d);
    }
    return std::nullopt;
}

std::optional<std::string> jsonText(const Json& object, std::string_view key) {
    return member(object, key, [](const Json& v) { return jsonText(v); });
}

std::string jsonTextOr(const Json& object, std::string_view key, std::string_view fallback) {
    auto text = jsonText(object, key);
    return text ? *text : std::string(fallback);
}

std::optional<std::int64_t> jsonInt64(const Json& value) {
    return wholeNumber(value);
}

std::optional<std::int64_t> jsonInt64(const Json& object, std::string_view key) {
    return member(object, key, [](const Json& v) { return jsonInt64(v); });
}

std::optional<std::int32_t> jsonInt32(const Json& value) {
    auto wide = wholeNumber(value);
    // The range is checked while the value is still 64 bits wide: 2147483648 gives nullopt instead
    // of wrapping to a negative number.
    if (!wide || *wide < std::numeric_limits<std::int32_t>::min() ||
        *wide > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*wide);
}

std::optional<std::int32_t> jsonInt32(const Json& object, std::string_view key) {
    return member(object, key, [](const Json& v) { return jsonInt32(v); });
}

std::optional<double> jsonDouble(const Json& value) {
    if (value.is_number()) {
        double d = value.get<double>();
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    if (value.is_string()) return parseNumber(value.get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<double> jsonDouble(const Json& object, std::string_view key) {
    return member(object, key, [](const Json& v) { return jsonDouble(v); });
}

std::optional<bool> jsonBool(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    // Fractions count as true as well: 0.5 is not zero.
    if (value.is_number()) return value.get<double>() != 0;
    if (!value.is_string()) return std::nullopt;
    // Blanks around the word are ignored but case matters: " true " is true, "True" gives nullopt.
    std::string_view t = trimmed(value.get_ref<const std::string&>());
    if (t == "true" || t == "1") return true;
    if (t == "false" || t == "0") return false;
    return std::nullopt;
}

std::optional<bool> jsonBool(const Json& object, std::string_view key) {
    return member(object, key, [](const Json& v) { return jsonBool(v); });
}

}  // namespace rt
