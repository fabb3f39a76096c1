// Percent-decoding of values that may arrive encoded (ids, amounts, names), and its round trip with
// the encoder the query strings use.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/PercentText.h"
#include "net/PercentEncoding.h"
#include "support/FuzzHarness.h"
#include "support/Utf8Check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Harness::get();
    std::string_view text = fuzz::asText(data, size);
    bool wellFormed = fuzz::isWellFormedUtf8(text);

    std::string decoded = rt::percentDecodeOnce(text);
    // Escapes only ever turn into whole characters, so text that was UTF-8 stays UTF-8.
    if (wellFormed) FUZZ_EXPECT(fuzz::isWellFormedUtf8(decoded));

    std::string encoded = rt::percentEncode(text);
    for (size_t i = 0; i < encoded.size(); ++i) {
        char c = encoded[i];
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~';
        if (plain) continue;
        FUZZ_EXPECT(c == '%' && i + 2 < encoded.size() && rt::hexDigitValue(encoded[i + 1]) >= 0 &&
                    rt::hexDigitValue(encoded[i + 2]) >= 0);
        i += 2;
    }
    if (wellFormed) FUZZ_EXPECT(rt::percentDecodeOnce(encoded) == text);
    return 0;
}
