#pragma once
// Encodes an RGBA picture as a PNG file, its image data deflated by zlib as the rows come, so that
// the picture's pixels are never all held at once.
#include <cstdint>
#include <functional>
#include <string>

namespace hcserver {

class PngWriter {
public:
    // Fills row y (0 at the top) with width * 4 bytes of RGBA.
    using RowSource = std::function<void(int y, std::uint8_t* row)>;

    // The PNG file, its text exactly as large as the file. Throws std::invalid_argument for a size
    // below 1, std::runtime_error when zlib fails.
    static std::string encode(int width, int height, const RowSource& rows);
};

}  // namespace hcserver
