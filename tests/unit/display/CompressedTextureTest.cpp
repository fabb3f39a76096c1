// Compressed GPU texture files read in software: their DXT1 and DXT5 blocks decoded to known pixels
// (both DXT1 modes, both DXT5 alpha modes, blocks in their order and partly filled ones), the two
// header forms, and a clear reason for everything the reader does not decode.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "display/AtfFile.h"
#include "display/BlockCompression.h"
#include "support/AtfBytes.h"

namespace {

using testutil::AtfBytes;
using testutil::atfFile;
using testutil::AtfContents;
using testutil::dxt1Block;
using testutil::dxt5Block;
using testutil::dxtLevel;

// Colours in 5:6:5 form, red in the top bits. Their order as plain numbers matters, since it
// selects the DXT1 mode: black < blue < grey < red.
constexpr std::uint16_t kRed = 0xF800;
constexpr std::uint16_t kBlue = 0x001F;
constexpr std::uint16_t kBlack = 0x0000;
// 5:6:5 (16, 32, 16): 132, 130, 132 once widened.
constexpr std::uint16_t kGrey = 0x8410;

using Pixel = std::array<int, 4>;

// Four bytes per pixel, row after row: in a picture 8 wide, (4, 0) starts at byte 16 and (0, 4) at
// byte 128. Nothing checks the range, so callers assert the buffer's size or success first.
Pixel at(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
    const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// Every texel of a decoded 4 x 4 block against the palette entry its index names.
void expectBlock(const std::vector<std::uint8_t>& rgba, const testutil::BlockIndices& indices,
                 const std::array<Pixel, 4>& palette, const std::array<int, 8>* alphas = nullptr,
                 const testutil::BlockIndices* alphaIndices = nullptr) {
    // 16 texels of 4 bytes. A failed ASSERT leaves this helper before at() could read past the
    // end.
    ASSERT_EQ(rgba.size(), 64u);
    for (int texel = 0; texel < 16; ++texel) {
        Pixel expected = palette[std::size_t(indices[std::size_t(texel)])];
        // The alpha of the palette entry is replaced, so alphaIndices must be given whenever
        // alphas is.
        if (alphas) expected[3] = (*alphas)[std::size_t((*alphaIndices)[std::size_t(texel)])];
        EXPECT_EQ(at(rgba, 4, texel % 4, texel / 4), expected) << "texel " << texel;
    }
}

// Each index occurs four times. The second row runs backwards, so indices read in the wrong
// direction within a row, or rows swapped, give wrong pixels.
const testutil::BlockIndices kEveryIndex{0, 1, 2, 3, 3, 2, 1, 0, 0, 0, 1, 1, 2, 2, 3, 3};

// 0xF800 is greater than 0x001F, which selects four opaque colours. Index 2 is two thirds red and
// one third blue, (170, 0, 85), and index 3 the reverse.
TEST(BlockCompression, Dxt1WithTheGreaterColourFirstMixesTwoColoursBetweenThem) {
    const auto rgba = rt::BlockCompression::decodeDxt1(4, 4, dxt1Block(kRed, kBlue, kEveryIndex));
    expectBlock(rgba, kEveryIndex,
                {Pixel{255, 0, 0, 255}, {0, 0, 255, 255}, {170, 0, 85, 255}, {85, 0, 170, 255}});
}

// 0x0000 is less than 0x8410, so index 2 is the mean of both, 132 / 2 = 66 and 130 / 2 = 65, and
// index 3 is transparent.
TEST(BlockCompression, Dxt1WithTheGreaterColourSecondHasAHalfwayColourAndTransparentBlack) {
    const auto rgba = rt::BlockCompression::decodeDxt1(4, 4, dxt1Block(kBlack, kGrey, kEveryIndex));
    expectBlock(rgba, kEveryIndex,
                {Pixel{0, 0, 0, 255}, {132, 130, 132, 255}, {66, 65, 66, 255}, {0, 0, 0, 0}});
    // Two equal colours are that mode too.
    const auto equal = rt::BlockCompression::decodeDxt1(4, 4, dxt1Block(kGrey, kGrey, kEveryIndex));
    // Texel (3, 0) has index 3. It tells the modes apart: mixing four colours from two equal ones
    // would give opaque grey here.
    EXPECT_EQ(at(equal, 4, 3, 0), (Pixel{0, 0, 0, 0}));
    EXPECT_EQ(at(equal, 4, 2, 0), (Pixel{132, 130, 132, 255}));
}

TEST(BlockCompression, Dxt5ReadsBothAlphaModesAndAlwaysFourColours) {
    // Runs up and then down through the eight alphas, out of step with the colour indices, so a
    // decoder that mixed up the two index tables would be noticed.
    const testutil::BlockIndices alphaIndices{0, 1, 2, 3, 4, 5, 6, 7, 7, 6, 5, 4, 3, 2, 1, 0};
    // Colours in the order that is DXT1's one-bit alpha mode: DXT5 still mixes two between them.
    const std::array<Pixel, 4> palette{Pixel{0, 0, 255, 0}, {255, 0, 0, 0}, {85, 0, 170, 0}, {170, 0, 85, 0}};
    struct Case {
        const char* mode;
        std::uint8_t a0, a1;
        std::array<int, 8> alphas;
    };
    // With a0 greater than a1, six values lie between them: 224 / 7 = 32 apart, so index 2 is 192
    // and index 7 is 32. Otherwise four lie between, 250 / 5 = 50 apart, and indices 6 and 7 are
    // fixed at 0 and 255.
    for (const Case& c : {Case{"six between", 224, 0, {224, 0, 192, 160, 128, 96, 64, 32}},
                          Case{"four between, 0 and 255", 0, 250, {0, 250, 50, 100, 150, 200, 0, 255}}}) {
        SCOPED_TRACE(c.mode);
        const auto rgba = rt::BlockCompression::decodeDxt5(
            4, 4, dxt5Block(c.a0, c.a1, alphaIndices, kBlue, kRed, kEveryIndex));
        expectBlock(rgba, kEveryIndex, palette, &c.alphas, &alphaIndices);
    }
}

TEST(BlockCompression, BlocksGoRowByRowAndSmallPicturesUseTheirCorner) {
    // Value-initialised, so its sixteen indices are 0 and the block shows its first colour
    // throughout; the other table shows the second colour.
    const testutil::BlockIndices first{};
    const testutil::BlockIndices second{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // 8 x 8: red, blue / black, grey blocks.
    AtfBytes blocks = dxt1Block(kRed, kBlue, first);
    for (const auto& block : {dxt1Block(kRed, kBlue, second), dxt1Block(kBlack, kGrey, first),
                              dxt1Block(kBlack, kGrey, second)}) {
        blocks.insert(blocks.end(), block.begin(), block.end());
    }
    // Four blocks of 8 bytes, 32 in all.
    ASSERT_EQ(rt::BlockCompression::dxt1Size(8, 8), blocks.size());
    const auto rgba = rt::BlockCompression::decodeDxt1(8, 8, blocks);
    ASSERT_EQ(rgba.size(), 8u * 8u * 4u);
    // The points lie at block borders: the last texel of the first block, the first of the second
    // and third, and the last of the fourth. Blocks taken column by column would swap blue and
    // black.
    EXPECT_EQ(at(rgba, 8, 3, 3), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(at(rgba, 8, 4, 0), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(at(rgba, 8, 0, 4), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(at(rgba, 8, 7, 7), (Pixel{132, 130, 132, 255}));

    // A 2 x 1 picture still takes a whole block and keeps its top left texels.
    EXPECT_EQ(rt::BlockCompression::dxt1Size(2, 1), 8u);
    EXPECT_EQ(rt::BlockCompression::dxt5Size(1, 1), 16u);
    const auto small = rt::BlockCompression::decodeDxt1(2, 1, dxt1Block(kRed, kBlue, kEveryIndex));
    ASSERT_EQ(small.size(), 8u);
    // Index 1 of the block's first row, hence blue.
    EXPECT_EQ(at(small, 2, 1, 0), (Pixel{0, 0, 255, 255}));
    // Too few blocks, or no picture at all, decode to nothing.
    EXPECT_TRUE(rt::BlockCompression::decodeDxt1(8, 8, dxt1Block(kRed, kBlue, first)).empty());
    EXPECT_TRUE(rt::BlockCompression::decodeDxt5(0, 4, AtfBytes(16)).empty());
}

TEST(AtfFile, BothHeaderFormsAndBothFormatsGiveTheMainTexture) {
    const AtfBytes red = dxt1Block(kRed, kBlue, {});
    // The first texel has alpha index 4, which is 128 between 224 and 0; the remaining texels have
    // index 0 and alpha 224. A top left alpha of 128 therefore shows that the indices are read.
    const AtfBytes halfRed = dxt5Block(224, 0, {4}, kRed, kBlue, {});
    struct Case {
        const char* what;
        AtfContents contents;
        Pixel topLeft;
    };
    // The contents start with the format (3 for DXT1, 5 for DXT5) and the sides as powers of two,
    // so 2, 2 means 4 x 4. Then come the cube map flag, the newer header flag and the version.
    const Case cases[] = {
        {"newer header, DXT1, four families", {3, 2, 2, false, true, 3, {dxtLevel(red)}}, {255, 0, 0, 255}},
        {"newer header of version 2, three families",
         {3, 2, 2, false, true, 2, {dxtLevel(red, 2)}},
         {255, 0, 0, 255}},
        {"older header (24-bit lengths)", {3, 2, 2, false, false, 0, {dxtLevel(red, 2)}}, {255, 0, 0, 255}},
        {"DXT5", {5, 2, 2, false, true, 3, {dxtLevel(halfRed)}}, {255, 0, 0, 128}},
        // The smaller levels that follow are not needed: the renderer makes mip-maps itself.
        {"with mip-maps",
         {3, 2, 2, false, true, 3, {dxtLevel(red), dxtLevel(red), dxtLevel(red)}},
         {255, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const auto image = rt::AtfFile::decode(atfFile(c.contents), &error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width, 4);
        EXPECT_EQ(image->height, 4);
        EXPECT_EQ(at(image->rgba, 4, 0, 0), c.topLeft);
    }

    // A rectangle of 8 x 4: two blocks side by side.
    AtfBytes two = red;
    // Blue comes first here, so the zero indices pick blue.
    const AtfBytes blue = dxt1Block(kBlue, kRed, {});
    two.insert(two.end(), blue.begin(), blue.end());
    const auto wide = rt::AtfFile::decode(atfFile({3, 3, 2, false, true, 3, {dxtLevel(two)}}));
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->width, 8);
    EXPECT_EQ(wide->height, 4);
    // Column 5 lies in the second block, which starts at column 4.
    EXPECT_EQ(at(wide->rgba, 8, 5, 2), (Pixel{0, 0, 255, 255}));
}

TEST(AtfFile, WhatIsNotReadIsRefusedWithItsReason) {
    const AtfBytes red = dxt1Block(kRed, kBlue, {});
    // Changes the format number alone and keeps a valid DXT1 level, so a refusal comes from the
    // format and not from damaged data.
    const auto withDxt = [&](std::uint8_t format) {
        return atfFile({format, 2, 2, false, true, 3, {dxtLevel(red)}});
    };
    AtfBytes lyingImage = withDxt(3);
    // The main image's length (after the 12-byte header and 4 bytes of description) claims 264 bytes.
    lyingImage[18] = 1;
    struct Case {
        const char* what;
        AtfBytes bytes;
        std::string reason;
    };
    // The case without a description has the older header: the signature, a 24-bit length of 2,
    // and then two bytes where four are needed.
    const Case cases[] = {
        {"a picture of another kind", {0x89, 'P', 'N', 'G', 0, 0, 0, 0}, "no ATF signature"},
        {"nothing but the signature", {'A', 'T', 'F'}, "the header is cut short"},
        {"a newer version", atfFile({3, 2, 2, false, true, 4, {dxtLevel(red)}}),
         "version 4 is newer than this reader knows"},
        {"cut short", atfFile({3, 2, 2, false, true, 3, {dxtLevel(red)}, 3}), "the file is cut short"},
        {"no description", {'A', 'T', 'F', 0, 0, 2, 3, 2}, "the texture's description is cut short"},
        {"a cube map", atfFile({3, 2, 2, true, true, 3, {dxtLevel(red)}}), "a cube map"},
        {"RGB packed with JPEG XR", withDxt(0), "format 0 (RGB packed with JPEG XR) is not read"},
        {"RGBA packed with JPEG XR", withDxt(1), "format 1 (RGBA packed with JPEG XR) is not read"},
        {"packed block formats", withDxt(2),
         "format 2 (block-compressed, packed with JPEG XR and LZMA) is not read"},
        {"packed block formats with alpha", withDxt(4), "format 4 (block-compressed with alpha"},
        {"an unknown format", withDxt(12), "format 12 (unknown) is not read"},
        {"too large", atfFile({3, 13, 2, false, true, 3, {dxtLevel(red)}}),
         "a side of 2^13 pixels is larger than 2^12"},
        {"no levels", atfFile({3, 2, 2, false, true, 3, {}}), "no texture levels"},
        {"made for other GPU families only",
         atfFile({3, 2, 2, false, true, 3, {{AtfBytes{}, AtfBytes(8, 1), AtfBytes(8, 2), AtfBytes{}}}}),
         "no DXT1 image: only block formats of other GPU families"},
        {"a DXT5 image too small", atfFile({5, 2, 2, false, true, 3, {dxtLevel(red)}}),
         "the DXT5 image holds 8 bytes, 16 needed for 4 x 4"},
        {"an image longer than the file", lyingImage, "the DXT1 image is cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(rt::AtfFile::decode(c.bytes, &error));
        // Looks for a part of the message, so a case may give just the start of its reason, as the
        // one for format 4 does.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
