/*
 * These tests check how a folder becomes queue entries and in which order the entries are loaded.
 * Files are written to the temporary directory, enqueue walks them, and the results are read from
 * the captured trace and the queue count. Loading takes entries from the back of the queue, which
 * decides which of two equal names survives. The last test follows a picture, its atlas document
 * and a sound through to the registries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AssetTestSupport.h"

namespace {

using assettest::AssetFixture;

class AssetQueue : public AssetFixture {
protected:
    // A folder with every kind of entry the queue meets.
    void writeMixedFolder() {
        write("sheet/a.png", assettest::pngBytes(4, 4));
        // The document shares its base name with the picture, so the log shows 'a' twice, once for
        // each file.
        write("sheet/a.xml", assettest::atlasXml("a.png", {{"a_region", 0, 0, 2, 2}}));
        write("sheet/b.mp3", assettest::wavBytes());
        write("sheet/notes.txt", std::string("not an asset"));
        write("sheet/README", std::string("no extension"));
        write("sheet/.hidden/x.png", assettest::pngBytes(2, 2));
        write("sheet/.dot.png", assettest::pngBytes(2, 2));
        write("sheet/sub/C.PNG", assettest::pngBytes(2, 2));
    }
};

TEST_F(AssetQueue, FolderExpandsDepthFirstInListingOrderSkippingHiddenAndUnsupported) {
    writeMixedFolder();
    assets.enqueue({rt::PackageFile("sheet"), rt::PackageFile("missing")});

    // README comes before a.png because the listing puts upper case first. C.PNG is accepted, so
    // the extension test ignores case. The missing folder is logged without an exception and
    // without undoing what was queued before it.
    EXPECT_EQ(logLines(), (std::vector<std::string>{
                              "Ignoring unsupported file 'README'",
                              "Enqueuing 'a'",
                              "Enqueuing 'a'",
                              "Enqueuing 'b'",
                              "Ignoring unsupported file 'notes.txt'",
                              "Enqueuing 'C'",
                              "File or directory not found: 'app:/missing'",
                          }));
    // The four are a.png, a.xml, b.mp3 and sub/C.PNG.
    EXPECT_EQ(assets.numQueuedAssets(), 4u);
    // Every entry handed over or listed is traced, hidden ones too, but nothing below a hidden folder.
    const std::string dashes(32, '-');
    std::vector<std::string> urls;
    for (const auto& line : traces.lines()) {
        // The 3 skips the letters "URl" after the dashes, leaving the bare address.
        if (line.rfind(dashes + "URl", 0) == 0) urls.push_back(line.substr(dashes.size() + 3));
    }
    EXPECT_EQ(urls, (std::vector<std::string>{"app:/sheet", "app:/sheet/.dot.png", "app:/sheet/.hidden",
                                              "app:/sheet/README", "app:/sheet/a.png", "app:/sheet/a.xml",
                                              "app:/sheet/b.mp3", "app:/sheet/notes.txt", "app:/sheet/sub",
                                              "app:/sheet/sub/C.PNG", "app:/missing"}));
}

TEST_F(AssetQueue, QuietWhenNotVerboseExceptForTheQueueTrace) {
    writeMixedFolder();
    assets.setVerbose(false);
    assets.enqueue(rt::PackageFile("sheet"));
    EXPECT_TRUE(logLines().empty());
    // These are the eleven addresses of the test above without the missing folder, which is not
    // handed over here.
    EXPECT_EQ(traces.count("--------------------------------URl"), 10u);
    EXPECT_EQ(assets.numQueuedAssets(), 4u);
}

TEST_F(AssetQueue, LastQueuedIsLoadedFirst) {
    write("one/first.png", assettest::pngBytes(2, 2));
    write("two/second.png", assettest::pngBytes(2, 2));
    write("three/third.png", assettest::pngBytes(2, 2));
    assets.enqueue({rt::PackageFile("one"), rt::PackageFile("two"), rt::PackageFile("three")});
    // Drops the lines written while queuing, so that only the load's own lines are compared.
    traces.clear();
    loadAll(assets);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Texture added 'third'", "Texture added 'second'",
                                                    "Texture added 'first'"}));
}

TEST_F(AssetQueue, SameBaseNameInTwoFoldersKeepsTheOneLoadedFirst) {
    write("red/tile.png", assettest::pngBytes(2, 2, 0xFF0000));
    write("blue/tile.png", assettest::pngBytes(2, 2, 0x0000FF));
    assets.enqueue({rt::PackageFile("red"), rt::PackageFile("blue")});
    auto reported = loadAll(assets);

    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), 1.0);
    auto lines = logLines();
    // The second tile is turned away with a trace line and does not fail the load, which is why
    // the last report is still 1.0.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Texture is already there -- "), 1);
    auto tile = assets.getTexture("tile");
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->source()->pixel(0, 0), 0xFF0000FFu);  // blue was queued later, so loaded first
}

TEST_F(AssetQueue, FolderOfPictureAtlasAndSoundGivesTheAtlasAndTheSound) {
    write("sheet/a.png", assettest::pngBytes(8, 4));
    write("sheet/a.xml", assettest::atlasXml("a.png", {{"left", 0, 0, 4, 4}, {"right", 4, 0, 4, 4}}));
    write("sheet/b.mp3", assettest::wavBytes());
    assets.enqueue(rt::PackageFile("sheet"));
    auto reported = loadAll(assets);

    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), 1.0);
    ASSERT_TRUE(assets.getTextureAtlas("a"));
    // Once the atlas is built, its page is no longer registered as a picture of its own, and is
    // reached through the atlas instead.
    EXPECT_FALSE(assets.isTextureLoaded("a"));
    // Both lookups must give the same texture object, not two equal ones.
    EXPECT_EQ(assets.getTexture("right"), assets.getTextureAtlas("a")->getTexture("right"));
    ASSERT_TRUE(assets.getSound("b"));
    // Loading a sound also registers it with the sound manager that the fixture set, under the
    // same name.
    EXPECT_TRUE(sounds.hasSound("b"));
}

}  // namespace
