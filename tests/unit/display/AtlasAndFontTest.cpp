/*
 * Parses small inline atlas and bitmap font documents and checks the regions, glyph positions and
 * sizes that come out of them. Plain coloured textures take the place of real sheets, since only
 * sizes and coordinates matter. An atlas cuts named regions out of its texture; a font turns its
 * glyph table into a layout, which a text field then uses through the font registry. The last test
 * covers the UTF-8 decoding of text into code points.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "display/BitmapFont.h"
#include "display/FontRegistry.h"
#include "display/Image.h"
#include "display/TextField.h"
#include "display/TextureAtlas.h"

namespace {

// One name differs in case from its neighbours, to test matching and sorting. Only "button" has a
// frame: its 30 x 16 pixels are the trimmed part of a 40 x 24 picture.
const char* kAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<TextureAtlas imagePath="sheet.png">
  <SubTexture name="clubdancer2" x="0" y="0" width="20" height="20"/>
  <SubTexture name="clubdancer10" x="20" y="0" width="20" height="20"/>
  <SubTexture name="ClubDancer1" x="40" y="0" width="20" height="20"/>
  <SubTexture name="button" x="0" y="20" width="30" height="16" frameX="-5" frameY="-2" frameWidth="40" frameHeight="24"/>
  <SubTexture name="other" x="30" y="20" width="10" height="10"/>
</TextureAtlas>)";

TEST(TextureAtlas, RegionsFramesAndNameOrderIgnoringCase) {
    auto sheet = rt::Texture::fromColor(64, 64, 0xFFFFFF);
    std::string error;
    auto atlas = rt::TextureAtlas::fromXml(sheet, kAtlas, &error);
    ASSERT_NE(atlas, nullptr) << error;
    EXPECT_EQ(atlas->numRegions(), 5u);
    // Text order ignoring case: 1, 10, 2 (frame numbers need leading zeros to play in order).
    EXPECT_EQ(atlas->getNames("clubdancer"), (std::vector<std::string>{"clubdancer10", "clubdancer2"}));
    // The prefix match respects case, so ClubDancer1 was missing from the list above. The sort
    // ignores case, which puts it between button and clubdancer10 here.
    EXPECT_EQ(atlas->getNames(""),
              (std::vector<std::string>{"button", "ClubDancer1", "clubdancer10", "clubdancer2", "other"}));
    auto button = atlas->getTexture("button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button, atlas->getTexture("button"));  // one object per region
    EXPECT_DOUBLE_EQ(button->width(), 40);           // the frame's size
    EXPECT_DOUBLE_EQ(button->nativeWidth(), 30);
    // The negative offset places the region 5 to the right and 2 down inside the 40 x 24 box, so
    // it covers 5 to 35 across and 2 to 18 down.
    EXPECT_EQ(button->frame(), rt::Rectangle(-5, -2, 40, 24));
    rt::Image image(button);
    EXPECT_DOUBLE_EQ(image.width(), 40);
    EXPECT_DOUBLE_EQ(image.height(), 24);
    EXPECT_EQ(atlas->getTexture("missing"), nullptr);
    EXPECT_EQ(atlas->getTextures("clubdancer").size(), 2u);

    atlas->dispose();
    // Disposing the atlas also disposes the regions it has handed out, even while someone still
    // holds a pointer to one.
    EXPECT_TRUE(button->isDisposed());
}

TEST(TextureAtlas, ScaleFactorTurnsPixelsIntoPoints) {
    auto sheet = rt::Texture::fromColor(32, 32, 0xFFFFFF, 1, 2);  // 64 x 64 pixels at scale 2
    EXPECT_DOUBLE_EQ(sheet->width(), 32);
    EXPECT_DOUBLE_EQ(sheet->nativeWidth(), 64);
    auto atlas = rt::TextureAtlas::fromXml(sheet, kAtlas);
    ASSERT_NE(atlas, nullptr);
    auto region = atlas->getTexture("other");
    // The document counts in pixels, so a region 10 wide is 10 / 2 = 5 points, while pixelRegion()
    // keeps the numbers as written.
    EXPECT_DOUBLE_EQ(region->width(), 5);
    EXPECT_DOUBLE_EQ(region->nativeWidth(), 10);
    EXPECT_EQ(region->pixelRegion(), rt::Rectangle(30, 20, 10, 10));
}

// A tag cut short, a wrong root element and an empty text each give null together with a message.
TEST(TextureAtlas, BadDocumentsAreErrors) {
    auto sheet = rt::Texture::fromColor(8, 8, 0);
    for (const char* doc : {"<TextureAtlas><SubTexture", "<font/>", ""}) {
        std::string error;
        EXPECT_EQ(rt::TextureAtlas::fromXml(sheet, doc, &error), nullptr) << doc;
        EXPECT_FALSE(error.empty());
    }
}

// Codes 49 and 50 are the digits 1 and 2, and 32 is the space. The pair "12" is kerned by -2 but
// "21" is not, so the order of the digits changes the width.
const char* kFont = R"(<?xml version="1.0"?>
<font>
  <info face="Digits" size="20"/>
  <common lineHeight="24" base="18" scaleW="64" scaleH="64" pages="1"/>
  <pages><page id="0" file="digits.png"/></pages>
  <chars count="3">
    <char id="32" x="0" y="0" width="0" height="0" xoffset="0" yoffset="0" xadvance="6" page="0"/>
    <char id="49" x="0" y="0" width="8" height="16" xoffset="1" yoffset="2" xadvance="10" page="0"/>
    <char id="50" x="10" y="0" width="10" height="16" xoffset="0" yoffset="2" xadvance="12" page="0"/>
  </chars>
  <kernings count="1"><kerning first="49" second="50" amount="-2"/></kernings>
</font>)";

TEST(BitmapFont, ParsesGlyphsAndLaysOutText) {
    auto page = rt::Texture::fromColor(64, 64, 0xFFFFFF);
    std::string error;
    auto font = rt::BitmapFont::fromXml(page, kFont, &error);
    ASSERT_NE(font, nullptr) << error;
    EXPECT_EQ(font->name(), "Digits");
    EXPECT_DOUBLE_EQ(font->size(), 20);
    EXPECT_DOUBLE_EQ(font->lineHeight(), 24);
    EXPECT_EQ(font->numGlyphs(), 3u);
    EXPECT_DOUBLE_EQ(font->kerning('1', '2'), -2);

    auto layout = font->layout("12", 200, 100, 20, rt::HAlign::Left, rt::VAlign::Top);
    ASSERT_EQ(layout.glyphs.size(), 2u);
    EXPECT_DOUBLE_EQ(layout.glyphs[0].x, 1);  // xoffset
    EXPECT_DOUBLE_EQ(layout.glyphs[0].y, 2);
    EXPECT_DOUBLE_EQ(layout.glyphs[1].x, 10 - 2);  // advance + kerning
    // At twice the size every measure doubles; centred in the box.
    auto big = font->layout("1", 100, 100, 40, rt::HAlign::Center, rt::VAlign::Center);
    ASSERT_EQ(big.glyphs.size(), 1u);
    // The scale is the size asked for over the font's own size: 40 / 20 = 2.
    EXPECT_DOUBLE_EQ(big.glyphs[0].scale, 2);
    EXPECT_NEAR(big.textBounds.center().x, 50, 1e-9);
    EXPECT_NEAR(big.textBounds.center().y, 50, 1e-9);
    // Wrapping at the space and shrinking to fit.
    auto wrapped = font->layout("12 21", 30, 100, 20, rt::HAlign::Left, rt::VAlign::Top);
    // On one line the text would advance 20 + 6 + 22 = 48, more than the 30 allowed. It breaks at
    // the space into two lines of 24, hence 48 high.
    EXPECT_NEAR(wrapped.textBounds.height, 48, 1e-9);
    auto shrunk = font->layout("1212121212", 50, 30, 20, rt::HAlign::Left, rt::VAlign::Top, true, false);
    // At full size the ten digits run far past 50, and a height of 30 has room for only one line
    // of 24, so wrapping cannot help and the text has to shrink.
    EXPECT_LT(shrunk.scale, 1);
    EXPECT_LE(shrunk.textBounds.right(), 50 + 1e-9);

    // Two pages, a wrong root element and a tag cut short are refused.
    for (const char* bad : {"<font><pages><page/><page/></pages></font>", "<nope/>", "<font"}) {
        EXPECT_EQ(rt::BitmapFont::fromXml(page, bad), nullptr) << bad;
    }
}

TEST(BitmapFont, ShrinkingFromAHugeSizeEndsAtTheLargestSizeThatFits) {
    auto page = rt::Texture::fromColor(64, 64, 0xFFFFFF);
    auto font = rt::BitmapFont::fromXml(page, kFont);
    ASSERT_NE(font, nullptr);
    // One glyph in a box 48 high: a line is 24 x size / 20, so sizes up to 40 fit. Shrinking goes
    // down one point at a time from the size asked for, so a fraction stays.
    struct Case {
        double size, expectedSize;
    };
    // From 50 the steps end at 40. From 1e9 + 0.5 they pass 40.5, which is too high, and end at
    // 39.5. Taking 1e12 steps one by one would keep the test running far too long, so the layout
    // has to reach the same size faster.
    for (const Case& c : {Case{50, 40}, Case{1e12, 40}, Case{1e9 + 0.5, 39.5}}) {
        auto layout = font->layout("1", 100, 48, c.size, rt::HAlign::Left, rt::VAlign::Top, true);
        EXPECT_NEAR(layout.scale * 20, c.expectedSize, 1e-9) << c.size;
        EXPECT_LE(layout.textBounds.bottom(), 48 + 1e-9) << c.size;
    }
    // Beyond the whole numbers a double holds exactly, one point less is the same size: shrinking
    // still ends, at a size that fits.
    auto beyond = font->layout("1", 100, 48, 1e300, rt::HAlign::Left, rt::VAlign::Top, true);
    EXPECT_LE(beyond.textBounds.bottom(), 48 + 1e-9);
    // Nothing fits: the smallest size is the last resort.
    auto tiny = font->layout("1", 100, 0.5, 1e12, rt::HAlign::Left, rt::VAlign::Top, true);
    // At size 1 a line is 24 / 20 = 1.2 high, still more than 0.5, but the size goes no lower.
    EXPECT_DOUBLE_EQ(tiny.scale * 20, 1);
}

TEST(BitmapFont, SizesThatAreNoNumberCountAsAbsent) {
    auto page = rt::Texture::fromColor(64, 64, 0xFFFFFF);
    // SIZE and LINE are placeholders. They are in upper case so that the search below does not hit
    // the attribute names size and lineHeight.
    const std::string doc = R"(<font><info face="F" size="SIZE"/><common lineHeight="LINE"/>
      <chars><char id="49" x="0" y="0" width="8" height="16" xadvance="10"/></chars></font>)";
    struct Case {
        const char *size, *line;
        double expectedSize, expectedLine;
    };
    // Each value stands in for the other: a bad size takes the line height 24, and a bad line
    // height takes the size 20. When both are bad, both become 1.
    for (const Case& c : {Case{"inf", "24", 24, 24}, Case{"nan", "nan", 1, 1}, Case{"20", "-inf", 20, 20}}) {
        std::string text = doc;
        text.replace(text.find("SIZE"), 4, c.size);
        text.replace(text.find("LINE"), 4, c.line);
        auto font = rt::BitmapFont::fromXml(page, text);
        ASSERT_NE(font, nullptr) << text;
        EXPECT_DOUBLE_EQ(font->size(), c.expectedSize) << c.size;
        EXPECT_DOUBLE_EQ(font->lineHeight(), c.expectedLine) << c.line;
        // A size asked for that is no number is the font's own, and shrinking from it ends.
        auto layout = font->layout("11", 100, 100, std::numeric_limits<double>::infinity(), rt::HAlign::Left,
                                   rt::VAlign::Top, true);
        EXPECT_DOUBLE_EQ(layout.scale, 1) << c.size;
    }
}

TEST(BitmapFont, TextFieldUsesARegisteredBitmapFont) {
    auto page = rt::Texture::fromColor(64, 64, 0xFFFFFF);
    auto font = rt::BitmapFont::fromXml(page, kFont);
    ASSERT_NE(font, nullptr);
    rt::FontRegistry::instance().registerBitmapFont(font);
    rt::TextField field(100, 40, "121", "Digits", 20);
    EXPECT_TRUE(field.usesBitmapFont());
    // The pen stands at 10 - 2 + 12 = 20 when the third digit begins, so the whole text must be
    // wider than that.
    EXPECT_GT(field.textBounds().width, 20);
    field.setAutoSize(rt::AutoSize::Horizontal);
    EXPECT_NEAR(field.width(), field.textBounds().right(), 1e-9);
    // The registry is shared by the whole process, so a font left in it would be visible to later
    // tests.
    rt::FontRegistry::instance().unregisterBitmapFont("Digits", false);
    // Nothing was set on the field itself, so its answer has to follow the registry's present
    // contents.
    EXPECT_FALSE(field.usesBitmapFont());
}

// Two and three byte sequences become one code point each. A lead byte with nothing after it gives
// a single replacement character, and a byte that can never start a sequence is replaced alone, so
// the x behind it survives.
TEST(Utf8, DecodesAndReplacesMalformedBytes) {
    EXPECT_EQ(rt::decodeUtf8("a\xC3\xA9\xE2\x82\xAC"), (std::vector<std::uint32_t>{'a', 0xE9, 0x20AC}));
    EXPECT_EQ(rt::decodeUtf8("\xC3"), (std::vector<std::uint32_t>{0xFFFD}));
    EXPECT_EQ(rt::decodeUtf8("\xFFx"), (std::vector<std::uint32_t>{0xFFFD, 'x'}));
}

}  // namespace
