/*
 * Gives the audio tests valid WAV bytes without sample files. The tone function writes a 44-byte
 * header and then 16-bit samples, all through helpers that append to one growing vector, so the
 * order of the calls is the file layout.
 */
#pragma once
// Builds a small PCM WAV file in memory: a sine tone of the given length.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

namespace testwav {

// Least significant byte first, as WAV requires, whatever the byte order of the host.
inline void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

inline void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    // Reads exactly four characters, so the tag must have at least that many; the terminating zero
    // is not written.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

inline std::vector<std::uint8_t> tone(double ms, std::uint32_t rate = 22050, std::uint16_t channels = 1) {
    // Rounded to whole frames: 50 ms at 22050 Hz is 1102.5, which becomes 1103 frames and 2206
    // data bytes in mono.
    auto frames = static_cast<std::uint32_t>(std::lround(ms * rate / 1000.0));
    std::uint32_t dataBytes = frames * channels * 2;
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, channels);
    put32(out, rate);
    put32(out, rate * channels * 2);
    put16(out, static_cast<std::uint16_t>(channels * 2));
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        auto sample = static_cast<std::int16_t>(8000 * std::sin(2 * std::numbers::pi * 440 * i / rate));
        for (std::uint16_t c = 0; c < channels; ++c) put16(out, static_cast<std::uint16_t>(sample));
    }
    return out;
}

}  // namespace testwav
