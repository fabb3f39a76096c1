// Pictures from bytes (the packaged PNG and JPEG files, and pictures fetched from the network): any
// bytes give a texture of the decoded size or no texture with a reason.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "display/Texture.h"
#include "support/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Harness::get();
    std::string error;
    auto texture = rt::Texture::fromBytes(std::span<const std::uint8_t>(data, size), 2, false, &error);
    if (!texture) {
        FUZZ_EXPECT(!error.empty());
        return 0;
    }
    FUZZ_EXPECT(texture->nativeWidth() > 0 && texture->nativeHeight() > 0);
    FUZZ_EXPECT(texture->width() * 2 == texture->nativeWidth());
    texture->dispose();
    FUZZ_EXPECT(texture->isDisposed());
    return 0;
}
