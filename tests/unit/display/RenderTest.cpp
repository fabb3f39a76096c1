#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/Trace.h"
#include "display/FontRegistry.h"
#include "display/Image.h"
#include "display/NineSliceImage.h"
#include "display/Quad.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "display/TextureAtlas.h"
#include "display/TiledImage.h"
#include "render/Renderer.h"

namespace {

// The text tests load this face from this fixed path, and their width limits are measured with its
// glyphs, so another font may need other limits.
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Drops the top alpha byte, so a pixel can be compared with a plain 24-bit colour: 0xFF00FF00
// becomes 0x00FF00.
std::uint32_t rgb(std::uint32_t argb) {
    return argb & 0xFFFFFF;
}

// A PNG written by SDL at test time: left half red, right half blue, 16 x 8 pixels by default.
std::vector<std::uint8_t> twoColourPng(int w = 16, int h = 8) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // The right half takes w - w / 2 columns, not w / 2, so an odd width leaves no unpainted
    // column: 7 splits into 3 and 4.
    SDL_Rect left{0, 0, w / 2, h}, right{w / 2, 0, w - w / 2, h};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    // A name of this process's own: ctest runs the tests of this program side by side.
    std::string path =
        (std::filesystem::temp_directory_path() / ("rt_two_colour_" + std::to_string(::getpid()) + ".png"))
            .string();
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    // Stays empty if the file could not be written or opened. Callers that assert on an empty
    // result stop there instead of failing later in the decoder.
    std::vector<std::uint8_t> bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        // An int, because fgetc returns EOF outside the range of a byte. In a char, a 0xFF byte of
        // the picture could be taken for the end of the file.
        int c;
        while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<std::uint8_t>(c));
        std::fclose(f);
    }
    std::filesystem::remove(path);
    return bytes;
}

// GoogleTest builds a new fixture for each test, so counters such as uploads() start afresh and no
// child is left over from another test.
struct Headless : ::testing::Test {
    std::unique_ptr<rt::Renderer> renderer;
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(100, 100, 0x000000);
    rt::Viewport viewport{0, 0, 100, 100};

    // A fatal failure here makes GoogleTest skip the test body, so the tests can use renderer
    // without checking it for null.
    void SetUp() override {
        std::string error;
        renderer = rt::Renderer::createOffscreen(100, 100, &error);
        ASSERT_NE(renderer, nullptr) << error;
    }
    std::uint32_t at(int x, int y) { return rgb(renderer->pixelAt(x, y)); }
    void draw() { renderer->renderStage(*stage, viewport); }
};

// One frame holds five objects in places that do not overlap, so each sampled pixel depends on one
// of them or on the bare stage.
TEST_F(Headless, QuadsImagesAlphaAndOrder) {
    auto png = twoColourPng();
    ASSERT_FALSE(png.empty());
    std::string error;
    auto tex = rt::Texture::fromBytes(png, 1, false, &error);
    ASSERT_NE(tex, nullptr) << error;
    EXPECT_DOUBLE_EQ(tex->width(), 16);

    auto green = stage->addChild(std::make_shared<rt::Quad>(50, 50, 0x00FF00));
    auto image = stage->addChild(std::make_shared<rt::Image>(tex));
    image->setPosition(50, 0);
    image->setScale(2);  // 32 x 16: red at x 50..65, blue at 66..81
    auto half = stage->addChild(std::make_shared<rt::Quad>(20, 20, 0xFFFFFF));
    half->setPosition(0, 60);
    // White at half alpha over the black stage gives 255 * 0.5 = 127.5 per channel. The check
    // below allows 3 either way for blending and rounding.
    half->setAlpha(0.5);
    auto hidden = stage->addChild(std::make_shared<rt::Quad>(20, 20, 0xFFFFFF));
    hidden->setPosition(40, 60);
    hidden->setVisible(false);
    auto shaded = stage->addChild(std::make_shared<rt::Quad>(10, 10, 0xFF0000));
    shaded->setPosition(80, 80);
    // Vertex 3 is the bottom right corner, as the samples show: (80, 80) keeps full red, while
    // blue dominates at (89, 89). The colours between are interpolated, so the blue is only
    // required to pass 0xC0, not to reach 0xFF.
    shaded->setVertexColor(3, 0x0000FF);
    draw();

    EXPECT_EQ(at(10, 10), 0x00FF00u);
    EXPECT_EQ(at(55, 8), 0xFF0000u);
    EXPECT_EQ(at(75, 8), 0x0000FFu);
    EXPECT_EQ(at(95, 40), 0x000000u);  // stage colour
    std::uint32_t grey = at(10, 70);
    EXPECT_NEAR(static_cast<int>(grey >> 16), 128, 3);
    EXPECT_EQ(at(50, 70), 0u);            // invisible
    EXPECT_EQ(at(80, 80) >> 16, 0xFFu);   // red corner
    EXPECT_GT(at(89, 89) & 0xFF, 0xC0u);  // blue corner
}

// Fitting a 100 x 100 stage into 100 x 50 scales it by 0.5 and leaves 25 columns free on each
// side. The red quad, 50 units wide, covers x 25 to 49, the white stage shows from 50 to 74, and
// the bars stay black although the stage colour is white.
TEST_F(Headless, ViewportScalesAndLetterboxes) {
    stage->setColor(0xFFFFFF);
    auto q = stage->addChild(std::make_shared<rt::Quad>(50, 100, 0xFF0000));
    (void)q;
    renderer->renderStage(*stage, rt::Viewport::showAll(100, 100, 100, 50));  // 50 x 50 at x 25
    EXPECT_EQ(at(10, 25), 0x000000u);                                         // letterbox
    EXPECT_EQ(at(30, 25), 0xFF0000u);                                         // left half of the stage
    EXPECT_EQ(at(60, 25), 0xFFFFFFu);                                         // stage colour
    EXPECT_EQ(at(90, 25), 0x000000u);
}

// Batching goes by the underlying sheet, not by the region: the ten images alternate between "a"
// and "b", yet they share one source and go out in one call.
TEST_F(Headless, OneDrawCallPerRunOfTheSameTexture) {
    auto sheet = rt::Texture::fromColor(32, 32, 0xFFFFFF);
    auto atlas = rt::TextureAtlas::fromXml(sheet, R"(<TextureAtlas>
        <SubTexture name="a" x="0" y="0" width="16" height="16"/>
        <SubTexture name="b" x="16" y="0" width="16" height="16"/></TextureAtlas>)");
    ASSERT_NE(atlas, nullptr);
    for (int i = 0; i < 10; ++i) {
        auto img = stage->addChild(std::make_shared<rt::Image>(atlas->getTexture(i % 2 ? "a" : "b")));
        img->setPosition(i * 5, 0);
    }
    draw();
    EXPECT_EQ(renderer->drawCalls(), 1);
    EXPECT_EQ(renderer->quadsDrawn(), 10u);
    // Draw order must be kept, so the second image cannot join the first batch across the
    // untextured quad. The runs are ten images, one quad and one image, which makes three calls.
    stage->addChild(std::make_shared<rt::Quad>(5, 5));  // untextured: a second run
    stage->addChild(std::make_shared<rt::Image>(atlas->getTexture("a")));
    draw();
    EXPECT_EQ(renderer->drawCalls(), 3);
}

// A region of an atlas has no pixels of its own. Disposing the sheet therefore blanks both the
// full image and the region, and the two share one cached upload before that.
TEST_F(Headless, DisposedTextureStillShownDrawsNothing) {
    auto tex = rt::Texture::fromColor(40, 40, 0xFF00FF);
    auto atlas = rt::TextureAtlas::fromXml(
        tex, R"(<TextureAtlas><SubTexture name="r" x="0" y="0" width="10" height="10"/></TextureAtlas>)");
    auto image = stage->addChild(std::make_shared<rt::Image>(tex));
    auto region = stage->addChild(std::make_shared<rt::Image>(atlas->getTexture("r")));
    region->setPosition(60, 60);
    draw();
    EXPECT_EQ(at(20, 20), 0xFF00FFu);
    EXPECT_EQ(renderer->cachedTextures(), 1u);
    tex->dispose();
    // The second call checks that disposing twice does no harm.
    tex->dispose();
    draw();
    EXPECT_EQ(at(20, 20), 0x000000u);
    EXPECT_EQ(at(65, 65), 0x000000u);
    EXPECT_EQ(renderer->drawCalls(), 0);
    EXPECT_EQ(renderer->cachedTextures(), 0u);  // the upload is released
    EXPECT_DOUBLE_EQ(image->width(), 40);       // the image keeps its size and its touches
    // The hit test goes by geometry and not by what was painted. The region starts at (60, 60), so
    // only the blank image covers (20, 20).
    EXPECT_EQ(stage->hitTest({20, 20}), image.get());
}

// uploads() counts up over the renderer's life. The second frame reuses the cached copy and leaves
// it at 1; the reset makes that copy invalid, so the next frame uploads again and the count
// becomes 2.
TEST_F(Headless, LostContextUploadsAgain) {
    stage->addChild(std::make_shared<rt::Image>(rt::Texture::fromColor(10, 10, 0x00FFFF)));
    draw();
    EXPECT_EQ(renderer->uploads(), 1u);
    draw();
    EXPECT_EQ(renderer->uploads(), 1u);
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    renderer->handleEvent(reset);
    draw();
    EXPECT_EQ(renderer->uploads(), 2u);
    EXPECT_EQ(at(5, 5), 0x00FFFFu);
}

// Every pixel of a source, read through pixel() (which brings released pixels back).
std::vector<std::uint32_t> allPixels(const rt::TextureSource& source) {
    // Row by row from the top, so two results are equal only if the size of the data and each
    // colour at its place agree.
    std::vector<std::uint32_t> out;
    for (int y = 0; y < source.pixelHeight(); ++y) {
        for (int x = 0; x < source.pixelWidth(); ++x) out.push_back(source.pixel(x, y));
    }
    return out;
}

// Writes the two-colour picture to the temporary directory and returns its path; the caller
// removes the file. The path depends only on the name and the process, so a second call with the
// same name replaces the first picture.
std::string pngFile(const std::string& name, int w, int h) {
    auto bytes = twoColourPng(w, h);
    std::string path =
        (std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()) + ".png")).string();
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    return path;
}

// A decoded picture lives once, in the renderer, and comes back the same whenever it is asked for:
// read by a test, or uploaded again after the rendering context was lost.
TEST_F(Headless, DecodedPicturesLetTheirPixelsGoAndBringThemBackTheSame) {
    std::string path = pngFile("rt_release_", 16, 8);
    // make builds a new texture for the case, and reset is the SDL event type that makes the
    // renderer lose its copy.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<rt::Texture>()> make;
        Uint32 reset;
    };
    const Case cases[] = {
        {"bytes, device reset", [] { return rt::Texture::fromBytes(twoColourPng()); },
         SDL_RENDER_DEVICE_RESET},
        {"bytes, targets reset", [] { return rt::Texture::fromBytes(twoColourPng()); },
         SDL_RENDER_TARGETS_RESET},
        {"file, device reset", [&] { return rt::Texture::fromFile(path); }, SDL_RENDER_DEVICE_RESET},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stage->removeChildren();
        draw();  // the last frame's batches let the case before go
        auto tex = c.make();
        ASSERT_NE(tex, nullptr);
        // Only a reference: tex owns the source and has to live until the end of the case.
        const auto& source = *tex->source();
        auto image = stage->addChild(std::make_shared<rt::Image>(tex));
        // Stretches 16 x 8 to the whole stage, which puts the colour edge at x = 50. The samples
        // at x 20 and 80 then lie well inside the red and the blue half.
        image->setWidth(100);
        image->setHeight(100);
        // Read before heldPixelBytes() is taken, because reading guarantees that the pixels are in
        // memory and counted. Otherwise the drop measured after the draw would have no firm
        // starting point.
        auto decoded = allPixels(source);
        size_t held = rt::TextureSource::heldPixelBytes();
        size_t uploads = renderer->uploads();

        draw();
        EXPECT_FALSE(source.holdsPixels());
        // 16 x 8 pixels of 4 bytes are 512 bytes, and the total has to fall by just that.
        // Comparing with held rather than zero leaves room for other sources that still keep their
        // pixels.
        EXPECT_EQ(rt::TextureSource::heldPixelBytes(), held - 16 * 8 * 4);
        EXPECT_EQ(allPixels(source), decoded);  // read back on demand
        EXPECT_TRUE(source.holdsPixels());
        draw();  // the renderer's copy is still good: no upload, and the pixels read go again
        EXPECT_EQ(renderer->uploads(), uploads + 1);
        EXPECT_FALSE(source.holdsPixels());

        SDL_Event reset{};
        reset.type = c.reset;
        renderer->handleEvent(reset);
        draw();
        EXPECT_EQ(renderer->uploads(), uploads + 2);
        EXPECT_EQ(at(20, 50), 0xFF0000u);
        EXPECT_EQ(at(80, 50), 0x0000FFu);
        EXPECT_FALSE(source.holdsPixels());
        // This read comes after the upload that followed the reset, so it shows that the source
        // can be decoded again more than once with the same result.
        EXPECT_EQ(allPixels(source), decoded);
    }
    std::filesystem::remove(path);
}

// Pixels that exist nowhere else stay: made in memory, or written into after decoding.
TEST_F(Headless, PixelsThatCannotBeMadeAgainStayInMemory) {
    // Shows one texture alone, draws a frame and hands the texture back. The draw matters, since
    // pixels are let go after an upload, not after decoding.
    auto drawn = [&](const std::shared_ptr<rt::Texture>& tex) {
        stage->removeChildren();
        stage->addChild(std::make_shared<rt::Image>(tex));
        draw();
        return tex;
    };
    EXPECT_TRUE(drawn(rt::Texture::fromColor(10, 10, 0x00FF00))->source()->holdsPixels());

    auto written = rt::Texture::fromBytes(twoColourPng());
    SDL_Surface* s = written->source()->surface();
    // Paints the decoded surface green directly. touch() follows the write and comes before the
    // draw, so the source knows that its pixels no longer match the PNG bytes.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    written->source()->touch();
    drawn(written);
    EXPECT_TRUE(written->source()->holdsPixels());
    // The image is drawn at its own 16 x 8 size, so (12, 4) lies in the half that is blue in the
    // PNG. Green can only come from the written pixels.
    EXPECT_EQ(at(12, 4), 0x00FF00u);
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    renderer->handleEvent(reset);
    draw();
    EXPECT_EQ(at(12, 4), 0x00FF00u);  // the written pixels, not the file's
}

// A file replaced by another picture after its pixels went cannot give them back: the texture draws
// nothing rather than a wrong picture, and the program goes on.
TEST_F(Headless, APictureFileChangedSinceItWasReadDrawsNothingAfterALostContext) {
    // Created before the first load so that it hears each trace of the test, including the one
    // counted at the end.
    rt::TraceCapture traces;
    std::string path = pngFile("rt_changed_", 16, 8);
    auto tex = rt::Texture::fromFile(path);
    ASSERT_NE(tex, nullptr);
    auto image = stage->addChild(std::make_shared<rt::Image>(tex));
    image->setWidth(100);
    image->setHeight(100);
    draw();
    EXPECT_EQ(at(20, 50), 0xFF0000u);
    std::filesystem::remove(path);
    // The same name and process give the same path, now with a picture 8 pixels wide instead of
    // 16. The texture still has the old path and size, so what it reads back no longer fits.
    pngFile("rt_changed_", 8, 8);
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    renderer->handleEvent(reset);
    draw();
    EXPECT_EQ(at(20, 50), 0x000000u);
    EXPECT_EQ(renderer->drawCalls(), 0);
    // A further frame with the texture still on the stage. If the failure were not remembered,
    // this draw would try again and the trace count would be 2.
    draw();
    EXPECT_EQ(traces.count("could not be made again"), 1u);  // tried once, not every frame
    std::filesystem::remove(path);
}

TEST_F(Headless, NineSliceKeepsCornersAndTiledImageRepeats) {
    // 12 x 12: a 4-pixel red frame around a green centre.
    std::vector<std::uint8_t> px(12 * 12 * 4);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            bool edge = x < 4 || y < 4 || x >= 8 || y >= 8;
            // Four bytes per pixel in the order red, green, blue, alpha, row after row: pixel (1,
            // 2) starts at (2 * 12 + 1) * 4 = 100.
            std::uint8_t* p = &px[(y * 12 + x) * 4];
            p[0] = edge ? 255 : 0;
            p[1] = edge ? 0 : 255;
            p[2] = 0;
            p[3] = 255;
        }
    }
    auto tex = rt::Texture::fromRgba(12, 12, px);
    // The rectangle is the part that stretches, here x and y 4 to 7. That leaves a border of 4
    // pixels on each side, the same as the red frame.
    auto nine = stage->addChild(std::make_shared<rt::NineSliceImage>(tex, rt::Rectangle(4, 4, 4, 4)));
    // At 60 x 30 the right border covers x 56 to 59 and the centre x 4 to 55. Plain scaling would
    // make the left border 20 pixels wide and turn (5, 15) red.
    nine->setWidth(60);
    nine->setHeight(30);
    EXPECT_DOUBLE_EQ(nine->scaleX(), 1);  // sized, not scaled
    draw();
    EXPECT_EQ(at(2, 2), 0xFF0000u);
    EXPECT_EQ(at(3, 15), 0xFF0000u);  // the left edge stays 4 wide
    EXPECT_EQ(at(5, 15), 0x00FF00u);
    EXPECT_EQ(at(30, 15), 0x00FF00u);  // stretched centre
    EXPECT_EQ(at(57, 15), 0xFF0000u);

    stage->removeChildren();
    // A width of 30 holds copies at x 0, 12 and 24, the last one cut to 6 pixels, hence three
    // quads. x 18 shows column 6 of the tile, which is green, and x 27 shows column 3, which is
    // frame.
    auto tile = stage->addChild(std::make_shared<rt::TiledImage>(tex, 30, 12));
    draw();
    EXPECT_EQ(at(6, 6), 0x00FF00u);
    EXPECT_EQ(at(18, 6), 0x00FF00u);  // the second copy
    EXPECT_EQ(at(27, 6), 0xFF0000u);  // third copy, cut after 6 pixels
    EXPECT_EQ(at(32, 6), 0x000000u);
    EXPECT_EQ(renderer->quadsDrawn(), 3u);
    (void)tile;
}

// The child covers the whole stage, so whatever is missing was cut by the parent's clip rectangle.
// It leaves x and y from 10 to 39 visible.
TEST_F(Headless, ClipRectCutsDrawing) {
    auto box = stage->addChild(std::make_shared<rt::Sprite>());
    box->addChild(std::make_shared<rt::Quad>(100, 100, 0xFFFF00));
    box->setClipRect(rt::Rectangle(10, 10, 30, 30));
    draw();
    EXPECT_EQ(at(5, 5), 0u);
    EXPECT_EQ(at(20, 20), 0xFFFF00u);
    EXPECT_EQ(at(45, 45), 0u);
}

// Each texel of a region, at 1:1 and enlarged, mirrored too: no row or column is lost or doubled at
// 1:1, and each is drawn as often as the scale says when enlarged. Text lives on it: a glyph that
// loses its last row loses its baseline.
TEST_F(Headless, ARegionShowsEveryTexelOnceAtItsOwnSize) {
    constexpr int kSide = 64;
    std::vector<std::uint8_t> rgba(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            std::uint8_t* p = &rgba[(y * kSide + x) * 4];
            p[0] = static_cast<std::uint8_t>(y * 4);
            p[1] = static_cast<std::uint8_t>(x * 4);
            p[2] = 0;
            p[3] = 255;
        }
    }
    auto sheet = rt::Texture::fromRgba(kSide, kSide, rgba);
    struct Case {
        double scale;
        bool mirrored;
    };
    for (const Case c : {Case{1, false}, Case{2, false}, Case{1, true}}) {
        stage->removeChildren();
        const rt::Rectangle region(4, 6, 9, 11);
        auto image = stage->addChild(std::make_shared<rt::Image>(rt::Texture::fromTexture(sheet, region)));
        image->setScale(c.scale);
        if (c.mirrored) image->setScaleX(-c.scale);
        image->setPosition(c.mirrored ? 3 + region.width * c.scale : 3, 3);
        draw();
        const int n = static_cast<int>(c.scale);
        std::vector<int> rows, cols, wantRows, wantCols;
        for (int y = 0; y < static_cast<int>(region.height) * n; ++y) {
            rows.push_back(static_cast<int>(at(5, 3 + y) >> 16) / 4);
            wantRows.push_back(static_cast<int>(region.y) + y / n);
        }
        for (int x = 0; x < static_cast<int>(region.width) * n; ++x) {
            cols.push_back(static_cast<int>((at(3 + x, 5) >> 8) & 0xFF) / 4);
            const int texel = x / n;
            wantCols.push_back(static_cast<int>(region.x) +
                               (c.mirrored ? static_cast<int>(region.width) - 1 - texel : texel));
        }
        EXPECT_EQ(rows, wantRows) << "scale " << c.scale << (c.mirrored ? " mirrored" : "");
        EXPECT_EQ(cols, wantCols) << "scale " << c.scale << (c.mirrored ? " mirrored" : "");
    }
}

TEST_F(Headless, TrueTypeTextDrawsInsideItsBox) {
    auto& fonts = rt::FontRegistry::instance();
    fonts.registerFace("TestSans", kFontPath);
    // The field below asks for "Verdana", so its text also depends on the alias leading to the
    // registered face.
    fonts.registerAlias("Verdana", "TestSans");
    stage->setColor(0xFFFFFF);
    auto field = stage->addChild(std::make_shared<rt::TextField>(100, 40, "HHHH", "Verdana", 24, 0x000000));
    field->setPosition(0, 30);
    rt::Rectangle tb = field->textBounds();
    EXPECT_GT(tb.width, 30);
    EXPECT_LT(tb.width, 100);
    EXPECT_NEAR(tb.center().x, 50, 1);  // centred
    draw();
    int dark = 0, outside = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            // Black text on white has grey smoothed edges. Only pixels with red below 100 count as
            // ink, so faint edges fall on neither side.
            bool isDark = (at(x, y) >> 16) < 100;
            if (!isDark) continue;
            // The field starts at y 30 and is 40 high, so its rows are 30 to 69. It is as wide as
            // the stage, which is why x needs no check.
            if (y >= 30 && y < 70)
                ++dark;
            else
                ++outside;
        }
    }
    EXPECT_GT(dark, 50);
    EXPECT_EQ(outside, 0);

    // An unknown face falls back; autoScale shrinks a long text into the box.
    fonts.setFallbackFace(kFontPath);
    rt::TextField longText(100, 20, "a line of text that is long", "NoSuchFace", 20);
    // Wrapping would break the text into lines that fit. Without it the text stays on one line
    // wider than 100, which gives autoScale something to shrink.
    longText.setWordWrap(false);
    EXPECT_GT(longText.textBounds().width, 100);
    longText.setAutoScale(true);
    EXPECT_LE(longText.textBounds().width, 100 + 0.5);
    // A lower limit as well, so text shrunk to almost nothing does not pass.
    EXPECT_GT(longText.textBounds().width, 50);
    rt::TextField grows(10, 10, "grow", "NoSuchFace", 20);
    // With both directions free, the 10 x 10 box given above is only a start and grows to the size
    // of the text.
    grows.setAutoSize(rt::AutoSize::Both);
    EXPECT_GT(grows.width(), 30);
    EXPECT_GT(grows.height(), 15);
}

TEST_F(Headless, ScreenshotWritesALoadablePng) {
    // Covers the upper half only, so the saved picture has a coloured sample at y 10 and a black
    // one at y 90. A picture turned upside down would fail.
    stage->addChild(std::make_shared<rt::Quad>(100, 50, 0x123456));
    std::string path = (std::filesystem::temp_directory_path() / "rt_shot_test.png").string();
    std::string error;
    ASSERT_TRUE(renderer->screenshotStage(*stage, viewport, path, &error)) << error;
    EXPECT_EQ(at(10, 10), 0x123456u);  // the frame is left as it was drawn
    auto shot = rt::Texture::fromFile(path);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->nativeWidth(), 100);
    EXPECT_EQ(shot->source()->pixel(10, 10) & 0xFFFFFF, 0x123456u);
    EXPECT_EQ(shot->source()->pixel(10, 90) & 0xFFFFFF, 0u);
    std::filesystem::remove(path);
    // The directory does not exist, so nothing can be saved. The call has to report this by
    // returning false and filling error.
    EXPECT_FALSE(renderer->screenshotStage(*stage, viewport, "/nonexistent-dir/x.png", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace

namespace {

// Needs no renderer, as textBounds() comes from the layout alone. The same value serves as width
// and height, so both directions are broken at once.
TEST(TextFieldBox, UnboundedOrBrokenBoxesDoNotBreakLayout) {
    rt::FontRegistry::instance().setFallbackFace(kFontPath);
    for (double w :
         {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), -5.0}) {
        rt::TextField field(w, w, "some text", "AnyFace", 16);
        rt::Rectangle b = field.textBounds();
        EXPECT_TRUE(std::isfinite(b.x) && std::isfinite(b.width)) << w;
        // False for NaN as well as for -5, so only the infinite box goes on to these checks. It
        // has no middle to centre on, so the text is expected to start at x 0.
        if (w > 0) {
            EXPECT_GT(b.width, 20) << w;
            EXPECT_DOUBLE_EQ(b.x, 0);
        }
    }
}

}  // namespace

// The software renderer cannot take textured triangles of a full phone screen in one piece; a
// full-screen picture drawn for the design size must come out whole at 720 x 1280, corners, centre
// and the edge between its halves where it belongs (within the renderer's sampling of a texel).
TEST(HeadlessLargeScreen, FullScreenPictureDrawsWhole) {
    std::string error;
    auto renderer = rt::Renderer::createOffscreen(720, 1280, &error);
    ASSERT_NE(renderer, nullptr) << error;
    // The design size 480 x 800 fills 720 x 1280, with a scale of 1.5 across and 1.6 down. The
    // colour edge at 240 lands at 360, and the samples at 357 and 363 stay 3 pixels clear of it on
    // both sides.
    auto stage = std::make_shared<rt::Stage>(480, 800, 0x000000);
    auto png = twoColourPng(480, 800);
    ASSERT_FALSE(png.empty());
    auto tex = rt::Texture::fromBytes(png, 1, false, &error);
    ASSERT_NE(tex, nullptr) << error;
    stage->addChild(std::make_shared<rt::Image>(tex));
    renderer->renderStage(*stage, rt::Viewport{0, 0, 720, 1280});
    auto at = [&](int x, int y) { return rgb(renderer->pixelAt(x, y)); };
    // Rows from the top to the bottom edge, so a piece missing at any of these heights shows up.
    // The row is printed with a failure.
    for (int y : {1, 300, 640, 1000, 1278}) {
        EXPECT_EQ(at(1, y), 0xFF0000u) << y;
        EXPECT_EQ(at(357, y), 0xFF0000u) << y;
        EXPECT_EQ(at(363, y), 0x0000FFu) << y;
        EXPECT_EQ(at(718, y), 0x0000FFu) << y;
    }
}

// Quads textured from a very wide picture need smaller pieces: the software rasteriser's product of
// a texel coordinate and the piece's area grows with the picture's width.
TEST(HeadlessLargeScreen, AVeryWidePictureDrawsWholeToo) {
    std::string error;
    auto renderer = rt::Renderer::createOffscreen(1080, 1920, &error);
    ASSERT_NE(renderer, nullptr) << error;
    auto stage = std::make_shared<rt::Stage>(1080, 1920, 0x000000);
    auto tex = rt::Texture::fromBytes(twoColourPng(8192, 64), 1, false, &error);
    ASSERT_NE(tex, nullptr) << error;
    auto image = stage->addChild(std::make_shared<rt::Image>(tex));
    image->setWidth(1080);
    image->setHeight(1920);
    renderer->renderStage(*stage, rt::Viewport{0, 0, 1080, 1920});
    auto at = [&](int x, int y) { return rgb(renderer->pixelAt(x, y)); };
    for (int y : {1, 700, 1300, 1918}) {
        EXPECT_EQ(at(1, y), 0xFF0000u) << y;
        EXPECT_EQ(at(535, y), 0xFF0000u) << y;
        EXPECT_EQ(at(545, y), 0x0000FFu) << y;
        EXPECT_EQ(at(1078, y), 0x0000FFu) << y;
    }
}

// A window on SDL's dummy display: what a machine without a screen of that size, or without GPU
// drivers, gets -- the software rasteriser, drawing into a window.
struct WindowOnADisplay : ::testing::Test {
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_Rect r;
        ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &r), 0) << SDL_GetError();
        usable = r;
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    SDL_Rect usable{};
};

// A screen taller than the display opens scaled down to fit it, centred; the picture is still drawn
// at the screen's size, and a full-screen picture comes out whole: the window's software rasteriser
// draws triangles this big in pieces as the offscreen one does, or it reads texels outside the
// texture (noise, or a crash where the read reaches unmapped memory).
TEST_F(WindowOnADisplay, AScreenTooBigIsShownScaledDownAndDrawnWhole) {
    ASSERT_LT(usable.h, 1920);
    std::string error;
    auto renderer = rt::Renderer::createWindow("test", 1080, 1920, false, &error);
    ASSERT_NE(renderer, nullptr) << error;
    EXPECT_TRUE(renderer->isSoftware());
    const double scale = std::min(usable.w / 1080.0, usable.h / 1920.0);
    int w = 0, h = 0, x = 0, y = 0;
    SDL_GetWindowSize(renderer->window(), &w, &h);
    SDL_GetWindowPosition(renderer->window(), &x, &y);
    EXPECT_EQ(w, static_cast<int>(std::floor(1080 * scale)));
    EXPECT_EQ(h, static_cast<int>(std::floor(1920 * scale)));
    EXPECT_EQ(x, usable.x + (usable.w - w) / 2);
    EXPECT_EQ(y, usable.y + (usable.h - h) / 2);
    EXPECT_EQ(renderer->outputWidth(), 1080);
    EXPECT_EQ(renderer->outputHeight(), 1920);

    auto stage = std::make_shared<rt::Stage>(480, 800, 0x000000);
    auto tex = rt::Texture::fromBytes(twoColourPng(480, 800), 1, false, &error);
    ASSERT_NE(tex, nullptr) << error;
    stage->addChild(std::make_shared<rt::Image>(tex));
    const std::string shot =
        (std::filesystem::temp_directory_path() / ("rt_window_" + std::to_string(::getpid()) + ".png"))
            .string();
    ASSERT_TRUE(renderer->screenshotStage(*stage, rt::Viewport{0, 0, 1080, 1920}, shot, &error)) << error;
    auto png = rt::Texture::fromFile(shot);
    std::filesystem::remove(shot);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->nativeWidth(), 1080);
    EXPECT_EQ(png->nativeHeight(), 1920);
    for (int py : {1, 500, 960, 1500, 1918}) {
        EXPECT_EQ(rgb(png->source()->pixel(1, py)), 0xFF0000u) << py;
        EXPECT_EQ(rgb(png->source()->pixel(536, py)), 0xFF0000u) << py;
        EXPECT_EQ(rgb(png->source()->pixel(544, py)), 0x0000FFu) << py;
        EXPECT_EQ(rgb(png->source()->pixel(1078, py)), 0x0000FFu) << py;
    }

    // A point of the window is the picture's point under it, also once the window is given another
    // shape: the picture keeps its aspect, centred between black bars.
    rt::Point centre = renderer->windowToPicture(w / 2.0, h / 2.0);
    EXPECT_NEAR(centre.x, 540, 3);
    EXPECT_NEAR(centre.y, 960, 3);
    SDL_SetWindowSize(renderer->window(), 600, 600);
    const rt::Rectangle shown = renderer->shownRect();
    EXPECT_DOUBLE_EQ(shown.height, 600);
    EXPECT_NEAR(shown.width, 337.5, 0.5);
    EXPECT_NEAR(shown.x, (600 - shown.width) / 2, 0.5);
    rt::Point corner = renderer->windowToPicture(shown.x + shown.width, 600);
    EXPECT_NEAR(corner.x, 1080, 1e-6);
    EXPECT_NEAR(corner.y, 1920, 1e-6);
    renderer->renderStage(*stage, rt::Viewport{0, 0, 1080, 1920});
}
