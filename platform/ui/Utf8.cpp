/*
 * Walks byte strings as UTF-8 to count, clean or cut them by code point. sequenceLength decides
 * what is valid and returns 0 for anything else; the forward loops then step a single byte, so
 * they end on any input and pick up again at the next valid sequence.
 */
#include "ui/Utf8.h"

namespace rt {
namespace {

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

size_t Utf8::sequenceLength(std::string_view text, size_t pos) {
    if (pos >= text.size()) return 0;
    auto c = static_cast<unsigned char>(text[pos]);
    size_t length = 0;
    char32_t minimum = 0;
    if (c < 0x80) return 1;
    // C0 and C1 could only begin overlong forms, and a lead byte above F4 would pass U+10FFFF, so
    // both fall through to 0.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
        minimum = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        minimum = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (pos + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        if (!isContinuation(static_cast<unsigned char>(text[pos + i]))) return 0;
    }
    char32_t cp = decodeAt(text, pos);
    // The right byte pattern is not enough. E0 80 80 decodes to 0, below the three-byte minimum,
    // and ED A0 80 decodes to the surrogate U+D800; both are refused.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

char32_t Utf8::decodeAt(std::string_view text, size_t pos) {
    // Needs pos inside the text and does not validate. E2 82 AC builds up as 0x2, 0x82, 0x20AC.
    auto c = static_cast<unsigned char>(text[pos]);
    if (c < 0x80) return c;
    size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    char32_t cp = c & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    for (size_t i = 1; i < length && pos + i < text.size(); ++i) {
        cp = (cp << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
    }
    return cp;
}

size_t Utf8::countCodePoints(std::string_view text) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size();) {
        size_t n = sequenceLength(text, pos);
        if (n > 0) ++count;
        pos += n > 0 ? n : 1;
    }
    return count;
}

std::string Utf8::sanitize(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        size_t n = sequenceLength(text, pos);
        if (n > 0) out.append(text.substr(pos, n));
        pos += n > 0 ? n : 1;
    }
    return out;
}

std::string Utf8::truncate(std::string_view text, size_t maxCodePoints) {
    size_t count = 0;
    size_t pos = 0;
    while (pos < text.size() && count < maxCodePoints) {
        size_t n = sequenceLength(text, pos);
        // Invalid bytes are kept and do not count towards the limit, whereas sanitize drops them.
        pos += n > 0 ? n : 1;
        if (n > 0) ++count;
    }
    return std::string(text.substr(0, pos));
}

std::string Utf8::dropLast(std::string_view text) {
    if (text.empty()) return {};
    size_t pos = text.size() - 1;
    while (pos > 0 && isContinuation(static_cast<unsigned char>(text[pos]))) --pos;
    // A cut-short sequence at the end goes byte by byte; a whole one goes at once.
    if (sequenceLength(text, pos) == 0) return std::string(text.substr(0, text.size() - 1));
    // For "a" followed by E2 82 AC, pos has moved from 3 back to 1, so "a" is left.
    return std::string(text.substr(0, pos));
}

std::string Utf8::withoutControlCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        size_t n = sequenceLength(text, pos);
        if (n == 0) {
            ++pos;
            continue;
        }
        char32_t cp = decodeAt(text, pos);
        // The code point is tested, not the byte: bytes 80 to 9F also occur inside ordinary
        // characters. Tab and line breaks are below 0x20 and go too.
        bool control = cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
        if (!control) out.append(text.substr(pos, n));
        pos += n;
    }
    return out;
}

}  // namespace rt
