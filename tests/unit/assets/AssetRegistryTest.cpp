/*
 * Checks how the asset manager files loaded pictures, atlases, fonts and sounds under names, and
 * what becomes of those entries on removal, disposal, purge and re-initialisation. The fixture
 * writes a small theme folder and an audio folder into a temporary application directory;
 * loadSheetAndSounds then queues both and runs the loop until loading ends. The clean-up tests
 * take texture handles before the call they check, because afterwards the manager no longer finds
 * them by name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AssetTestSupport.h"
#include "display/BitmapFont.h"
#include "display/FontRegistry.h"
#include "display/Image.h"
#include "display/TextureAtlas.h"
#include "support/AtfBytes.h"

namespace {

using assettest::AssetFixture;

const std::string kSheet = "assets/themes/defaultTheme/login/480_800";
const std::string kAudio = "assets/audio/login";
const std::string kFace = "AssetRegistryTestFace";

class AssetRegistry : public AssetFixture {
protected:
    // The base constructor has already made the temporary directory the application directory, so
    // these files are in place before a test body queues them.
    AssetRegistry() {
        write(kSheet + "/sprite_login.png", assettest::pngBytes(64, 32));
        // The regions must stay inside the 64 x 32 sheet: card_bg ends at 52 x 30, and font_glyphs
        // ends on the bottom edge, 16 + 16 = 32.
        write(kSheet + "/sprite_login.xml",
              assettest::atlasXml("sprite_login.png", {{"clubdancer1", 0, 0, 8, 8},
                                                       {"clubdancer10", 8, 0, 8, 8},
                                                       {"clubdancer2", 16, 0, 8, 8},
                                                       {"clubdancerB", 24, 0, 8, 8},
                                                       {"card_bg", 32, 0, 20, 30},
                                                       {"font_glyphs", 0, 16, 16, 16}}));
        // A stand-alone picture whose name falls among the atlas regions, so that the listing test
        // has to merge both sources.
        write(kSheet + "/clubdancera.png", assettest::pngBytes(8, 8));
        write(kSheet + "/chip pack.png", assettest::pngBytes(6, 4));
        // The font's page is a region of the atlas loaded in the same load.
        write(kSheet + "/digits.fnt", assettest::fontXml(kFace, "font_glyphs.png"));
        // A compressed GPU texture of 8 x 4 pixels: a half-transparent red block beside a blue one.
        auto blocks = testutil::dxt5Block(224, 0, {4}, 0xF800, 0x001F, {});
        // In RGB565, 0x001F is full blue. Both alpha end points are 255, so the block is opaque
        // whichever index a pixel uses.
        const auto blue = testutil::dxt5Block(255, 255, {}, 0x001F, 0xF800, {});
        // A DXT5 block covers 4 x 4 pixels, so red followed by blue makes the 8 x 4 picture, with
        // blue at x = 4 to 7.
        blocks.insert(blocks.end(), blue.begin(), blue.end());
        write(kSheet + "/glow.atf",
              testutil::atfFile({5, 3, 2, false, true, 3, {testutil::dxtLevel(blocks)}}));
        // The two sounds differ in length so that their sizes tell them apart: 60 ms is 1323
        // frames or 2690 bytes, 40 ms is 882 frames or 1808 bytes.
        write(kAudio + "/bg_score.mp3", assettest::wavBytes(60));
        write(kAudio + "/train_horn1.mp3", assettest::wavBytes(40));
    }
    // The font registry is a singleton that outlives the fixture, so the face has to be taken out
    // here or it would still be registered in the next test.
    ~AssetRegistry() override { rt::FontRegistry::instance().unregisterBitmapFont(kFace, false); }

    void loadSheetAndSounds() {
        assets.enqueue({rt::PackageFile(kAudio), rt::PackageFile(kSheet)});
        reported = loadAll(assets);
    }

    // Progress values of the latest load, in the order they were reported.
    std::vector<double> reported;
};

TEST_F(AssetRegistry, AtlasesFontsPicturesAndSoundsAreFoundByName) {
    assets.init(2, true);
    // init leaves the manager quiet, as the last test expects, so tracing is switched on again;
    // without it the log lines checked at the end would be absent.
    assets.setVerbose(true);
    loadSheetAndSounds();
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), 1.0);
    EXPECT_TRUE(assets.lastLoadError().empty()) << assets.lastLoadError();

    auto atlas = assets.getTextureAtlas("sprite_login");
    ASSERT_TRUE(atlas);
    // The sheet is reachable through its atlas and not as a texture of its own, although the log
    // below shows that it was added as one on the way.
    EXPECT_FALSE(assets.isTextureLoaded("sprite_login"));
    EXPECT_EQ(assets.getTexture("card_bg"), atlas->getTexture("card_bg"));
    // Textures carry the manager's scale factor: 20 x 30 pixels are 10 x 15 points at 2.
    EXPECT_DOUBLE_EQ(assets.getTexture("card_bg")->width(), 10);
    EXPECT_DOUBLE_EQ(assets.getTexture("card_bg")->height(), 15);
    EXPECT_TRUE(atlas->texture()->mipMaps());
    ASSERT_TRUE(assets.getTexture("chip pack"));
    EXPECT_DOUBLE_EQ(assets.getTexture("chip pack")->width(), 3);
    EXPECT_EQ(assets.getTexture("nothing"), nullptr);
    EXPECT_EQ(assets.getImage("card_bg")->texture(), assets.getTexture("card_bg"));
    // The compressed texture, decoded, with the manager's scale factor and mip-map flag.
    auto glow = assets.getTexture("glow");
    ASSERT_TRUE(glow);
    EXPECT_TRUE(assets.isTextureLoaded("glow"));
    EXPECT_DOUBLE_EQ(glow->width(), 4);
    EXPECT_DOUBLE_EQ(glow->height(), 2);
    EXPECT_TRUE(glow->mipMaps());
    // Pixels are read from the source at full size, alpha first. With end points 224 and 0, alpha
    // index 4 gives (4 * 224 + 3 * 0) / 7 = 128, which is 0x80.
    EXPECT_EQ(glow->source()->pixel(0, 0), 0x80FF0000u);
    EXPECT_EQ(glow->source()->pixel(7, 3), 0xFF0000FFu);

    auto font = rt::FontRegistry::instance().getBitmapFont(kFace);
    ASSERT_TRUE(font);
    EXPECT_EQ(assets.bitmapFont(), font);
    // The font document asks for font_glyphs.png, but no such picture is written; the page can
    // only come from the atlas region of that name without its extension.
    EXPECT_EQ(font->texture(), assets.getTexture("font_glyphs"));

    EXPECT_EQ(assets.getSoundNames(), (std::vector<std::string>{"bg_score", "train_horn1"}));
    ASSERT_TRUE(assets.getSound("bg_score"));
    EXPECT_EQ(assets.getSound("bg_score")->bytes().size(), assettest::wavBytes(60).size());
    EXPECT_TRUE(sounds.hasSound("bg_score"));
    EXPECT_TRUE(sounds.hasSound("train_horn1"));

    auto lines = logLines();
    for (const char* expected :
         {"Texture added 'sprite_login'", "Adding texture atlas 'sprite_login'", "Texture added 'glow'",
          "Adding sound 'bg_score'", "Texture added 'chip pack'"}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
    }
}

// Names are compared character by character, so clubdancer10 comes before clubdancer2. Ignoring
// case puts clubdancera before clubdancerB, where plain byte order would put the capital first.
TEST_F(AssetRegistry, FrameNamesComeInTextOrderIgnoringCaseAcrossPicturesAndAtlases) {
    loadSheetAndSounds();
    const std::vector<std::string> expected{"clubdancer1", "clubdancer10", "clubdancer2", "clubdancera",
                                            "clubdancerB"};
    EXPECT_EQ(assets.getTextureNames("clubdancer"), expected);
    auto frames = assets.getTextures("clubdancer");
    ASSERT_EQ(frames.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(frames[i], assets.getTexture(expected[i])) << expected[i];

    std::vector<std::string> names{"zebra", "Apple"};
    // This overload adds to the caller's list and sorts the whole of it, earlier entries included.
    // The prefix clubdancer1 also matches clubdancer10.
    assets.getTextureNames("clubdancer1", names);
    EXPECT_EQ(names, (std::vector<std::string>{"Apple", "clubdancer1", "clubdancer10", "zebra"}));
}

TEST_F(AssetRegistry, DisposeLeavesNothingDisposedReachable) {
    loadSheetAndSounds();
    auto region = assets.getTexture("card_bg");
    auto picture = assets.getTexture("chip pack");
    ASSERT_TRUE(region && picture);

    assets.dispose();

    EXPECT_TRUE(region->isDisposed());
    EXPECT_TRUE(picture->isDisposed());
    EXPECT_EQ(assets.getTexture("card_bg"), nullptr);
    EXPECT_EQ(assets.getTexture("chip pack"), nullptr);
    EXPECT_EQ(assets.getTextureAtlas("sprite_login"), nullptr);
    EXPECT_TRUE(assets.getTextureNames().empty());
    // dispose covers textures and atlases only; sounds stay registered, unlike after purge.
    EXPECT_TRUE(assets.getSound("bg_score"));
}

TEST_F(AssetRegistry, RemovalDisposesOnlyWhenAsked) {
    loadSheetAndSounds();
    auto kept = assets.getTexture("chip pack");
    auto disposed = assets.getTexture("clubdancera");
    assets.removeTexture("chip pack", false);
    // Without a second argument the texture is disposed as well as removed.
    assets.removeTexture("clubdancera");
    EXPECT_FALSE(kept->isDisposed());
    EXPECT_TRUE(disposed->isDisposed());
    EXPECT_FALSE(assets.isTextureLoaded("chip pack"));

    auto atlas = assets.getTextureAtlas("sprite_login");
    assets.removeTextureAtlas("sprite_login");
    EXPECT_TRUE(atlas->texture()->isDisposed());
    // The atlas's regions go with it, so their names are no longer found.
    EXPECT_EQ(assets.getTexture("card_bg"), nullptr);

    assets.removeSound("bg_score");
    EXPECT_EQ(assets.getSound("bg_score"), nullptr);
}

TEST_F(AssetRegistry, PurgeEmptiesQueueAndRegistries) {
    loadSheetAndSounds();
    auto region = assets.getTexture("card_bg");
    // Queued but not loaded: the count of exactly 2 is the two audio files, which also shows that
    // the earlier load left the queue empty.
    assets.enqueue(rt::PackageFile(kAudio));
    ASSERT_EQ(assets.numQueuedAssets(), 2u);

    assets.purge();

    EXPECT_TRUE(region->isDisposed());
    EXPECT_EQ(assets.numQueuedAssets(), 0u);
    EXPECT_TRUE(assets.getTextureNames().empty());
    EXPECT_TRUE(assets.getSoundNames().empty());
}

TEST_F(AssetRegistry, InitTakesTheEngineScaleWhenGivenNoneAndDropsWithoutDisposing) {
    loadSheetAndSounds();
    auto region = assets.getTexture("card_bg");
    // The display root is 480 x 800, so a viewport of 960 x 1600 gives the scale of 2 that init()
    // has to pick up.
    root.setViewport(rt::Viewport(rt::Rectangle(0, 0, 960, 1600)));

    assets.init();

    EXPECT_DOUBLE_EQ(assets.scaleFactor(), 2);
    EXPECT_FALSE(assets.useMipMaps());
    EXPECT_FALSE(assets.verbose());
    // init only lets go of its entries, so a texture still held elsewhere remains usable.
    EXPECT_FALSE(region->isDisposed());
    EXPECT_EQ(assets.getTexture("card_bg"), nullptr);
    EXPECT_EQ(assets.getSound("bg_score"), nullptr);
}

}  // namespace
