#pragma once
// Block-compressed pictures decoded in software to RGBA (R G B A per pixel, rows top to bottom), the
// form textures are made of. Both formats cut the picture into 4 x 4 texel blocks, stored row of
// blocks by row of blocks, left to right; a picture whose side is not a multiple of 4 fills its last
// blocks only partly (the rest of those blocks is ignored).
//
// DXT1: 8 bytes a block -- two RGB 5:6:5 colours (little-endian), then 2 bits per texel (texel x, y at
// bits 2 (4y + x) of a little-endian word) choosing one of four colours. When the first colour is
// numerically greater, the other two lie at a third and two thirds between them; otherwise the third
// is half way and the fourth is transparent black (the format's one-bit alpha).
// DXT5: 16 bytes a block -- two alpha values and 3 bits per texel (little-endian, texel i at bits 3i)
// choosing one of eight alphas (six between them when the first is greater; else four between them,
// 0 and 255), then a DXT1 colour block always read with four colours.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace rt {

class BlockCompression {
public:
    BlockCompression() = delete;

    // The bytes the blocks of a width x height picture take.
    static std::size_t dxt1Size(int width, int height);
    static std::size_t dxt5Size(int width, int height);
    // width * height * 4 bytes; empty when a side is not positive or the blocks are fewer than the
    // size needs.
    static std::vector<std::uint8_t> decodeDxt1(int width, int height, std::span<const std::uint8_t> blocks);
    static std::vector<std::uint8_t> decodeDxt5(int width, int height, std::span<const std::uint8_t> blocks);
};

}  // namespace rt
