// Numbers read out of text from files and the network, and chip amounts read back from the texts
// the game writes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "core/NumberText.h"
#include "support/FuzzHarness.h"
#include "utils/Common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Harness::get();
    FuzzedDataProvider input(data, size);
    auto amount = input.ConsumeIntegral<std::int64_t>();
    std::string text = input.ConsumeRemainingBytesAsString();

    if (auto number = rt::parseNumber(text)) FUZZ_EXPECT(std::isfinite(*number));
    (void)Common::getMoneyFromString(text);

    // Every grouped amount reads back as itself; the short forms read back as some amount.
    std::string full = Common::getFullMoneyString(amount);
    auto back = Common::getMoneyFromString(full);
    FUZZ_EXPECT(back && *back == amount);
    (void)Common::getMoneyFromString(Common::getMoneyString(amount));
    return 0;
}
