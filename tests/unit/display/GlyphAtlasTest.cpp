/*
 * Checks text drawing and quad batching by rendering small stages offscreen and reading back
 * pixels, draw calls and texture counts. Text fields take their glyphs from one shared atlas, so
 * tests note its slots, pages or open faces first and compare against those figures afterwards. A
 * field has to leave the stage and lose its last owner, and in the slot test a further frame is
 * drawn, before the figures are expected to return to their start. Shaping and measuring are
 * tested on font faces directly, without a renderer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/FontRegistry.h"
#include "display/GlyphAtlas.h"
#include "display/Image.h"
#include "display/Quad.h"
#include "display/RenderSupport.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "display/TrueTypeFace.h"
#include "render/FrameProbe.h"
#include "render/Renderer.h"

namespace {

constexpr const char* kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const std::string kThai = std::string(HC_PACKAGE_DIR) + "/assets/fonts/NotoSansThaiUI-Regular.ttf";
const std::string kHebrew = std::string(HC_PACKAGE_DIR) + "/assets/fonts/NotoSansHebrew-Regular.ttf";

struct Scene : ::testing::Test {
    // Output, stage and viewport are all 200 x 200, so a stage coordinate is also a pixel
    // coordinate.
    std::unique_ptr<rt::Renderer> renderer = rt::Renderer::createOffscreen(200, 200);
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(200, 200, 0xFFFFFF);
    rt::Viewport viewport{0, 0, 200, 200};

    void SetUp() override {
        // A fatal failure in SetUp() keeps the test body from running, so tests may use the
        // renderer unchecked.
        ASSERT_NE(renderer, nullptr);
        auto& fonts = rt::FontRegistry::instance();
        fonts.registerFace("Sans", kSans);
        fonts.registerFace("Sans", kSansBold, true);
    }
    void draw() { renderer->renderStage(*stage, viewport); }
    // Dark pixels inside a rectangle of the output.
    int dark(int x0, int y0, int w, int h) {
        // Only the green byte is read, which is enough for black text on white. Soft glyph edges
        // lighter than half are not counted.
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) n += ((renderer->pixelAt(x, y) >> 8) & 0xFF) < 128;
        return n;
    }
    std::vector<std::uint32_t> picture() {
        std::vector<std::uint32_t> px;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) px.push_back(renderer->pixelAt(x, y));
        return px;
    }
};

TEST_F(Scene, FieldsOfEveryFaceSizeAndStyleDrawFromOneTextureInOneCall) {
    struct Case {
        double size;
        bool bold, italic, underline;
    };
    const Case cases[] = {{12, false, false, false},
                          {16, true, false, false},
                          {20, false, true, false},
                          {24, false, false, true},
                          {14, true, true, true}};
    std::vector<std::shared_ptr<rt::TextField>> fields;
    // Fields are 36 high and 38 apart, so they do not overlap and the last one ends at 188, inside
    // the 200 pixel output.
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto f = stage->addChild(
            std::make_shared<rt::TextField>(200, 36, "Hand 42", "Sans", cases[i].size, 0x000000));
        f->setBold(cases[i].bold);
        f->setItalic(cases[i].italic);
        f->setUnderline(cases[i].underline);
        f->setY(i * 38.0);
        fields.push_back(f);
    }
    draw();
    // One call with one texture means that regular, bold and italic glyphs and the underline all
    // come from the same atlas page.
    EXPECT_EQ(renderer->drawCalls(), 1);
    EXPECT_EQ(renderer->texturesDrawn(), 1);
    for (size_t i = 0; i < fields.size(); ++i) EXPECT_GT(dark(0, int(i) * 38, 200, 36), 20) << i;

    // The underline is a line under the text: the row below the baseline is dark across the word.
    auto under = fields[3];
    rt::Rectangle tb = under->textBounds();
    int y = int(under->y() + tb.bottom()) - 1, dx = int(tb.x), w = int(tb.width);
    int lineRow = 0;
    // Scans from the middle of the text down to its bottom edge and keeps the darkest row, so the
    // test does not depend on the exact height of the line.
    for (int row = int(under->y() + tb.y + tb.height / 2); row <= y; ++row)
        lineRow = std::max(lineRow, dark(dx, row, w, 1));
    // Letters leave gaps between their strokes, so a row that is dark over more than 80% of the
    // word has to be the underline.
    EXPECT_GT(lineRow, w * 8 / 10);
}

TEST_F(Scene, TextChangingEveryFrameReusesItsGlyphsAndTheLastFieldGivesThemBack) {
    auto& atlas = rt::GlyphAtlas::instance();
    // The atlas is shared by the whole process, so the counts are compared with these starting
    // values and not with zero.
    size_t slotsBefore = atlas.liveSlots(), facesBefore = rt::TrueTypeFace::openCount();
    auto counter = stage->addChild(std::make_shared<rt::TextField>(200, 40, "", "Sans", 20, 0x000000));
    for (int i = 0; i < 3000; i += 7) {
        // The product needs 64 bits: the last value is 2996 * 1234567 = 3698762732, which is
        // beyond a 32-bit int.
        counter->setText(std::to_string(std::int64_t{i} * 1234567));
        draw();
    }
    EXPECT_LE(atlas.liveSlots() - slotsBefore, 10u);  // the ten digits, once each
    // A size animated frame by frame keeps only the glyphs of the size shown.
    for (int size = 10; size <= 60; ++size) {
        counter->setFontSize(size);
        draw();
    }
    counter->setText("0123456789");
    draw();
    // After 51 sizes exactly ten slots are left, those of size 60. Slots kept from any earlier
    // size would raise the count.
    EXPECT_EQ(atlas.liveSlots() - slotsBefore, 10u);
    EXPECT_EQ(rt::TrueTypeFace::openCount() - facesBefore, 1u);
    // Both the stage and the local pointer own the field, so both must let go before its glyphs
    // can be given back.
    stage->removeChild(counter.get());
    counter.reset();
    draw();
    EXPECT_EQ(atlas.liveSlots(), slotsBefore);
    EXPECT_EQ(rt::TrueTypeFace::openCount(), facesBefore);
}

TEST_F(Scene, FullPagesGrowThenAddPagesAndTheTextLooksTheSame) {
    const std::string text =
        "The quick brown fox jumps over the lazy dog 0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    auto show = [&] {
        auto f = stage->addChild(std::make_shared<rt::TextField>(200, 200, text, "Sans", 18, 0x000000));
        draw();
        // The pixels are copied before the field is removed, and the field itself dies when the
        // lambda returns.
        auto px = picture();
        stage->removeChild(f.get());
        return px;
    };
    auto& atlas = rt::GlyphAtlas::instance();
    size_t pagesBefore = atlas.pageCount();
    auto roomy = show();
    // Pages now start at 32 and may grow to 64, far too little for this text on one page, so
    // several have to be added.
    atlas.setPageSizes(32, 64);
    auto f = stage->addChild(std::make_shared<rt::TextField>(200, 200, text, "Sans", 18, 0x000000));
    draw();
    EXPECT_GE(atlas.pageCount(), pagesBefore + 3);
    EXPECT_LE(atlas.pixelArea() / atlas.pageCount(), 64u * 64u * 4);
    // This counts on every atlas page being used by this frame. A page held by some other field
    // would break the equality.
    EXPECT_EQ(renderer->texturesDrawn(), int(atlas.pageCount()));
    auto cramped = picture();
    stage->removeChild(f.get());
    f.reset();
    // Puts the shared atlas back to roomy pages for later tests. The field is released first so
    // that its small pages can go.
    atlas.setPageSizes(512, 2048);
    EXPECT_EQ(atlas.pageCount(), pagesBefore);
    // Compared pixel by pixel: which page a glyph sits on, and where, must not show in the output.
    EXPECT_EQ(cramped, roomy);
}

TEST(TextShaping, MarksSitOnTheirBaseAndRightToLeftTextIsMeasured) {
    auto thai = rt::TrueTypeFace::open(kThai, 24, false, false);
    ASSERT_NE(thai, nullptr);
    // Ko kai with a vowel and a tone mark above it: three glyphs, the width of the consonant alone.
    auto base = thai->shape("\u0e01");
    auto marked = thai->shape("\u0e01\u0e35\u0e48");
    EXPECT_EQ(marked.glyphs.size(), 3u);
    // The marks add no advance of their own, so the widths must be exactly equal.
    EXPECT_DOUBLE_EQ(marked.width, base.width);

    auto hebrew = rt::TrueTypeFace::open(kHebrew, 24, false, false);
    ASSERT_NE(hebrew, nullptr);
    auto shalom = hebrew->shape("\u05e9\u05dc\u05d5\u05dd");
    ASSERT_EQ(shalom.glyphs.size(), 4u);
    EXPECT_GT(shalom.width, 30);
    // Shown right to left: the first letter of the text is the last glyph drawn.
    EXPECT_EQ(shalom.glyphs.back().cluster, 0u);
    // Fitting counts the text's own order: the first two letters fit in their own width.
    double twoWide = hebrew->measure("\u05e9\u05dc");
    // The result is a count of bytes, not of letters: two Hebrew letters are four bytes in UTF-8.
    EXPECT_EQ(hebrew->fit("\u05e9\u05dc\u05d5\u05dd", twoWide), std::string("\u05e9\u05dc").size());

    // A missing file and a size of zero both give a null face, so callers have to check the
    // result.
    EXPECT_EQ(rt::TrueTypeFace::open("/no/such/font.ttf", 24, false, false), nullptr);
    EXPECT_EQ(rt::TrueTypeFace::open(kThai, 0, false, false), nullptr);
}

TEST(Batching, QuadsJoinAnEarlierRunOfTheirTextureOnlyPastWhatTheyDoNotOverlap) {
    auto red = rt::Texture::fromColor(10, 10, 0xFF0000);
    auto blue = rt::Texture::fromColor(10, 10, 0x0000FF);
    auto renderer = rt::Renderer::createOffscreen(100, 100);
    ASSERT_NE(renderer, nullptr);
    auto stage = std::make_shared<rt::Stage>(100, 100, 0x000000);
    auto place = [&](const std::shared_ptr<rt::Texture>& t, double x, double y) {
        auto img = stage->addChild(std::make_shared<rt::Image>(t));
        img->setPosition(x, y);
        return img;
    };
    // Side by side, alternating: one run per texture.
    for (int i = 0; i < 6; ++i) place(i % 2 ? blue : red, i * 12.0, 0);
    // A quad that shows nothing costs nothing.
    auto hidden = stage->addChild(std::make_shared<rt::Quad>(100, 100, 0x00FF00));
    hidden->setAlpha(0);
    renderer->renderStage(*stage, rt::Viewport{0, 0, 100, 100});
    // The images are 10 wide and 12 apart, so none overlap and the three blue ones can be drawn
    // after the three red ones. The transparent quad would have made seven quads.
    EXPECT_EQ(renderer->drawCalls(), 2);
    EXPECT_EQ(renderer->quadsDrawn(), 6u);

    // Overlapping ones keep their order: red, blue over it, red over that.
    stage->removeChildren();
    // The squares cover 20 to 30, 25 to 35 and 28 to 38 on both axes, so each overlaps the next.
    place(red, 20, 20);
    place(blue, 25, 25);
    place(red, 28, 28);
    renderer->renderStage(*stage, rt::Viewport{0, 0, 100, 100});
    EXPECT_EQ(renderer->drawCalls(), 3);
    EXPECT_EQ(renderer->pixelAt(22, 22) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(renderer->pixelAt(26, 26) & 0xFFFFFF, 0x0000FFu);
    // This pixel lies in the blue and the second red square only. If the second red had joined the
    // first red's run, blue would show here.
    EXPECT_EQ(renderer->pixelAt(30, 30) & 0xFFFFFF, 0xFF0000u);
}

}  // namespace

namespace {

// The benchmark's floor must be the same picture: the replayed calls draw exactly what the frame
// through the display list drew, and the figures count that frame.
TEST(FrameProbe, TheReplayedGeometryDrawsTheSamePictureAsTheDisplayList) {
    rt::FontRegistry::instance().registerFace("Sans", kSans);
    auto renderer = rt::Renderer::createOffscreen(120, 80);
    ASSERT_NE(renderer, nullptr);
    auto stage = std::make_shared<rt::Stage>(120, 80, 0x203040);
    auto red = rt::Texture::fromColor(30, 30, 0xFF0000);
    auto img = stage->addChild(std::make_shared<rt::Image>(red));
    img->setPosition(5, 5);
    auto box = stage->addChild(std::make_shared<rt::Sprite>());
    box->setClipRect(rt::Rectangle(40, 0, 30, 80));
    box->addChild(std::make_shared<rt::Quad>(120, 20, 0x00FF00));
    stage->addChild(std::make_shared<rt::TextField>(120, 30, "Ante 100", "Sans", 16, 0xFFFFFF))->setY(45);
    rt::Viewport viewport{0, 0, 120, 80};
    renderer->renderStage(*stage, viewport);
    // Copied now because measure() draws over the same output.
    std::vector<std::uint32_t> listed;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x) listed.push_back(renderer->pixelAt(x, y));

    rt::FrameFigures f = rt::FrameProbe::measure(*renderer, *stage, viewport, 2);
    // One call each for the image, the clipped quad and the text.
    EXPECT_EQ(f.drawCalls, 3);
    EXPECT_EQ(f.textures, 2);
    EXPECT_EQ(f.quads, 9u);  // the image, the quad and the 7 glyphs that show ink (not the space)
    EXPECT_EQ(f.width, 120);
    EXPECT_GT(f.listMs, 0);
    EXPECT_GT(f.rawMs, 0);
    // measure() ends on a replayed frame.
    std::vector<std::uint32_t> replayed;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x) replayed.push_back(renderer->pixelAt(x, y));
    EXPECT_EQ(replayed, listed);
    EXPECT_EQ(renderer->pixelAt(50, 10) & 0xFFFFFF, 0x00FF00u);   // inside the clip
    // The quad is 120 wide and would reach this pixel, but the clip ends at x = 70, so the
    // background shows.
    EXPECT_EQ(renderer->pixelAt(100, 10) & 0xFFFFFF, 0x203040u);  // outside it
}

}  // namespace

namespace {

TEST(TextFieldSize, AGiantOrBrokenFontSizeStaysWithinWhatTheRasteriserIsAskedFor) {
    rt::FontRegistry::instance().registerFace("Sans", kSans);
    // NaN fails every ordered comparison, so it can slip through a simple range check that stops
    // the other two values.
    for (double size : {1e12, std::nan(""), -3.0}) {
        rt::TextField field(100, 100, "W", "Sans", size);
        field.setAutoSize(rt::AutoSize::Both);
        rt::Rectangle b = field.textBounds();
        // Checked apart from the limit below, which negative infinity would pass.
        EXPECT_TRUE(std::isfinite(b.width) && std::isfinite(b.height)) << size;
        EXPECT_LT(b.height, 4000) << size;
    }
}

}  // namespace
