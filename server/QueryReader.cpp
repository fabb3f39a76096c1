/*
 * Looks up query variables by name and checks them, throwing ServiceError for a repeated, missing
 * or malformed one. The stricter readers build on the looser: id on amount on optionalAmount,
 * token on text on optionalText, with raw beneath them all. A looser reader accepts the name
 * before the stricter check has run, so a stricter one that refuses the value takes the name out
 * of _accepted before it throws.
 */
#include "server/QueryReader.h"

#include "server/ServiceError.h"

namespace hcserver {

namespace {

constexpr size_t kMaxDigits = 18;  // below the int64 limit, so parsing cannot overflow

bool inRange(unsigned char c, unsigned char lo, unsigned char hi) {
    return c >= lo && c <= hi;
}

bool isPrintableAscii(const std::string& s) {
    for (char c : s) {
        // A blank is refused too. Bytes from 0x80 up fail one test or the other, whether char is
        // signed or not.
        if (c <= 0x20 || c >= 0x7F) return false;
    }
    return true;
}

}  // namespace

// Reads on after a match so that a second one is noticed: "a=1&a=1" is refused although both
// values agree.
std::optional<std::string> QueryReader::raw(const std::string& name) const {
    const std::string* found = nullptr;
    for (const auto& [key, value] : _variables) {
        if (key != name) continue;
        if (found) throw ServiceError("repeated " + name);
        found = &value;
    }
    if (!found) return std::nullopt;
    return *found;
}

bool QueryReader::isDigits(const std::string& s) {
    if (s.empty() || s.size() > kMaxDigits) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

bool QueryReader::isCleanUtf8(const std::string& s) {
    size_t i = 0;
    const size_t n = s.size();
    auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    while (i < n) {
        const unsigned char c = at(i);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7F) return false;
            ++i;
            continue;
        }
        // The lead byte fixes the length and the range of the second byte; later bytes are 80-BF.
        size_t len = 0;
        // The narrower second-byte ranges below also refuse overlong forms: E0 80 80 would spell
        // U+0000 in three bytes, so after E0 the second byte starts at A0.
        unsigned char lo = 0x80, hi = 0xBF;
        if (inRange(c, 0xC2, 0xDF)) {
            len = 2;
        } else if (c == 0xE0) {
            len = 3, lo = 0xA0;
        } else if (inRange(c, 0xE1, 0xEC) || c == 0xEE || c == 0xEF) {
            len = 3;
        } else if (c == 0xED) {
            len = 3, hi = 0x9F;  // D800-DFFF are surrogates, not characters
        } else if (c == 0xF0) {
            len = 4, lo = 0x90;
        } else if (inRange(c, 0xF1, 0xF3)) {
            len = 4;
        } else if (c == 0xF4) {
            len = 4, hi = 0x8F;  // nothing past U+10FFFF
        } else {
            return false;  // 80-C1 and F5-FF never lead
        }
        // The length is tested first, so a sequence cut short by the end of the string is refused
        // without reading past it.
        if (i + len > n || !inRange(at(i + 1), lo, hi)) return false;
        for (size_t k = 2; k < len; ++k) {
            if (!inRange(at(i + k), 0x80, 0xBF)) return false;
        }
        i += len;
    }
    return true;
}

std::int64_t QueryReader::id(const std::string& name) const {
    // INT64_MAX sets no bound of its own; isDigits still limits an id to 18 digits.
    const std::int64_t v = amount(name, INT64_MAX);
    if (v <= 0) {
        _accepted.erase(name);
        throw ServiceError("bad " + name);
    }
    return v;
}

std::optional<std::int64_t> QueryReader::optionalAmount(const std::string& name, std::int64_t max) const {
    auto value = raw(name);
    if (!value) return std::nullopt;
    if (!isDigits(*value)) throw ServiceError("bad " + name);
    // Cannot throw, because isDigits has admitted only 1 to 18 digits.
    const std::int64_t v = std::stoll(*value);
    if (v > max) throw ServiceError("bad " + name);
    accept(name);
    return v;
}

std::int64_t QueryReader::amount(const std::string& name, std::int64_t max) const {
    auto v = optionalAmount(name, max);
    if (!v) throw ServiceError("missing " + name);
    return *v;
}

std::string QueryReader::optionalText(const std::string& name, size_t maxBytes) const {
    auto value = raw(name);
    if (!value) return {};
    if (value->size() > maxBytes || !isCleanUtf8(*value)) throw ServiceError("bad " + name);
    accept(name);
    return *value;
}

std::string QueryReader::text(const std::string& name, size_t maxBytes) const {
    // Asked first because optionalText returns an empty string for an absent variable and an empty
    // one alike, and the two get different errors.
    if (!raw(name)) throw ServiceError("missing " + name);
    std::string value = optionalText(name, maxBytes);
    if (value.empty()) {
        _accepted.erase(name);
        throw ServiceError("bad " + name);
    }
    return value;
}

std::string QueryReader::token(const std::string& name, size_t maxBytes) const {
    std::string value = text(name, maxBytes);
    if (!isPrintableAscii(value)) {
        _accepted.erase(name);
        throw ServiceError("bad " + name);
    }
    return value;
}

std::string QueryReader::optionalToken(const std::string& name, size_t maxBytes) const {
    // Only an absent variable gives an empty result; one sent with an empty value goes on to token
    // and is refused as bad.
    if (!raw(name)) return {};
    return token(name, maxBytes);
}

}  // namespace hcserver
