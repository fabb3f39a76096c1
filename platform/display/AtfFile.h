#pragma once
// A compressed GPU texture file (extension "atf"), read in software. The layout, all numbers
// big-endian:
//   "ATF"; then either the older header -- the data's length in 3 bytes -- or the newer one -- 3
//   bytes of flags, 0xFF, a version byte and the data's length in 4 bytes;
//   the data: one byte holding the cube-map flag (top bit) and the format (low 7 bits), the width and
//   the height as powers of two (one byte each), the number of levels (main texture and mip-maps),
//   then level after level (six faces each for a cube map) the level's images, one per GPU family,
//   each preceded by its length (3 bytes in the older header, 4 in the newer). A family the file was
//   not made for has an empty image.
// Of the formats, the raw block-compressed ones are read: 3, whose first image of a level is DXT1,
// and 5, whose first image is DXT5. The others (plain and block-compressed images packed once more
// with JPEG XR and LZMA, and cube maps) are refused with a reason, as is a file whose only images
// are of the other GPU families. Only the main texture is decoded: the renderer makes the smaller
// levels again when mip-maps are asked for.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace rt {

class AtfFile {
public:
    // The raw block-compressed formats.
    static constexpr std::uint8_t FORMAT_RAW_DXT1 = 3;
    static constexpr std::uint8_t FORMAT_RAW_DXT5 = 5;
    // The newest layout whose images this reader knows.
    static constexpr std::uint8_t NEWEST_VERSION = 3;
    // Sides are powers of two up to 2^MAX_SIDE_LOG2.
    static constexpr int MAX_SIDE_LOG2 = 12;

    struct Image {
        int width = 0;
        int height = 0;
        // width * height * 4 bytes, R G B A per pixel, rows top to bottom.
        std::vector<std::uint8_t> rgba;
    };

    AtfFile() = delete;

    // Whether the bytes start with the file's signature.
    static bool isAtf(std::span<const std::uint8_t> bytes);
    // The main texture; nothing, with the reason in *error, when the bytes are no such file, are cut
    // short or hold nothing this reader decodes.
    static std::optional<Image> decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
};

}  // namespace rt
