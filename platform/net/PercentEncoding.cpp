#include "net/PercentEncoding.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "core/PercentText.h"

namespace rt {
namespace {

// Besides ASCII letters and digits, the unreserved characters of a URL.
constexpr std::string_view kUnreservedMarks = "-._~";

// The value of n hex digits at text[pos], or nullopt when they are not all there.
std::optional<std::uint32_t> hexAt(std::string_view text, size_t pos, size_t n) {
    if (pos + n > text.size()) return std::nullopt;
    std::uint32_t value = 0;
    for (size_t i = 0; i < n; ++i) {
        int digit = hexDigitValue(text[pos + i]);
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool isHighSurrogate(std::uint32_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool isLowSurrogate(std::uint32_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// The bytes of consecutive %XX escapes starting at pos (stops at the first non-escape).
std::vector<unsigned char> escapedBytesAt(std::string_view text, size_t pos) {
    std::vector<unsigned char> bytes;
    while (pos < text.size() && text[pos] == '%') {
        auto value = hexAt(text, pos + 1, 2);
        if (!value) break;
        bytes.push_back(static_cast<unsigned char>(*value));
        pos += 3;
    }
    return bytes;
}

// Length of the well-formed UTF-8 sequence of two or more bytes at the start of bytes[from..], or 0.
size_t utf8SequenceLength(const std::vector<unsigned char>& bytes, size_t from) {
    unsigned char lead = bytes[from];
    size_t len = 0;
    std::uint32_t min = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        len = 2, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        len = 3, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        len = 4, min = 0x10000;
    } else {
        return 0;
    }
    if (from + len > bytes.size()) return 0;
    std::uint32_t cp = lead & (0x7F >> len);
    for (size_t i = 1; i < len; ++i) {
        unsigned char b = bytes[from + i];
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

// Decodes a %uXXXX at pos (pos points at '%'); returns the characters consumed, 0 when malformed.
size_t decodeUnicodeEscape(std::string_view text, size_t pos, std::string& out) {
    auto unit = hexAt(text, pos + 2, 4);
    if (!unit) return 0;
    if (isLowSurrogate(*unit)) return 0;
    if (!isHighSurrogate(*unit)) {
        appendUtf8(out, *unit);
        return 6;
    }
    bool pairFollows =
        pos + 7 < text.size() && text[pos + 6] == '%' && (text[pos + 7] == 'u' || text[pos + 7] == 'U');
    auto low = pairFollows ? hexAt(text, pos + 8, 4) : std::nullopt;
    if (!low || !isLowSurrogate(*low)) return 0;
    appendUtf8(out, 0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00));
    return 12;
}

// Decodes the run of %XX escapes at pos; returns the characters consumed, 0 when malformed.
size_t decodeByteEscapes(std::string_view text, size_t pos, std::string& out) {
    auto bytes = escapedBytesAt(text, pos);
    if (bytes.empty()) return 0;
    for (size_t i = 0; i < bytes.size();) {
        size_t len = utf8SequenceLength(bytes, i);
        if (len == 0) {
            appendUtf8(out, bytes[i]);
            ++i;
            continue;
        }
        out.append(reinterpret_cast<const char*>(&bytes[i]), len);
        i += len;
    }
    return bytes.size() * 3;
}

}  // namespace

std::string percentEncode(std::string_view utf8) {
    return percentEncodeExcept(utf8, kUnreservedMarks);
}

std::string percentDecodeOnce(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        if (text[pos] != '%') {
            out += text[pos++];
            continue;
        }
        bool unicode = pos + 1 < text.size() && (text[pos + 1] == 'u' || text[pos + 1] == 'U');
        size_t used = unicode ? decodeUnicodeEscape(text, pos, out) : decodeByteEscapes(text, pos, out);
        if (used == 0) {
            out += '%';
            ++pos;
            continue;
        }
        pos += used;
    }
    return out;
}

}  // namespace rt
