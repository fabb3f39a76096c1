// The device file (--device FILE): how the simulated device services behave. Any text gives a
// configuration, the defaults wherever it says nothing usable.
#include <cstddef>
#include <cstdint>

#include "device/DeviceConfig.h"
#include "support/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Harness::get();
    rt::DeviceConfig config = rt::DeviceConfig::fromText(fuzz::asText(data, size));
    (void)config;
    return 0;
}
