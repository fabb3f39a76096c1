/*
 * Escapes bytes one at a time using a letter and digit test that ignores the locale, and converts
 * single hex digits to values.
 */
#include "core/PercentText.h"

namespace rt {
namespace {

bool isAsciiAlnum(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string percentEncodeExcept(std::string_view bytes, std::string_view kept) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    // Three characters per byte is the worst case, so appending never reallocates.
    out.reserve(bytes.size() * 3);
    for (char ch : bytes) {
        auto c = static_cast<unsigned char>(ch);
        // A byte of a multi-byte UTF-8 character is always escaped, whatever kept holds.
        if (c < 0x80 && (isAsciiAlnum(c) || kept.find(ch) != std::string_view::npos)) {
            out += ch;
            continue;
        }
        out += '%';
        // High four bits first: byte 0x2F gives 2, then F, so %2F.
        out += digits[c >> 4];
        out += digits[c & 0x0F];
    }
    return out;
}

}  // namespace rt
