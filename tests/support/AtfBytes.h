#pragma once
// Writers of small compressed GPU texture files and of the DXT1 and DXT5 blocks inside them, for the
// tests of the reader and of the asset queue that loads them.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace testutil {

using AtfBytes = std::vector<std::uint8_t>;
// One index per texel of a 4 x 4 block, row by row.
using BlockIndices = std::array<int, 16>;

// A DXT1 block: the two 5:6:5 colours as stored (their order chooses the mode) and the texels' indices.
inline AtfBytes dxt1Block(std::uint16_t c0, std::uint16_t c1, const BlockIndices& indices) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 16; ++i) bits |= std::uint32_t(indices[std::size_t(i)] & 3) << (2 * i);
    return {std::uint8_t(c0),   std::uint8_t(c0 >> 8),   std::uint8_t(c1),         std::uint8_t(c1 >> 8),
            std::uint8_t(bits), std::uint8_t(bits >> 8), std::uint8_t(bits >> 16), std::uint8_t(bits >> 24)};
}

// A DXT5 block: the two alphas and the texels' alpha indices, then the colour block.
inline AtfBytes dxt5Block(std::uint8_t a0, std::uint8_t a1, const BlockIndices& alphaIndices,
                          std::uint16_t c0, std::uint16_t c1, const BlockIndices& indices) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 16; ++i) bits |= std::uint64_t(alphaIndices[std::size_t(i)] & 7) << (3 * i);
    AtfBytes block{a0, a1};
    for (int i = 0; i < 6; ++i) block.push_back(std::uint8_t(bits >> (8 * i)));
    const AtfBytes colour = dxt1Block(c0, c1, indices);
    block.insert(block.end(), colour.begin(), colour.end());
    return block;
}

struct AtfContents {
    std::uint8_t format = 3;
    int widthLog2 = 2;
    int heightLog2 = 2;
    bool cubeMap = false;
    // The newer header with this version, or the older one.
    bool newerHeader = true;
    std::uint8_t version = 3;
    // Each level's images in the file's order: the DXT one first, then those of the other GPU families
    // (empty ones by default: a file made for DXT only).
    std::vector<std::vector<AtfBytes>> levels;
    // Bytes cut off the end, after the header's length has been set.
    std::size_t cut = 0;
};

inline void putBigEndian(AtfBytes& out, std::uint32_t value, int width) {
    for (int i = width - 1; i >= 0; --i) out.push_back(std::uint8_t(value >> (8 * i)));
}

inline AtfBytes atfFile(const AtfContents& contents) {
    const int lengthWidth = contents.newerHeader ? 4 : 3;
    AtfBytes data{std::uint8_t((contents.cubeMap ? 0x80 : 0) | contents.format), std::uint8_t(contents.widthLog2),
                  std::uint8_t(contents.heightLog2), std::uint8_t(contents.levels.size())};
    for (const auto& level : contents.levels) {
        for (const auto& image : level) {
            putBigEndian(data, std::uint32_t(image.size()), lengthWidth);
            data.insert(data.end(), image.begin(), image.end());
        }
    }
    AtfBytes file;
    file.reserve(12 + data.size());
    for (char c : {'A', 'T', 'F'}) file.push_back(std::uint8_t(c));
    if (contents.newerHeader) {
        for (std::uint8_t b :
             {std::uint8_t(0), std::uint8_t(0), std::uint8_t(0), std::uint8_t(0xFF), contents.version})
            file.push_back(b);
    }
    putBigEndian(file, std::uint32_t(data.size()), lengthWidth);
    file.insert(file.end(), data.begin(), data.end());
    file.resize(file.size() - std::min(contents.cut, file.size()));
    return file;
}

// A level whose DXT image is the given blocks and whose other families' images are empty.
inline std::vector<AtfBytes> dxtLevel(const AtfBytes& blocks, int otherFamilies = 3) {
    std::vector<AtfBytes> level{blocks};
    for (int i = 0; i < otherFamilies; ++i) level.emplace_back();
    return level;
}

}  // namespace testutil
