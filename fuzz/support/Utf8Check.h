/*
 * Walks the text one sequence at a time: the lead byte fixes the length and the range allowed for
 * the second byte, then the index jumps past the whole sequence.
 */
#pragma once
// Strict UTF-8 well-formedness, for the fuzz programs' own checks of what the readers produce.
#include <cstddef>
#include <string_view>

namespace fuzz {

inline bool isWellFormedUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        size_t len = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            len = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            len = 3;
            // A second byte below A0 after E0 would spell a value under U+0800, which fits in two
            // bytes.
            if (lead == 0xE0) lo = 0xA0;
            // ED followed by A0 or more would be a surrogate, U+D800 to U+DFFF.
            if (lead == 0xED) hi = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            len = 4;
            if (lead == 0xF0) lo = 0x90;
            if (lead == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        // Checked before the loop reads ahead: a text ending in E2 82 is refused here.
        if (i + len > text.size()) return false;
        for (size_t k = 1; k < len; ++k) {
            auto b = static_cast<unsigned char>(text[i + k]);
            if (k == 1 ? (b < lo || b > hi) : (b & 0xC0) != 0x80) return false;
        }
        i += len;
    }
    return true;
}

}  // namespace fuzz
