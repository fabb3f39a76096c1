// The document class on the device: what it publishes and shows at construction, the GPU root it
// brings in with the rendering context, resizes, and the application's lifecycle events.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "display/Rectangle.h"
#include "models/MainModel.h"
#include "utils/IterativeAssetManager.h"

namespace {

using startup::StartupFixture;

// Where an object of the stage is drawn, in window pixels.
rt::Rectangle pixelsOf(const rt::DisplayObject& object, const rt::DisplayRoot& root) {
    // The bounds come in stage units, so each axis is scaled by viewport size over stage size and
    // then moved by the viewport's origin. With the viewport at 0,40 and both sizes 720x1200 the
    // factors are 1, and an object drawn from the window's top edge has a stage y of -40.
    const rt::Rectangle b = object.getBounds(root.stage().get());
    const rt::Viewport& v = root.viewport();
    const double sx = v.width / root.stage()->stageWidth();
    const double sy = v.height / root.stage()->stageHeight();
    return rt::Rectangle(v.x + b.x * sx, v.y + b.y * sy, b.width * sx, b.height * sy);
}

void expectRect(const rt::Rectangle& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x, x, 1e-6);
    EXPECT_NEAR(r.y, y, 1e-6);
    EXPECT_NEAR(r.width, w, 1e-6);
    EXPECT_NEAR(r.height, h, 1e-6);
}

// Matches a whole log line, not a fragment, so "stopAll" has to be an entry of its own.
bool logged(const rt::RecordingSoundManager& sound, const std::string& line) {
    const auto& log = sound.log();
    return std::find(log.begin(), log.end(), line) != log.end();
}

class LifecycleTest : public StartupFixture {};

TEST_F(LifecycleTest, ConstructionFitsTheDesignSpaceAndShowsTheSplashOverTheWholeScreen) {
    start(720, 1280);
    EXPECT_EQ(Constants::stageWidth, 720);
    EXPECT_EQ(Constants::stageHeight, 1280);
    EXPECT_EQ(Constants::screenWidth, 720);
    EXPECT_EQ(Constants::screenHeight, 1280);
    EXPECT_EQ(Constants::TARGET_WIDTH, 480);
    EXPECT_EQ(Constants::TARGET_HEIGHT, 800);
    // 1.6 is 1280 / 800, the ratio of the heights, and 1.5 is 720 / 480, that of the widths.
    EXPECT_DOUBLE_EQ(Constants::X_SCALE, 1.6);
    EXPECT_DOUBLE_EQ(Constants::Y_SCALE, 1.5);
    EXPECT_DOUBLE_EQ(Constants::contentScaleFactor, 480.0 / 720);
    EXPECT_EQ(AppInfo::loginSource, Constants::ANDROID_LOGIN_SOURCE);
    EXPECT_EQ(IterativeAssetManager::getInstance().deviceFolderName, "480_800");
    EXPECT_EQ(MainModel::getInstance().stage.lock(), root->stage());

    // The GPU stage is the letter box; nothing is drawn before the rendering context exists.
    expectRect(root->viewport(), 0, 40, 720, 1200);
    // The smaller ratio, 1.5, decides the fit: 480x800 becomes 720x1200, and the 80 pixels left of
    // 1280 are split into bands of 40 above and below.
    EXPECT_EQ(root->stage()->stageWidth(), 720);
    EXPECT_EQ(root->stage()->stageHeight(), 1200);
    EXPECT_FALSE(root->isStarted());
    EXPECT_EQ(root->root(), nullptr);
    EXPECT_TRUE(root->multiTouchEnabled);
    EXPECT_TRUE(root->handleLostContext);
    EXPECT_EQ(app.systemIdleMode(), rt::AppLifecycle::IDLE_KEEP_AWAKE);

    // The splash covers the native stage, letter box or not.
    ASSERT_NE(document->splash(), nullptr);
    EXPECT_EQ(document->splash()->name(), VadadUvoze::SPLASH_NAME);
    // In stage units this means a y of -40 and a height of 1280, reaching past both ends of the
    // 1200-unit stage.
    expectRect(pixelsOf(*document->splash(), *root), 0, 0, 720, 1280);
    EXPECT_EQ(VadadUvoze::current(), document.get());
    EXPECT_EQ(VadadUvoze::Version, "Version 2.1.3");
}

TEST_F(LifecycleTest, OnIosTheDesignSizeIsTheScreen) {
    // The third argument selects iOS. With the target equal to the screen both ratios are 1 and no
    // band is left, so the viewport is the whole window.
    start(640, 1136, true);
    EXPECT_EQ(Constants::TARGET_WIDTH, 640);
    EXPECT_EQ(Constants::TARGET_HEIGHT, 1136);
    EXPECT_EQ(Constants::X_SCALE, 1);
    EXPECT_EQ(Constants::Y_SCALE, 1);
    EXPECT_EQ(Constants::contentScaleFactor, 1);
    EXPECT_EQ(AppInfo::loginSource, Constants::IOS_LOGIN_SOURCE);
    EXPECT_FALSE(root->handleLostContext);
    expectRect(root->viewport(), 0, 0, 640, 1136);
}

TEST_F(LifecycleTest, TheRenderingContextBringsMainInFrontOfTheSplashAndSendsTheRequest) {
    start(720, 1280);
    announceContext();
    ASSERT_NE(document->main(), nullptr);
    EXPECT_EQ(root->root(), document->main());
    const rt::Stage& stage = *root->stage();
    // Later children are drawn over earlier ones, so the higher index is the one in front.
    EXPECT_GT(stage.getChildIndex(document->main().get()), stage.getChildIndex(document.get()));
    EXPECT_TRUE(root->isStarted());
    EXPECT_TRUE(root->simulateMultitouch);
    EXPECT_FALSE(root->showStats);

    const auto& assets = IterativeAssetManager::getInstance();
    EXPECT_DOUBLE_EQ(assets.scaleFactor(), 480.0 / 720);
    EXPECT_TRUE(assets.useMipMaps());

    ASSERT_EQ(http.size(), 1u);
    EXPECT_NE(http.last().url().find("/config/VadedArurOdidu"), std::string::npos);
    EXPECT_EQ(http.last().variable("version"), "Version 2.1.3");

    // A context created again after a lost one restarts the engine and keeps the same root.
    auto first = document->main();
    // Stopping the engine plays the part of the loss, so isStarted() below can only be true
    // because the second announcement started it again.
    root->stop();
    announceContext();
    EXPECT_EQ(document->main(), first);
    EXPECT_TRUE(root->isStarted());
    // Still the one request of the first announcement: a restart does not ask for the
    // configuration again.
    EXPECT_EQ(http.size(), 1u);
}

TEST_F(LifecycleTest, AfterAResizeTheViewportTakesTheWholeStageAtTheOrigin) {
    start(720, 1280);
    announceContext();
    // The new size has other proportions than 480x800, yet no bands appear: the stage becomes
    // 800x1000 and the viewport's 40-pixel offset from construction is gone.
    nativeStage->resize(800, 1000);
    EXPECT_EQ(root->stage()->stageWidth(), 800);
    EXPECT_EQ(root->stage()->stageHeight(), 1000);
    expectRect(root->viewport(), 0, 0, 800, 1000);
    // The native layer keeps to native pixels: the splash still starts at the window's corner.
    const rt::Rectangle splash = pixelsOf(*document->splash(), *root);
    EXPECT_NEAR(splash.x, 0, 1e-6);
    EXPECT_NEAR(splash.y, 0, 1e-6);
    // What start-up computed is kept for the run.
    EXPECT_EQ(Constants::stageWidth, 720);
    EXPECT_DOUBLE_EQ(Constants::X_SCALE, 1.6);
}

TEST_F(LifecycleTest, DeactivationStopsEverySoundAndTheEngineAndActivationBringsNoSoundBack) {
    start(480, 800);
    announceContext();
    SoundDirector& director = SoundDirector::getInstance();
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    ASSERT_TRUE(director.registerSound(SoundDirector::BG_SCORE, bytes));
    director.playSound(SoundDirector::BG_SCORE);
    // The sound has to be playing before deactivation, or the later isPlaying checks would pass
    // without proving anything.
    ASSERT_TRUE(sound.isPlaying(SoundDirector::BG_SCORE));

    app.deactivate();
    EXPECT_TRUE(logged(sound, "stopAll"));
    EXPECT_FALSE(sound.isPlaying(SoundDirector::BG_SCORE));
    EXPECT_FALSE(root->isStarted());

    // Emptying the log leaves only what activation adds, so the final check rules out any logged
    // sound call, not just a restart of this one.
    sound.clearLog();
    app.activate();
    EXPECT_TRUE(root->isStarted());
    EXPECT_FALSE(sound.isPlaying(SoundDirector::BG_SCORE));
    EXPECT_TRUE(sound.log().empty());
}

TEST_F(LifecycleTest, ExitingEndsTheAnalyticsSessionEvenWhenNoneStarted) {
    start(480, 800);
    announceContext();
    app.exiting();
    // The configuration was never answered, so no sessionStart comes first; the single line shows
    // that the end is sent without one.
    EXPECT_EQ(analyticsLines(), (std::vector<std::string>{"sessionEnd"}));
    EXPECT_TRUE(logged(sound, "stopAll"));
    EXPECT_EQ(app.systemIdleMode(), rt::AppLifecycle::IDLE_NORMAL);
}

TEST_F(LifecycleTest, ShutDownTakesTheGameOffTheShell) {
    start(480, 800);
    announceContext();
    document->shutDown();
    EXPECT_EQ(root->root(), nullptr);
    EXPECT_EQ(root->stage()->numChildren(), 0);
    EXPECT_EQ(VadadUvoze::current(), nullptr);
    // The lifecycle no longer reaches it.
    app.exiting();
    // The same call logs sessionEnd while the document is live, as the exiting test shows, so an
    // empty list here means the document no longer listens.
    EXPECT_TRUE(analyticsLines().empty());
}

}  // namespace
