/*
 * Expands 4 x 4 texel blocks into a flat RGBA buffer. Both public decoders share one loop, which
 * walks the blocks in stored order, builds a small palette for each and lets put() look up every
 * texel in it. The DXT5 path also builds a table of sixteen alphas that replaces the palette's
 * alpha. Sizes are checked once before the loop, and the helpers below it rely on that and check
 * nothing themselves.
 */
#include "display/BlockCompression.h"

#include <array>

namespace rt {
namespace {

constexpr int kBlockSide = 4;
constexpr std::size_t kDxt1BlockBytes = 8;
constexpr std::size_t kDxt5BlockBytes = 16;

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

using Palette = std::array<Rgba, 4>;
// One value per texel of a block, row by row.
using BlockAlpha = std::array<std::uint8_t, 16>;

// Rounds up, so a partly filled block counts whole: a side of 4 gives 1 block, a side of 5 gives
// 2.
int blocksAlong(int side) {
    return (side + kBlockSide - 1) / kBlockSide;
}

// Starts at the last byte, the most significant one. n may be at most 4 to fit the result.
std::uint32_t littleEndian(const std::uint8_t* p, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// 5:6:5 widened to 8 bits a channel, the top bits repeated into the bottom ones (31 -> 255).
Rgba expand565(std::uint16_t c) {
    const unsigned r = (c >> 11) & 0x1F, g = (c >> 5) & 0x3F, b = c & 0x1F;
    return {std::uint8_t((r << 3) | (r >> 2)), std::uint8_t((g << 2) | (g >> 4)),
            std::uint8_t((b << 3) | (b >> 2)), 255};
}

// (wa * a + wb * b) / (wa + wb), rounded.
std::uint8_t mix(unsigned a, unsigned wa, unsigned b, unsigned wb) {
    // Adding half the total before dividing rounds to nearest: 255 and 0 weighted 2 to 1 give (510
    // + 1) / 3 = 170.
    const unsigned total = wa + wb;
    return std::uint8_t((a * wa + b * wb + total / 2) / total);
}

Rgba mix(const Rgba& a, unsigned wa, const Rgba& b, unsigned wb) {
    return {mix(a.r, wa, b.r, wb), mix(a.g, wa, b.g, wb), mix(a.b, wa, b.b, wb), 255};
}

// The mode is chosen by comparing the packed 16-bit values, not the widened colours, because their
// order is how the block signals it. Equal values count as the three-colour case. DXT5 passes
// false, so there the order has no effect.
Palette colours(const std::uint8_t* block, bool threeColourMode) {
    const auto raw0 = std::uint16_t(littleEndian(block, 2));
    const auto raw1 = std::uint16_t(littleEndian(block + 2, 2));
    const Rgba c0 = expand565(raw0), c1 = expand565(raw1);
    if (threeColourMode && raw0 <= raw1) return {c0, c1, mix(c0, 1, c1, 1), Rgba{0, 0, 0, 0}};
    return {c0, c1, mix(c0, 2, c1, 1), mix(c0, 1, c1, 2)};
}

BlockAlpha alphas(const std::uint8_t* block) {
    const unsigned a0 = block[0], a1 = block[1];
    std::array<std::uint8_t, 8> table{std::uint8_t(a0), std::uint8_t(a1)};
    // With 255 and 0 the first step between is (255 * 6 + 0 * 1 + 3) / 7 = 219. With 0 and 255 the
    // other branch applies, and its first step is (0 * 4 + 255 * 1 + 2) / 5 = 51.
    if (a0 > a1) {
        for (unsigned i = 1; i <= 6; ++i) table[i + 1] = mix(a0, 7 - i, a1, i);
    } else {
        for (unsigned i = 1; i <= 4; ++i) table[i + 1] = mix(a0, 5 - i, a1, i);
        table[6] = 0;
        table[7] = 255;
    }
    // 48 bits of indices: two 24-bit halves of eight texels each.
    BlockAlpha out{};
    // Each half fits a 32-bit word, and 24 is a multiple of 3, so no index straddles the two. The
    // halves start at bytes 2 and 5 of the block.
    for (int half = 0; half < 2; ++half) {
        const std::uint32_t bits = littleEndian(block + 2 + 3 * half, 3);
        for (int i = 0; i < 8; ++i) out[std::size_t(8 * half + i)] = table[(bits >> (3 * i)) & 7];
    }
    return out;
}

// Writes one block's texels that fall inside the picture.
void put(std::vector<std::uint8_t>& rgba, int width, int height, int bx, int by, const Palette& palette,
         std::uint32_t indices, const BlockAlpha* alpha) {
    for (int y = 0; y < kBlockSide; ++y) {
        const int py = by * kBlockSide + y;
        // Blocks on the right and bottom edges may reach past the picture. At width 5 the second
        // block writes only its first column; without these breaks the rest would land in the next
        // row or beyond the buffer.
        if (py >= height) break;
        for (int x = 0; x < kBlockSide; ++x) {
            const int px = bx * kBlockSide + x;
            if (px >= width) break;
            const int texel = kBlockSide * y + x;
            Rgba c = palette[(indices >> (2 * texel)) & 3];
            if (alpha) c.a = (*alpha)[std::size_t(texel)];
            std::uint8_t* out = rgba.data() + (std::size_t(py) * std::size_t(width) + std::size_t(px)) * 4;
            out[0] = c.r;
            out[1] = c.g;
            out[2] = c.b;
            out[3] = c.a;
        }
    }
}

std::vector<std::uint8_t> decode(int width, int height, std::span<const std::uint8_t> blocks,
                                 bool withAlpha) {
    const std::size_t blockBytes = withAlpha ? kDxt5BlockBytes : kDxt1BlockBytes;
    // Has to precede the size arithmetic, where a negative side would turn into a huge unsigned
    // number.
    if (width <= 0 || height <= 0) return {};
    const int across = blocksAlong(width), down = blocksAlong(height);
    // The only bounds check on the input: it covers every block the loop visits, so the pointer
    // below can advance unchecked.
    if (blocks.size() < std::size_t(across) * std::size_t(down) * blockBytes) return {};
    std::vector<std::uint8_t> rgba(std::size_t(width) * std::size_t(height) * 4);
    const std::uint8_t* block = blocks.data();
    for (int by = 0; by < down; ++by) {
        for (int bx = 0; bx < across; ++bx, block += blockBytes) {
            // In a DXT5 block the alpha part takes the first 8 bytes. The colour part has the same
            // layout in both formats, with its index word 4 bytes in.
            const std::uint8_t* colour = withAlpha ? block + 8 : block;
            if (withAlpha) {
                const BlockAlpha alpha = alphas(block);
                put(rgba, width, height, bx, by, colours(colour, false), littleEndian(colour + 4, 4), &alpha);
            } else {
                put(rgba, width, height, bx, by, colours(colour, true), littleEndian(colour + 4, 4), nullptr);
            }
        }
    }
    return rgba;
}

std::size_t blockBytesFor(int width, int height, std::size_t perBlock) {
    // Zero for an empty or negative size, matching decode(), which returns no pixels for it.
    if (width <= 0 || height <= 0) return 0;
    // Widened before multiplying, so the product isn't computed in int.
    return std::size_t(blocksAlong(width)) * std::size_t(blocksAlong(height)) * perBlock;
}

}  // namespace

std::size_t BlockCompression::dxt1Size(int width, int height) {
    return blockBytesFor(width, height, kDxt1BlockBytes);
}

std::size_t BlockCompression::dxt5Size(int width, int height) {
    return blockBytesFor(width, height, kDxt5BlockBytes);
}

std::vector<std::uint8_t> BlockCompression::decodeDxt1(int width, int height,
                                                       std::span<const std::uint8_t> blocks) {
    return decode(width, height, blocks, false);
}

std::vector<std::uint8_t> BlockCompression::decodeDxt5(int width, int height,
                                                       std::span<const std::uint8_t> blocks) {
    return decode(width, height, blocks, true);
}

}  // namespace rt
