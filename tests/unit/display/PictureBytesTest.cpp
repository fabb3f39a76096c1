/*
 * Checks which encoded pictures become textures and which are refused, and with what message.
 * Small pictures are encoded in memory through SDL, some get a false size written into their
 * header, and the bytes go to Texture::fromBytes() or, through a temporary directory, to
 * Texture::fromFile(). A refusal gives a null texture and a text in the error string, and the
 * wording shows which check stopped the picture.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "display/Texture.h"
#include "support/TempDir.h"

namespace {

using Encoder = std::function<int(SDL_Surface*, SDL_RWops*)>;

// A picture (12 x 6 unless told) written by one of SDL's encoders into memory.
std::vector<std::uint8_t> encoded(const Encoder& save, int width = 12, int height = 6) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
    // A memory stream over this buffer cannot grow, so a test picture must fit into 256 KB once
    // encoded.
    std::vector<std::uint8_t> buffer(256 * 1024);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    int result = save(s, rw);
    // The position after saving is the encoded length, so it is read before the stream is closed.
    // A failed save gives an empty vector.
    buffer.resize(result == 0 ? static_cast<size_t>(SDL_RWtell(rw)) : 0);
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return buffer;
}

// The 0 tells the encoder not to close the stream, which encoded() still needs for the length and
// closes itself.
const Encoder kPng = [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SavePNG_RW(s, rw, 0); };
const Encoder kJpeg = [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SaveJPG_RW(s, rw, 0, 80); };
const Encoder kBmp = [](SDL_Surface* s, SDL_RWops* rw) { return SDL_SaveBMP_RW(s, rw, 0); };

std::vector<std::uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(PictureBytes, PngAndJpegDecodeToTheirSize) {
    for (auto bytes : {encoded(kPng), encoded(kJpeg)}) {
        ASSERT_FALSE(bytes.empty());
        std::string error;
        auto texture = rt::Texture::fromBytes(bytes, 2, false, &error);
        ASSERT_NE(texture, nullptr) << error;
        // The scale of 2 halves the logical width, 12 / 2 = 6, while the native width stays in
        // pixels.
        EXPECT_DOUBLE_EQ(texture->nativeWidth(), 12);
        EXPECT_DOUBLE_EQ(texture->width(), 6);
    }
}

// The game's pictures are PNG or JPEG; whatever else arrives (a picture host answering with another
// format, a damaged download) never reaches the library's other decoders, one of which leaks on
// every malformed document.
TEST(PictureBytes, OtherFormatsAreRefused) {
    const std::vector<std::vector<std::uint8_t>> others = {
        encoded(kBmp),
        bytesOf(
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8"/></svg>)"),
        bytesOf("\x81<svg"),
        bytesOf("GIF89a"),
    };
    for (const auto& bytes : others) {
        ASSERT_FALSE(bytes.empty());
        std::string error;
        EXPECT_EQ(rt::Texture::fromBytes(bytes, 1, false, &error), nullptr) << bytes.size();
        // The BMP is a well-formed picture, so this message is about the format and not about
        // damage.
        EXPECT_EQ(error, "not a PNG or JPEG picture");
    }
    std::string error;
    // This one starts with the full PNG signature, so it passes the format check and fails later,
    // with another message.
    EXPECT_EQ(rt::Texture::fromBytes(bytesOf("\x89PNG\r\n\x1a\n-damaged"), 1, false, &error), nullptr);
    EXPECT_NE(error.find("not a picture"), std::string::npos) << error;
}

// The same picture claiming another size in its header.
std::vector<std::uint8_t> claiming(std::vector<std::uint8_t> bytes, std::uint32_t width,
                                   std::uint32_t height) {
    auto put = [&](size_t at, std::uint32_t value, int n) {
        // Writes the value big-endian from its last byte backwards: 20000 in four bytes becomes 00
        // 00 4E 20.
        for (int i = n - 1; i >= 0; --i, value >>= 8) bytes[at + i] = static_cast<std::uint8_t>(value & 0xFF);
    };
    if (bytes[0] == 0x89) {  // PNG: IHDR width and height
        // The width follows 8 signature bytes, 4 length bytes and 4 type bytes. The chunk's
        // checksum is left as it was, so the size has to be judged before a decoder verifies it.
        put(16, width, 4);
        put(20, height, 4);
        return bytes;
    }
    // Starts after the two-byte start marker and hops over segments. A segment's length counts its
    // own two bytes but not the marker, so a length of 16 moves i from 2 to 20. The bound keeps
    // the last write, at i + 8, inside the data.
    for (size_t i = 2; i + 9 < bytes.size(); i += 2 + ((bytes[i + 2] << 8) | bytes[i + 3])) {
        if (bytes[i + 1] == 0xC0) {  // JPEG: the baseline start of frame
            put(i + 5, height, 2);
            put(i + 7, width, 2);
            return bytes;
        }
    }
    ADD_FAILURE() << "no frame header";
    return bytes;
}

// A few hundred bytes can claim a picture of gigabytes; such a claim is refused before the decoder
// allocates anything.
TEST(PictureBytes, PicturesClaimingAHugeSizeAreRefused) {
    struct Case {
        Encoder encoder;
        std::uint32_t width, height;
    };
    // 1 x 8193 and 65535 x 1 have a small area, so a limit on area alone would let them through;
    // each side has to be checked.
    for (const Case& c :
         {Case{kPng, 20000, 20000}, Case{kJpeg, 20039, 35152}, Case{kPng, 1, 8193}, Case{kJpeg, 65535, 1}}) {
        auto bytes = claiming(encoded(c.encoder), c.width, c.height);
        std::string error;
        EXPECT_EQ(rt::Texture::fromBytes(bytes, 1, false, &error), nullptr) << c.width << " x " << c.height;
        EXPECT_EQ(error, "picture too large: " + std::to_string(c.width) + " x " + std::to_string(c.height));
    }
    // The largest side taken is the limit itself.
    std::string error;
    // Really encoded at this size, not just claimed, because this picture has to decode.
    auto widest = rt::Texture::fromBytes(encoded(kPng, rt::Texture::MAX_PICTURE_SIDE, 1), 1, false, &error);
    ASSERT_NE(widest, nullptr) << error;
    EXPECT_DOUBLE_EQ(widest->nativeWidth(), rt::Texture::MAX_PICTURE_SIDE);
    EXPECT_EQ(rt::Texture::fromBytes(encoded(kPng, rt::Texture::MAX_PICTURE_SIDE + 1, 1), 1, false, &error),
              nullptr);
}

TEST(PictureBytes, FilesAreReadTheSameWay) {
    testutil::TempDir dir("hc-pictures");
    auto write = [&](const std::string& name, const std::vector<std::uint8_t>& bytes) {
        auto path = dir.path() / name;
        // The stream is a temporary, so the file is flushed and closed before its path is
        // returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    };
    auto png = write("a.png", encoded(kPng));
    // BMP bytes under a .png name: the contents decide, not the extension.
    auto bmp = write("b.png", encoded(kBmp));
    std::string error;
    auto texture = rt::Texture::fromFile(png, 1, false, &error);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_DOUBLE_EQ(texture->width(), 12);
    EXPECT_EQ(rt::Texture::fromFile(bmp, 1, false, &error), nullptr);
    EXPECT_NE(error.find("not a PNG or JPEG picture"), std::string::npos) << error;
    EXPECT_EQ(rt::Texture::fromFile((dir.path() / "missing.png").string(), 1, false, &error), nullptr);
    EXPECT_NE(error.find("cannot load"), std::string::npos) << error;
}

}  // namespace
