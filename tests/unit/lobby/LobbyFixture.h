/*
 * Builds a complete lobby environment before a test and takes it apart afterwards, because much of
 * the state involved sits in singletons and statics that outlive a single test. SetUp puts those
 * into a known state and creates the stage, web client and device, but no screens. A test gets
 * screens by calling startFramework, or showLobby, which calls it when needed and signs a player
 * in. Input then goes in through pressKey and trigger, web answers through the fake client, and
 * time moves when the loop is advanced. TearDown releases in the opposite direction, from
 * mediators down to the stage.
 */
#pragma once
// The stage the screen tests run on: one manual-clock loop for the whole program, the packaged
// layout and texts, pictures made in memory under every name the lobby and the popups fetch, an
// in-memory store, a fake web, a simulated device attached as the shell attaches it, and the
// view-and-mediator framework over a root container with the game's screen mediators. Screens that
// other parts of the game provide (the login screen, the game room) are small stand-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <memory>
#include <string>

#include "analytics/FlurryManager.h"
#include "app/ConfigSettings.h"
#include "app/Constants.h"
#include "controls/NavigationController.h"
#include "core/Clock.h"
#include "core/Loop.h"
#include "data/MemorySecureStore.h"
#include "data/PackageFile.h"
#include "device/DeviceAccess.h"
#include "device/DeviceServices.h"
#include "display/DisplayRoot.h"
#include "display/Events.h"
#include "display/FontRegistry.h"
#include "display/Keyboard.h"
#include "display/KeyboardEvent.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "display/Texture.h"
#include "display/TextureAtlas.h"
#include "models/MainModel.h"
#include "models/localstorage/LocalStorage.h"
#include "mvc/Context.h"
#include "mvc/View.h"
#include "mvc/ViewManager.h"
#include "net/FakeHttpClient.h"
#include "signals/GameServerProxy.h"
#include "support/SharedLoop.h"
#include "tcp/model/impl/AppInfo.h"
#include "ui/PopUpManager.h"
#include "utils/IterativeAssetManager.h"
#include "utils/MainElementsInfo.h"
#include "utils/TextHandler.h"
#include "views/LobbyScreenVw.h"
#include "views/PreLoadingScreenView.h"
#include "views/ScreenIds.h"
#include "views/mediators/LoadingScreenMediator.h"
#include "views/mediators/LobbyScreenMediator.h"
#include "views/mediators/PreLoadingScreenMediator.h"

namespace lobbytest {

// An absolute path on the machine that runs the tests. It is the fallback face for text, so text
// measurements can depend on this font being installed there.
inline const char* kSystemFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Registration and removal both use this name, so the atlas added for one test is the one taken
// out at its end.
inline const char* kAtlasName = "lobby_test_atlas";

using testutil::SharedLoop;

// A screen of another part of the game: only its class matters to the navigation.
class StandInScreen : public rt::Sprite, public rt::View {};

class LobbyFixture : public ::testing::Test {
protected:
    // The order matters in places: the package directory is set before anything is read from it,
    // and the stage exists before the atlas makes its texture. The texts come last because loading
    // them turns the loop.
    void SetUp() override {
        rt::PackageFile::setApplicationDirectory(HC_PACKAGE_DIR);
        MainElementsInfo::resetInstance();
        rt::FontRegistry::instance().setFallbackFace(kSystemFace);
        root = std::make_unique<rt::DisplayRoot>(loop(), 480, 800);
        root->notifyContextCreated();
        setScreen();
        registerAtlas();
        LocalStorage::getInstance().setStore(std::make_shared<rt::MemorySecureStore>());
        http = std::make_unique<rt::FakeHttpClient>(loop());
        auto& settings = ConfigSettings::getInstance();
        settings.setValue(ConfigSettings::GAME_SERVICE_HOST, "game.test");
        settings.setValue(ConfigSettings::PROBE_URL, "http://probe.test");
        device = std::make_unique<rt::DeviceServices>(loop(), rt::DeviceConfig{}, std::filesystem::path{});
        // Only a raw pointer is handed over here and to the analytics on the next line. The
        // fixture keeps ownership, so both have to be withdrawn before the device is destroyed.
        rt::DeviceAccess::attach(device.get());
        FlurryManager::getInstance().setAnalytics(&device->analytics());
        auto& assets = IterativeAssetManager::getInstance();
        assets.deviceFolderName = "480_800";
        // The sheet name, the player and the next view are left over from whichever test ran
        // before, so they are cleared here and not trusted to be empty.
        assets.currentSpriteSheet.clear();
        auto& model = MainModel::getInstance();
        model.userInfo.reset();
        model.setNextView({});
        // No login option is chosen at the start. A test that wants a manager from the factory has
        // to set one itself.
        AppInfo::loginOption = -1;
        AppInfo::loginSource = Constants::ANDROID_LOGIN_SOURCE;
        loadTexts();
    }

    // Mediators go first, then the view manager, then the root container, so nothing is left
    // listening to a screen that has already gone. The web client and the loop are still alive at
    // that point, which settle needs to finish open requests.
    void TearDown() override {
        context.reset();
        viewManager.reset();
        // The container exists only if startFramework ran. Tests that use a mediator by itself
        // arrive here with it null.
        if (gameRoot) gameRoot->removeFromParent();
        gameRoot.reset();
        settle();
        loop().advance(0);  // lets released screens go
        rt::PopUpManager::instance().removeAllPopUps(true);
        // Takes back the pointer into the device while the device still exists; after the reset
        // below it would dangle.
        FlurryManager::getInstance().setAnalytics(nullptr);
        rt::DeviceAccess::detach();
        device.reset();
        http.reset();
        IterativeAssetManager::getInstance().removeTextureAtlas(kAtlasName);
        root.reset();
        MainElementsInfo::resetInstance();
        rt::PackageFile::setApplicationDirectory({});
    }

    rt::Loop& loop() { return SharedLoop::get().loop; }
    // Requests left unanswered keep themselves alive until their outcome: each gets one.
    void settle() {
        if (!http) return;
        // Failing a request gives it an outcome without a body. The two turns of the loop that
        // follow leave room for handlers, and for what they queue, to run before the client is
        // dropped.
        for (size_t index : http->pendingIndices()) http->failIO(index);
        frames(2);
    }
    rt::Stage& stage() { return *root->stage(); }

    // The framework with the game's mediators; the first screen the navigation shows is a stand-in
    // unless the real pre-loading screen is asked for.
    void startFramework(bool realPreLoading = false) {
        rt::ScreenRegistry screens;
        if (realPreLoading) {
            screens.add<PreLoadingScreenView>(ScreenIds::PreLoadingScreenView);
        } else {
            screens.add<StandInScreen>(ScreenIds::PreLoadingScreenView);
        }
        // The lobby is registered together with its sprite sheet name; the other screens here are
        // registered without one.
        screens.add<LobbyScreenVw>(ScreenIds::LobbyScreenVw,
                                   ScreenIds::getSpriteSheetName(ScreenIds::LobbyScreenVw));
        screens.add(ScreenIds::LoginScreenView,
                    [](const std::any&) { return std::make_shared<StandInScreen>(); });
        // The maker ignores its argument and returns a new object, so going to the game room needs
        // none of the data a real room would want.
        screens.add(ScreenIds::GameRoomVw, [](const std::any&) { return std::make_shared<StandInScreen>(); });
        gameRoot = std::make_shared<rt::Sprite>();
        stage().addChild(gameRoot);
        // The registry is moved in, so all screens have to be added before this line. The context
        // is built last because it takes the finished view manager and the list of beans.
        viewManager = std::make_shared<rt::ViewManager>(gameRoot, std::move(screens), &loop());
        rt::BeanList beans;
        beans.add<NavigationController>();
        beans.add<PreLoadingScreenMediator>();
        beans.add<LobbyScreenMediator>();
        beans.add<LoadingScreenMediator>();
        context = std::make_unique<rt::Context>(viewManager, beans);
    }

    // A signed-in player, remembered in the store as well.
    void signIn(int32_t chips, const std::string& firstName = "Tazmere", int32_t userId = 57) {
        // The external id is derived from the number: user 57 becomes "ext-57".
        auto user = std::make_shared<UserInfo>("ext-" + std::to_string(userId), userId, firstName, chips);
        MainModel::getInstance().userInfo = user;
        LocalStorage::getInstance().setUserInfo(*user);
    }

    // The lobby on screen, for a signed-in player.
    LobbyScreenVw& showLobby(int32_t chips = 5000, const std::string& firstName = "Tazmere") {
        // Both steps are skipped if already done, so calling this again returns to the lobby with
        // the same framework and player. The chips and the name are then ignored: to change them,
        // a test must first reset userInfo.
        if (!context) startFramework();
        if (!MainModel::getInstance().userInfo) signIn(chips, firstName);
        EXPECT_TRUE(viewManager->setScreen(ScreenIds::LobbyScreenVw, true));
        return lobby();
    }
    // Casting to a reference throws std::bad_cast if another screen is showing, so a wrong screen
    // ends the test here and not at some later check.
    LobbyScreenVw& lobby() { return dynamic_cast<LobbyScreenVw&>(*viewManager->currentScreen()); }
    LobbyScreenMediator& lobbyMediator() { return *context->find<LobbyScreenMediator>(); }

    void pressKey(std::uint32_t code) {
        rt::KeyboardEvent down(rt::Events::KEY_DOWN, code);
        stage().dispatchEvent(down);
    }
    void trigger(rt::DisplayObject& control) { control.dispatchEventWith(rt::Events::TRIGGERED, true); }
    // With the default of 0 ms the loop turns without the clock moving. Queued work can run, but a
    // delay such as the three seconds of a popup does not get any shorter.
    void frames(int n = 3, double ms = 0) {
        for (int i = 0; i < n; ++i) loop().advance(ms);
    }
    size_t requestsTo(const std::string& path) const {
        // Matches any part of the address, and answered requests stay in the count. After one join
        // that failed and one that is still open, the result is 2.
        return std::count_if(http->requests().begin(), http->requests().end(),
                             [&](const auto& sent) { return sent.url().find(path) != std::string::npos; });
    }
    static size_t popUpsNamed(const std::string& name) {
        size_t n = 0;
        auto* layer = rt::PopUpManager::instance().layer();
        // Looks at the direct children of the layer, where a match adds 1. Without a layer the
        // loop never starts and the count is 0.
        for (int i = 0; layer && i < layer->numChildren(); ++i) n += layer->getChildAt(i)->name() == name;
        return n;
    }

    // Members are destroyed in reverse order of declaration: context, view manager, container,
    // device, web client, stage. TearDown follows the same order, so a new member belongs at the
    // place where its release fits.
    std::unique_ptr<rt::DisplayRoot> root;
    std::unique_ptr<rt::FakeHttpClient> http;
    std::unique_ptr<rt::DeviceServices> device;
    std::shared_ptr<rt::Sprite> gameRoot;
    std::shared_ptr<rt::ViewManager> viewManager;
    std::unique_ptr<rt::Context> context;

    static void setScreen() {
        // The same 480 by 800 as the stage created in SetUp. With all scales at 1, layout
        // coordinates and stage coordinates are equal, so touch positions in tests need no
        // conversion.
        Constants::screenWidth = Constants::stageWidth = 480;
        Constants::screenHeight = Constants::stageHeight = 800;
        Constants::TARGET_WIDTH = 480;
        Constants::TARGET_HEIGHT = 800;
        Constants::X_SCALE = Constants::Y_SCALE = Constants::contentScaleFactor = 1;
    }

    static void registerAtlas() {
        // One plain picture serves for all regions, since the tests look at names and sizes and
        // not at pixels. The regions have to stay inside 1024 by 1024: the lowest ends at 900 + 64
        // = 964.
        auto texture = rt::Texture::fromColor(1024, 1024, 0x3366CC);
        auto atlas = std::make_shared<rt::TextureAtlas>(texture);
        atlas->addRegion("bg_screen", rt::Rectangle(0, 0, 480, 800));
        atlas->addRegion("gameselection_screen", rt::Rectangle(480, 0, 480, 430));
        atlas->addRegion("playnow_btn", rt::Rectangle(0, 800, 320, 88));
        atlas->addRegion("selectroom_btn", rt::Rectangle(320, 800, 280, 70));
        // These four names share one rectangle on purpose; identical pixels do no harm here.
        for (const char* name : {"shop_btn", "settings_btn", "share_btn", "inventory_btn"}) {
            atlas->addRegion(name, rt::Rectangle(600, 800, 60, 60));
        }
        atlas->addRegion("generic_popup", rt::Rectangle(480, 430, 460, 290));
        atlas->addRegion("ok_btn", rt::Rectangle(0, 900, 170, 64));
        atlas->addRegion("cancel_btn", rt::Rectangle(180, 900, 170, 64));
        IterativeAssetManager::getInstance().addTextureAtlas(kAtlasName, atlas);
    }

private:
    void loadTexts() {
        auto& texts = TextHandler::getInstance();
        // The texts stay loaded from one test to the next, so the wait below is normally paid once
        // in a run.
        if (texts.isLoaded() && texts.currentLang() == "eng") return;
        texts.setCurrentLang("eng");
        // Gives up after 50 turns of 10 ms, half a second on the manual clock. It reports nothing
        // if the texts are still missing, so such a failure shows up later as wrong or empty text.
        for (int i = 0; i < 50 && !texts.isLoaded(); ++i) loop().advance(10);
    }
};

}  // namespace lobbytest
