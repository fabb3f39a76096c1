/*
 * Feeds the asset manager files that are missing, damaged, unknown or duplicated, and checks which
 * of them spoil one item and which stop the whole load. Each test writes files into the fixture's
 * folder, queues the folder, runs loadAll() and reads the progress values it returns: a final 1.0
 * means the load came to its end, and a stopped load does not report 1.0. The cause of a stop is
 * then read from lastLoadError(), and the file from lastLoadErrorFile(). Items are taken from the
 * end of the queue, so the file names and the order of queuing decide what is already loaded when
 * a stop comes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "AssetTestSupport.h"
#include "audio/SdlSoundManager.h"
#include "support/AtfBytes.h"

namespace {

using assettest::AssetFixture;
using assettest::Bytes;

Bytes text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

struct ErrorCase {
    std::string label;
    // Files of the case's folder besides "zz_good.png", which every case holds and which is loaded first.
    std::vector<std::pair<std::string, Bytes>> files;
    // True if the file ends the whole load, false if the load goes on to 1.0 without it. This
    // picks the branch of checks below and what message is compared with.
    bool stops;
    // A fragment of the trace (non-stopping cases) or of the stop reason (stopping ones).
    std::string message;
    // Deleted between queuing and loading.
    std::string removeBeforeLoad;
    // The file a stopping case stops at.
    std::string stopsAt;
};

std::vector<ErrorCase> errorCases() {
    // A valid picture, used where the picture itself must not be the reason for the error: it is
    // deleted before the load in one case and serves as the page of the font with two pages in
    // another. Cases that leave out the last field have an empty stopsAt, which is not read for
    // them as they do not stop.
    const Bytes png = assettest::pngBytes(4, 4);
    return {
        {"file gone before the load",
         {{"gone.png", png}},
         false,
         "IO error: File not found: app:/",
         "gone.png"},
        {"picture that does not decode",
         {{"broken.png", text("not a picture")}},
         false,
         "IO error: cannot decode the picture 'app:/",
         ""},
        {"sound that does not decode",
         {{"silence.mp3", {}}},
         false,
         "IO error: cannot decode sound \"silence\"",
         ""},
        {"compressed GPU texture cut short",
         {{"packed.atf", text("ATF")}},
         true,
         "Compressed texture not readable: app:/",
         "",
         "packed.atf"},
        {"compressed GPU texture of a format that is not read",
         {{"photo.atf", testutil::atfFile({1, 2, 2, false, true, 3, {{text("jpeg xr")}}})}},
         true,
         "photo.atf: format 1 (RGBA packed with JPEG XR) is not read",
         "",
         "photo.atf"},
        {"layout data file",
         {{"sizes.xml", text("<fontsize><h1>20</h1></fontsize>")}},
         false,
         "font size xml: ",
         ""},
        {"document that is not well-formed",
         {{"bad.xml", text("<TextureAtlas imagePath=")}},
         true,
         "XML document is not well-formed: app:/",
         "",
         "bad.xml"},
        {"document of an unknown root",
         {{"main.xml", text("<mainscreen/>")}},
         true,
         "XML contents not recognized: mainscreen",
         "",
         "main.xml"},
        {"atlas whose picture did not load",
         {{"lost.xml", text(assettest::atlasXml("lost.png", {{"r", 0, 0, 1, 1}}))}},
         true,
         "Texture atlas picture not loaded: 'lost.png'",
         "",
         "lost.xml"},
        {"font with two pages",
         {{"font.png", png}, {"font.fnt", text(assettest::fontXml("TwoPages", "font.png", 2))}},
         true,
         "Bitmap font must have exactly one page",
         "",
         "font.fnt"},
        {"font whose page did not load",
         {{"font.fnt", text(assettest::fontXml("NoPage", "nopage.png"))}},
         true,
         "Bitmap font page not loaded: 'nopage.png'",
         "",
         "font.fnt"},
    };
}

class AssetLoadErrors : public AssetFixture {};

TEST_F(AssetLoadErrors, ItemErrorsGoOnAndLoadErrorsStopLeavingTheManagerReady) {
    // Gives each case a folder of its own, case0, case1 and so on, because the files of earlier
    // cases stay on disk and queuing a folder takes in what it holds.
    int index = 0;
    for (const auto& c : errorCases()) {
        SCOPED_TRACE(c.label);
        const std::string folder = "case" + std::to_string(index++);
        assets.init(1, false);
        assets.setVerbose(true);
        // Traces and stops pile up in the fixture, and the checks below count them, so each case
        // starts with none.
        traces.clear();
        stops.clear();
        // "zz_good.png" sorts after every other file, so it is queued last and loaded first.
        write(folder + "/zz_good.png", assettest::pngBytes(2, 2));
        for (const auto& [name, bytes] : c.files) write(folder + "/" + name, bytes);
        assets.enqueue(rt::PackageFile(folder));
        // The order matters: the file must exist when the folder is queued to get into the queue
        // at all, and be gone when its turn comes.
        if (!c.removeBeforeLoad.empty()) std::filesystem::remove(dir.path() / folder / c.removeBeforeLoad);

        auto reported = loadAll(assets);

        EXPECT_FALSE(assets.isLoading());
        // Loaded before the bad file was reached, so it stays available whether or not the load
        // was stopped afterwards.
        EXPECT_TRUE(assets.isTextureLoaded("zz_good"));
        if (c.stops) {
            EXPECT_EQ(std::count(reported.begin(), reported.end(), 1.0), 0);
            EXPECT_NE(assets.lastLoadError().find(c.message), std::string::npos) << assets.lastLoadError();
            const std::string file = "app:/" + folder + "/" + c.stopsAt;
            EXPECT_EQ(assets.lastLoadErrorFile(), file);
            // One trace line with the cause and the file.
            const auto& lines = traces.lines();
            // rfind with position 0 matches only at the start of the line. The whole line has to
            // hold together, prefix, cause and file, and it has to appear exactly once: a second
            // report of the same stop fails here too.
            EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                    [&](const std::string& line) {
                                        return line.rfind("AssetManager: load stopped: ", 0) == 0 &&
                                               line.find(c.message) != std::string::npos &&
                                               line.find("-- in '" + file + "'") != std::string::npos;
                                    }),
                      1)
                << c.message;
            // The caller hears the stop once, with the same file and cause.
            ASSERT_EQ(stops.size(), 1u);
            EXPECT_EQ(stops[0].file, file);
            EXPECT_EQ(stops[0].cause, assets.lastLoadError());
        } else {
            // Here the bad file costs only itself: progress ends at 1.0, the trace has the
            // message, and neither the error fields nor the stop callback show anything.
            ASSERT_FALSE(reported.empty());
            EXPECT_EQ(reported.back(), 1.0);
            EXPECT_TRUE(assets.lastLoadError().empty()) << assets.lastLoadError();
            EXPECT_TRUE(traces.contains(c.message)) << c.message;
            EXPECT_TRUE(stops.empty());
            EXPECT_TRUE(assets.lastLoadErrorFile().empty());
        }

        // The manager loads again, whatever the last load did.
        write(folder + "_next/next.png", assettest::pngBytes(2, 2));
        assets.enqueue(rt::PackageFile(folder + "_next"));
        auto again = loadAll(assets);
        ASSERT_FALSE(again.empty());
        EXPECT_EQ(again.back(), 1.0);
        EXPECT_TRUE(assets.isTextureLoaded("next"));
    }
}

TEST_F(AssetLoadErrors, StoppedLoadLeavesTheItemsNotYetTakenQueued) {
    write("stop/a_later.png", assettest::pngBytes(2, 2));
    write("stop/m_bad.xml", std::string("<mainscreen/>"));
    write("stop/z_first.png", assettest::pngBytes(2, 2));
    assets.enqueue(rt::PackageFile("stop"));
    // Loaded z_first, then m_bad (kept for the end), then a_later; the document stops the load at the end.
    loadAll(assets);
    EXPECT_TRUE(assets.isTextureLoaded("z_first"));
    EXPECT_TRUE(assets.isTextureLoaded("a_later"));
    // The document is well-formed, so its unknown root comes to light only when documents are
    // handled after the other items. That is why a_later, behind it in the queue, still got
    // loaded.
    EXPECT_EQ(assets.lastLoadError(), "XML contents not recognized: mainscreen");

    write("stop2/b.png", assettest::pngBytes(2, 2));
    write("stop2/bad.xml", std::string("<oops"));
    write("stop2/c.png", assettest::pngBytes(2, 2));
    assets.enqueue(rt::PackageFile("stop2"));
    loadAll(assets);
    // The malformed document stops the load as soon as it is read: b.png was not taken yet.
    EXPECT_TRUE(assets.isTextureLoaded("c"));
    EXPECT_FALSE(assets.isTextureLoaded("b"));
    EXPECT_EQ(assets.numQueuedAssets(), 1u);
    // Nothing is queued in between: this load takes up b.png, the one item the stop left behind. A
    // single item gives the three values 0.0, 0.99 and 1.0.
    auto reported = loadAll(assets);
    EXPECT_EQ(reported, (std::vector<double>{0.0, 0.99, 1.0}));
    EXPECT_TRUE(assets.isTextureLoaded("b"));
}

TEST_F(AssetLoadErrors, DuplicateSoundNameStopsAndKeepsTheFirstSound) {
    // The two sounds differ in length, 50 and 80, so the size of the stored bytes tells which of
    // them was kept.
    write("one/beep.mp3", assettest::wavBytes(50));
    write("two/beep.mp3", assettest::wavBytes(80));
    assets.enqueue({rt::PackageFile("one"), rt::PackageFile("two")});
    auto reported = loadAll(assets);

    EXPECT_EQ(std::count(reported.begin(), reported.end(), 1.0), 0);
    EXPECT_EQ(assets.lastLoadError(), "Duplicate sound name: beep");
    // The folder queued last is loaded first: the duplicate is the first folder's.
    EXPECT_EQ(assets.lastLoadErrorFile(), "app:/one/beep.mp3");
    ASSERT_TRUE(assets.getSound("beep"));
    // The size is that of the file in "two", the first to be loaded; the later one must not have
    // replaced it.
    EXPECT_EQ(assets.getSound("beep")->bytes().size(), assettest::wavBytes(80).size());
    // The duplicate never reached the sound manager, so the first registration stands.
    EXPECT_EQ(std::count(sounds.log().begin(), sounds.log().end(), "register beep"), 1);
}

TEST_F(AssetLoadErrors, SecondLoadOfTheSameSheetIsADuplicateAtlas) {
    write("sheet/sheet.png", assettest::pngBytes(4, 4));
    write("sheet/sheet.xml", assettest::atlasXml("sheet.png", {{"r", 0, 0, 2, 2}}));
    assets.enqueue(rt::PackageFile("sheet"));
    loadAll(assets);
    ASSERT_TRUE(assets.getTextureAtlas("sheet"));
    // Kept to compare by identity below: the failed second load must leave the same atlas in
    // place, not an equal one built anew.
    auto first = assets.getTextureAtlas("sheet");

    assets.enqueue(rt::PackageFile("sheet"));
    auto reported = loadAll(assets);
    EXPECT_EQ(std::count(reported.begin(), reported.end(), 1.0), 0);
    EXPECT_EQ(assets.lastLoadError(), "Duplicate texture atlas name: sheet");
    EXPECT_EQ(assets.lastLoadErrorFile(), "app:/sheet/sheet.xml");
    EXPECT_EQ(assets.getTextureAtlas("sheet"), first);
}

TEST_F(AssetLoadErrors, SoundsDecodeThroughTheSdlSoundManager) {
    rt::SdlSoundManager mixer(loop);
    // A real decoder takes the place of the fixture's recording sound manager, so the bytes count
    // here and not the file's ending: tone.mp3 holds WAV data and decodes, while 512 times the
    // letter x does not.
    assets.setSoundManager(&mixer);
    write("audio/tone.mp3", assettest::wavBytes(200));
    write("audio/noise.mp3", std::string(512, 'x'));
    assets.enqueue(rt::PackageFile("audio"));
    auto reported = loadAll(assets);

    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), 1.0);
    EXPECT_TRUE(mixer.hasSound("tone"));
    ASSERT_TRUE(assets.getSound("tone"));
    // The length is optional, so it is checked before it is dereferenced. The 5 ms of tolerance
    // leave room for rounding in decoding.
    ASSERT_TRUE(assets.getSound("tone")->lengthMs());
    EXPECT_NEAR(*assets.getSound("tone")->lengthMs(), 200, 5);
    EXPECT_FALSE(assets.getSound("noise"));
    EXPECT_FALSE(mixer.hasSound("noise"));
    // The mixer is local to this test while the asset manager belongs to the fixture, so the
    // fixture's own sound manager is put back before the mixer goes.
    assets.setSoundManager(&sounds);
}

TEST_F(AssetLoadErrors, WithoutASoundManagerSoundsAreItemErrors) {
    // Without a manager there is nothing to decode with. The sound is then missing and traced as
    // an item error, and the load still reaches 1.0.
    assets.setSoundManager(nullptr);
    write("audio/tone.mp3", assettest::wavBytes());
    assets.enqueue(rt::PackageFile("audio"));
    auto reported = loadAll(assets);
    EXPECT_EQ(reported.back(), 1.0);
    EXPECT_FALSE(assets.getSound("tone"));
    EXPECT_EQ(logLines().back(), "IO error: no sound output to decode 'app:/audio/tone.mp3'");
}

}  // namespace
