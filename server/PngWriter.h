#pragma once
// Encodes an RGBA picture as a PNG file. The image data goes into uncompressed deflate blocks:
// valid for every decoder, and the pictures served here are small.
#include <cstdint>
#include <string>
#include <vector>

namespace hcserver {

class PngWriter {
public:
    // rgba holds width * height * 4 bytes, rows top to bottom. Throws std::invalid_argument when
    // the size does not match.
    static std::string encode(int width, int height, const std::vector<std::uint8_t>& rgba);

    static std::uint32_t crc32(const std::uint8_t* data, size_t size, std::uint32_t crc = 0);
    static std::uint32_t adler32(const std::vector<std::uint8_t>& data);
};

}  // namespace hcserver
