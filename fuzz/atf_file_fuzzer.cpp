// Compressed GPU texture files (packaged "atf" files): any bytes give the main texture, a power of two
// on each side within the limit with four bytes a pixel, or nothing with a reason.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "display/AtfFile.h"
#include "support/FuzzHarness.h"

namespace {
bool powerOfTwoWithin(int side) {
    return side > 0 && side <= (1 << rt::AtfFile::MAX_SIDE_LOG2) && (side & (side - 1)) == 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Harness::get();
    const std::span<const std::uint8_t> bytes(data, size);
    std::string error;
    const auto image = rt::AtfFile::decode(bytes, &error);
    if (!image) {
        FUZZ_EXPECT(!error.empty());
        return 0;
    }
    FUZZ_EXPECT(rt::AtfFile::isAtf(bytes));
    FUZZ_EXPECT(powerOfTwoWithin(image->width) && powerOfTwoWithin(image->height));
    FUZZ_EXPECT(image->rgba.size() == std::size_t(image->width) * std::size_t(image->height) * 4);
    // The same bytes decode to the same pixels.
    const auto again = rt::AtfFile::decode(bytes);
    FUZZ_EXPECT(again && again->rgba == image->rgba);
    return 0;
}
