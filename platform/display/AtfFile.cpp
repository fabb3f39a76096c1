/*
 * Turns the bytes of a texture file into one RGBA picture, or into nothing plus a reason. decode()
 * settles the header form first, then reads through two bounded cursors: one over the header, one
 * over just the data length it announces. Each field is checked before a later step relies on it,
 * so the order of the checks matters. The pixels themselves come from BlockCompression, whose size
 * functions also tell how many bytes the main image must hold.
 */
#include "display/AtfFile.h"

#include <algorithm>
#include <cstring>

#include "display/BlockCompression.h"

namespace rt {
namespace {

constexpr std::size_t kSignatureSize = 3;
constexpr std::size_t kOlderHeaderSize = 6;
constexpr std::size_t kNewerHeaderSize = 12;
// The byte after the newer header's flags that tells it from the older one's length.
constexpr std::size_t kNewerHeaderMarkAt = 6;
// In the older form this position holds the first data byte, the cube-map flag and format. 0xFF
// there would mean a cube map of format 127, which decode() refuses anyway, so the mark hides no
// readable older file.
constexpr std::uint8_t kNewerHeaderMark = 0xFF;
constexpr std::uint8_t kCubeMapBit = 0x80;
constexpr std::uint8_t kFormatBits = 0x7F;

// Reads big-endian numbers from a window of the file; past the window it fails and stays failed.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    // Builds the value from the highest byte down: the bytes 01 02 03 give 0x010203, or 66051. A
    // failed read leaves the position where it was. The result has 32 bits, so a width above 4
    // would lose the leading bytes.
    std::optional<std::uint32_t> number(std::size_t width) {
        if (_bytes.size() - _at < width) return std::nullopt;
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < width; ++i) v = (v << 8) | _bytes[_at + i];
        _at += width;
        return v;
    }
    std::optional<std::span<const std::uint8_t>> take(std::size_t n) {
        if (_bytes.size() - _at < n) return std::nullopt;
        auto part = _bytes.subspan(_at, n);
        _at += n;
        return part;
    }

private:
    std::span<const std::uint8_t> _bytes;
    std::size_t _at = 0;
};

// Lets a refusal be a single return statement; callers may pass a null error when they don't want
// the reason.
std::optional<AtfFile::Image> fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
}

// Used only in the refusal message, so the two readable formats need no case here.
std::string formatName(std::uint8_t format) {
    switch (format) {
        case 0:
            return "RGB packed with JPEG XR";
        case 1:
            return "RGBA packed with JPEG XR";
        case 2:
            return "block-compressed, packed with JPEG XR and LZMA";
        case 4:
            return "block-compressed with alpha, packed with JPEG XR and LZMA";
        default:
            return "unknown";
    }
}

}  // namespace

bool AtfFile::isAtf(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= kSignatureSize && std::memcmp(bytes.data(), "ATF", kSignatureSize) == 0;
}

std::optional<AtfFile::Image> AtfFile::decode(std::span<const std::uint8_t> bytes, std::string* error) {
    if (!isAtf(bytes)) return fail(error, "no ATF signature");
    const bool newer = bytes.size() > kNewerHeaderMarkAt && bytes[kNewerHeaderMarkAt] == kNewerHeaderMark;
    const std::size_t headerSize = newer ? kNewerHeaderSize : kOlderHeaderSize;
    if (bytes.size() < headerSize) return fail(error, "the header is cut short");
    Cursor header(bytes.subspan(0, headerSize));
    // Skips to the version byte (offset 7) in the newer form, or to the length (offset 3) in the
    // older. The reads that follow end exactly at the header's size, 7 + 1 + 4 = 12 or 3 + 3 = 6,
    // which is why they are dereferenced unchecked.
    header.take(newer ? kNewerHeaderMarkAt + 1 : kSignatureSize);
    const std::uint32_t version = newer ? *header.number(1) : 0;
    if (version > NEWEST_VERSION) {
        return fail(error, "version " + std::to_string(version) + " is newer than this reader knows");
    }
    const std::uint32_t length = *header.number(newer ? 4 : 3);
    if (length > bytes.size() - headerSize) {
        return fail(error, "the file is cut short: its header announces " + std::to_string(length) +
                               " bytes of data, it holds " + std::to_string(bytes.size() - headerSize));
    }

    // Bytes after the announced length stay outside this window and are ignored.
    Cursor data(bytes.subspan(headerSize, length));
    const auto kind = data.number(1);
    const auto widthLog2 = data.number(1);
    const auto heightLog2 = data.number(1);
    const auto levels = data.number(1);
    // Testing the last of the four is enough: they are one-byte reads in sequence, so if the
    // fourth succeeded the earlier ones did too.
    if (!levels) return fail(error, "the texture's description is cut short");
    if (*kind & kCubeMapBit) return fail(error, "a cube map, not a flat texture");
    const std::uint8_t format = *kind & kFormatBits;
    if (format != FORMAT_RAW_DXT1 && format != FORMAT_RAW_DXT5) {
        return fail(error, "format " + std::to_string(format) + " (" + formatName(format) +
                               ") is not read; only raw DXT1 (3) and raw DXT5 (5) are");
    }
    // Must come before the shifts below: the exponent is a raw byte of up to 255, and shifting an
    // int that far is undefined. The largest accepted side is 4096.
    if (*widthLog2 > MAX_SIDE_LOG2 || *heightLog2 > MAX_SIDE_LOG2) {
        return fail(error, "a side of 2^" + std::to_string(std::max(*widthLog2, *heightLog2)) +
                               " pixels is larger than 2^" + std::to_string(MAX_SIDE_LOG2));
    }
    // The level count is only tested for zero, since no level after the first is read.
    if (*levels == 0) return fail(error, "no texture levels");

    const int width = 1 << *widthLog2, height = 1 << *heightLog2;
    const bool dxt5 = format == FORMAT_RAW_DXT5;
    const char* blockName = dxt5 ? "DXT5" : "DXT1";
    // The main level's first image is the DXT one; the others are of other GPU families.
    const auto imageLength = data.number(newer ? 4 : 3);
    if (!imageLength) return fail(error, "the main texture is cut short");
    // A length of zero is well-formed and means the file was made without this family, so it gets
    // a reason of its own, apart from truncation.
    if (*imageLength == 0) {
        return fail(error, std::string("no ") + blockName +
                               " image: only block formats of other GPU families, "
                               "which are not read");
    }
    const auto blocks = data.take(*imageLength);
    if (!blocks) return fail(error, std::string("the ") + blockName + " image is cut short");
    // An 8 x 8 picture has 2 x 2 blocks and so needs 32 bytes as DXT1 or 64 as DXT5. A longer
    // image is accepted and its surplus ignored.
    const std::size_t needed =
        dxt5 ? BlockCompression::dxt5Size(width, height) : BlockCompression::dxt1Size(width, height);
    if (blocks->size() < needed) {
        return fail(error, std::string("the ") + blockName + " image holds " +
                               std::to_string(blocks->size()) + " bytes, " + std::to_string(needed) +
                               " needed for " + std::to_string(width) + " x " + std::to_string(height));
    }
    Image image{width, height,
                dxt5 ? BlockCompression::decodeDxt5(width, height, *blocks)
                     : BlockCompression::decodeDxt1(width, height, *blocks)};
    // The decoders report failure by an empty vector.
    if (image.rgba.empty()) return fail(error, std::string("the ") + blockName + " image cannot be decoded");
    return image;
}

}  // namespace rt
