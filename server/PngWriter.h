#pragma once
// Encodes an RGBA picture as a PNG file, its image data deflated by zlib.
#include <cstdint>
#include <string>
#include <vector>

namespace hcserver {

class PngWriter {
public:
    // rgba holds width * height * 4 bytes, rows top to bottom. Throws std::invalid_argument when
    // the size does not match.
    static std::string encode(int width, int height, const std::vector<std::uint8_t>& rgba);
};

}  // namespace hcserver
