/*
 * Checks that decoding takes over the stream it is handed and closes it exactly once, whether or
 * not the bytes decode. The count comes from swapping the close function of an in-memory SDL
 * stream for one that counts and then forwards to the function it replaced.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWav.h"
#include "audio/MixerDevice.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Streams over memory that count how often they are closed.
int closes = 0;
int (*memoryClose)(SDL_RWops*) = nullptr;

int countingClose(SDL_RWops* rw) {
    ++closes;
    return memoryClose(rw);
}

SDL_RWops* countedStream(const Bytes& bytes) {
    // The stream reads from bytes in place, so the vector must outlive it. SDL answers null for a
    // size of zero, so an empty vector gives no stream.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    memoryClose = rw->close;
    rw->close = &countingClose;
    return rw;
}

TEST(MixerDeviceDecoding, TheStreamIsClosedOnceWhateverTheBytesAre) {
    rt::MixerDevice device(rt::MixerDevice::Options{.silent = true});
    ASSERT_TRUE(device.canDecode());
    const Bytes wav = testwav::tone(50);
    struct Case {
        const char* name;
        Bytes bytes;
        bool decodes;
    };
    // Twenty bytes of the WAV end right after the fmt chunk's size field, before any format value.
    const std::vector<Case> cases = {
        {"a WAV tone", wav, true},
        {"a truncated WAV", Bytes(wav.begin(), wav.begin() + 20), false},
        {"text", Bytes{'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'}, false},
        {"one byte", Bytes{0x52}, false},
    };
    for (const auto& c : cases) {
        closes = 0;
        std::string error;
        SDL_RWops* rw = countedStream(c.bytes);
        ASSERT_NE(rw, nullptr) << c.name;
        auto chunk = device.decode(rw, error);
        EXPECT_EQ(chunk != nullptr, c.decodes) << c.name;
        EXPECT_EQ(error.empty(), c.decodes) << c.name << ": " << error;
        EXPECT_EQ(closes, 1) << c.name;
    }
}

}  // namespace
