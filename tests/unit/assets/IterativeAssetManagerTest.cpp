/*
 * These tests check the queue-once manager, which marks each address it queues and refuses the
 * same address a second time. The manager is a process-wide singleton, so the fixture points it at
 * the test's own sound manager and clears it again afterwards. A mark is the exact address text,
 * is set at queuing and not at loading, and stays until it is removed. The last test covers the
 * folder names chosen for a device.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "AssetTestSupport.h"
#include "display/Stage.h"
#include "utils/IterativeAssetManager.h"
#include "zdevice/CustomDeviceCapabilities.h"

namespace {

using assettest::AssetFixture;

// The manager is one per process and its marks are never reset, so every test queues folders of its
// own names.
class IterativeAssets : public AssetFixture {
protected:
    // The base fixture is built first, so the application directory and the sound recorder exist
    // by now. The init call also drops whatever an earlier test left registered.
    IterativeAssets() {
        manager.init(1, false);
        manager.setVerbose(true);
        manager.setSoundManager(&sounds);
    }
    ~IterativeAssets() override {
        manager.init();
        // This body runs before the base members are destroyed. Without this line the singleton
        // would keep a pointer to a sound recorder that is gone.
        manager.setSoundManager(nullptr);
    }

    IterativeAssetManager& manager = IterativeAssetManager::getInstance();
};

TEST(IterativeAssetManagerSingleton, OneInstanceAndNoOtherConstruction) {
    EXPECT_EQ(&IterativeAssetManager::getInstance(), &IterativeAssetManager::getInstance());
    try {
        IterativeAssetManager other(nullptr);
        // Reached only if the constructor does not throw; it records the failure and leaves the
        // test.
        FAIL() << "constructed a second manager";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(
            e.what(),
            "Cannot create instance of singleton class IterativeAssetManager, use getInstance() instead");
    }
}

TEST(IterativeAssetManagerSingleton, ThemeRootAndPaths) {
    auto& manager = IterativeAssetManager::getInstance();
    EXPECT_EQ(manager.assetsRootPath(), "assets/themes/defaultTheme/");
    EXPECT_EQ(manager.mThemePath(), "assets/themes/defaultTheme/");
    // Despite its name, the call gives a folder with a closing slash, not a document.
    EXPECT_EQ(manager.getChallengesXml(), "assets/themes/defaultTheme/main/");
    EXPECT_FALSE(manager.hasBeenLoaded);
}

TEST_F(IterativeAssets, SameFolderIsQueuedOnce) {
    write("twice/a.png", assettest::pngBytes(2, 2));
    write("twice/b.png", assettest::pngBytes(2, 2));
    EXPECT_TRUE(manager.iterativeEnque(rt::PackageFile("twice")));
    EXPECT_FALSE(manager.iterativeEnque(rt::PackageFile("twice")));
    EXPECT_TRUE(traces.contains("Attempt to load the same asset twice app:/twice"));
    // The two pictures come from the first call; the refused one adds nothing.
    EXPECT_EQ(manager.numQueuedAssets(), 2u);
}

TEST_F(IterativeAssets, MarksAreUrlTextsSetWhenQueued) {
    const std::string sheet = "assets/themes/defaultTheme/marks/480_800";
    write(sheet + "/sheet.png", assettest::pngBytes(2, 2));
    ASSERT_TRUE(manager.iterativeEnque(rt::PackageFile(sheet)));

    // The path without its app:/ prefix is a different text and so has no mark. The full address
    // is marked before any loading has happened.
    EXPECT_FALSE(manager.isPathLoaded(sheet));
    EXPECT_TRUE(manager.isPathLoaded("app:/" + sheet));
    loadAll(manager);
    EXPECT_TRUE(manager.isTextureLoaded("sheet"));
    EXPECT_TRUE(manager.isPathLoaded("app:/" + sheet));

    manager.removeLoadedAssetPath("app:/" + sheet);
    EXPECT_FALSE(manager.isPathLoaded("app:/" + sheet));
    // Removing the mark is enough to queue the folder again, even though its texture is still
    // registered.
    EXPECT_TRUE(manager.iterativeEnque(rt::PackageFile(sheet)));
}

TEST_F(IterativeAssets, MissingFolderIsMarkedToo) {
    EXPECT_TRUE(manager.iterativeEnque(rt::PackageFile("nowhere/480_800")));
    EXPECT_TRUE(logLines().back() == "File or directory not found: 'app:/nowhere/480_800'");
    // The mark is set although nothing was queued, so a folder that appears later is still refused
    // until its mark is removed.
    EXPECT_TRUE(manager.isPathLoaded("app:/nowhere/480_800"));
    EXPECT_FALSE(manager.iterativeEnque(rt::PackageFile("nowhere/480_800")));
    EXPECT_EQ(manager.numQueuedAssets(), 0u);
}

TEST_F(IterativeAssets, FileInsideAQueuedFolderIsQueuedAgain) {
    write("inside/pic.png", assettest::pngBytes(2, 2));
    write("inside/tone.mp3", assettest::wavBytes());
    EXPECT_TRUE(manager.iterativeEnque(rt::PackageFile("inside")));
    EXPECT_TRUE(manager.iterativeEnque(rt::PackageFile("inside/pic.png")));
    // Two entries come from the folder and one from the single file. Marks are not compared by
    // containment, so a file inside a marked folder counts as new.
    EXPECT_EQ(manager.numQueuedAssets(), 3u);
    auto reported = loadAll(manager);
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), 1.0);
    EXPECT_TRUE(traces.contains("[AssetManager] Texture is already there -- "));

    EXPECT_TRUE(manager.iterativeEnque(rt::PackageFile("inside/tone.mp3")));
    loadAll(manager);
    // Duplicates are treated by kind: a repeated picture is only traced and the load reaches 1.0,
    // while a repeated sound is recorded as a load error.
    EXPECT_EQ(manager.lastLoadError(), "Duplicate sound name: tone");
}

TEST(CustomDeviceCapabilities, EveryDeviceReadsThePhoneFolder) {
    rt::Stage phone(480, 800);
    rt::Stage tablet(1536, 2048);
    EXPECT_EQ(CustomDeviceCapabilities::getDeviceAssetFolderName(&phone), "480_800");
    EXPECT_EQ(CustomDeviceCapabilities::getDeviceAssetFolderName(&tablet), "480_800");
    // The stage does not affect the answer, so a null one is accepted too.
    EXPECT_EQ(CustomDeviceCapabilities::getDeviceAssetFolderName(nullptr), "480_800");
    EXPECT_EQ(CustomDeviceCapabilities::getiPadAssetFolderName(&tablet), "1024_768");
}

}  // namespace
