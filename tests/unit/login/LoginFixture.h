/*
 * Prepares the process-wide singletons that the sign-in screens read, and gives tests the means to
 * drive those screens by hand. Touches, text and keys go straight into the stage, while queued
 * work waits until a test advances the loop. A derived fixture calls the base SetUp() before its
 * own steps and the base TearDown() after them, because its objects rely on the loop and the
 * display root made here.
 */
#pragma once
// The stage the sign-in screens are tested on: a manual-clock loop of the test's own (its running time
// starts at 0, which the login screen's horn counts from), a display
// root of the design size, the packaged main-screen layout, the sign-in pictures as regions of one
// atlas made in memory, a sound output that records what is played, and an in-memory device store.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/Constants.h"
#include "audio/RecordingSoundManager.h"
#include "audio/SoundDirector.h"
#include "core/Clock.h"
#include "core/Loop.h"
#include "data/MemorySecureStore.h"
#include "data/PackageFile.h"
#include "display/DisplayRoot.h"
#include "display/Events.h"
#include "display/FontRegistry.h"
#include "display/Stage.h"
#include "display/Texture.h"
#include "display/TextureAtlas.h"
#include "display/Touch.h"
#include "models/MainModel.h"
#include "models/localstorage/LocalStorage.h"
#include "signals/ProxySignals.h"
#include "tcp/model/impl/AppInfo.h"
#include "ui/PopUpManager.h"
#include "ui/Toolkit.h"
#include "unit/kit/KitFixture.h"
#include "utils/IterativeAssetManager.h"
#include "utils/MainElementsInfo.h"

namespace login {

inline const char* kSystemFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const char* kAtlasName = "login_test_atlas";

class LoginFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first, so that code below that asks for the current loop gets this test's manual
        // one.
        _loop.makeCurrent();
        rt::PackageFile::setApplicationDirectory(HC_PACKAGE_DIR);
        // Reset after the package directory is set, so that the layout is next read from there and
        // not kept from an earlier test.
        MainElementsInfo::resetInstance();
        rt::FontRegistry::instance().setFallbackFace(kSystemFace);
        root = std::make_unique<rt::DisplayRoot>(loop(), 480, 800);
        kit::setScreen(480, 800);
        registerAtlas();
        LocalStorage::getInstance().setStore(std::make_shared<rt::MemorySecureStore>());
        // The director gets the address of a member of this fixture, so TearDown() must take it
        // back before the fixture is destroyed.
        SoundDirector::getInstance().setSoundOutput(&sound);
        SoundDirector::getInstance().muteAll(false);
        AppInfo::loginSource = Constants::ANDROID_LOGIN_SOURCE;
        AppInfo::loginOption = -1;
        MainModel::getInstance().userInfo.reset();
    }

    void TearDown() override {
        // Popups are removed while the display root still exists; the root itself goes further
        // down.
        rt::PopUpManager::instance().removeAllPopUps(true);
        SoundDirector::getInstance().setSoundOutput(nullptr);
        IterativeAssetManager::getInstance().removeTextureAtlas(kAtlasName);
        rt::Toolkit::resetFactories();
        root.reset();
        MainElementsInfo::resetInstance();
        rt::PackageFile::setApplicationDirectory({});
        AppInfo::loginSource = -1;
        AppInfo::loginOption = -1;
        MainModel::getInstance().userInfo.reset();
        // The signals belong to a singleton, so a listener left on them would be called during the
        // next test.
        ProxySignals::getInstance().webServiceLoginSuccessSignal.removeAll();
        ProxySignals::getInstance().onLoginFailureSignal.removeAll();
    }

    rt::Loop& loop() { return _loop; }
    rt::ManualClock& clock() { return *_clock; }
    rt::Stage& stage() { return *root->stage(); }
    void frames(int n = 2) {
        for (int i = 0; i < n; ++i) loop().advance(16);
    }
    // Touches the centre of the object's bounds in stage coordinates, so whatever lies on top at
    // that point receives the touch. An object at x 60 with a width of 360 is touched at x 240.
    void tap(const rt::DisplayObject& object) {
        const rt::Rectangle b = object.getBounds(&stage());
        const double x = b.x + b.width / 2;
        const double y = b.y + b.height / 2;
        stage().processTouch(0, rt::TouchPhase::Began, x, y);
        stage().processTouch(0, rt::TouchPhase::Ended, x, y);
        // Moves the clock alone and runs no frame. Two taps in a row are thus 1000 apart, and work
        // that falls due in between waits for the next loop advance.
        clock().advance(1000);
    }
    void type(const std::string& text) { stage().dispatchTextInput(text); }
    void key(std::uint32_t code) { stage().dispatchKey(rt::Events::KEY_DOWN, code); }

    // Looks for a log line that begins with "play " and the id. Searching backwards from position
    // 0 can only match at the start of the line, and what follows the id there is ignored.
    bool played(const std::string& id) const {
        for (const auto& line : sound.log()) {
            if (line.rfind("play " + id, 0) == 0) return true;
        }
        return false;
    }

    std::unique_ptr<rt::DisplayRoot> root;
    rt::RecordingSoundManager sound;

private:
    // Must stay above _loop, which is built from it: members are initialised in the order of their
    // declaration.
    std::shared_ptr<rt::ManualClock> _clock = std::make_shared<rt::ManualClock>();
    rt::Loop _loop{_clock};

    // The texture has a single colour, so only the names and sizes of the regions matter to the
    // tests.
    void registerAtlas() {
        auto texture = rt::Texture::fromColor(1024, 1024, 0x3366CC);
        auto atlas = std::make_shared<rt::TextureAtlas>(texture);
        atlas->addRegion("bg_screen", rt::Rectangle(0, 0, 480, 800));
        atlas->addRegion("login_screen", rt::Rectangle(480, 0, 480, 450));
        atlas->addRegion("login_fb", rt::Rectangle(0, 800, 360, 70));
        atlas->addRegion("welcome_screen", rt::Rectangle(480, 450, 460, 440));
        atlas->addRegion("ok_btn", rt::Rectangle(360, 800, 170, 64));
        atlas->addRegion("whiteblackbtn", rt::Rectangle(540, 900, 100, 40));
        atlas->addRegion("dealerprofile", rt::Rectangle(0, 880, 480, 140));
        const char* buttons[] = {"settings_btn", "musicon", "musicoff", "mobileon", "mobileoff", "exit"};
        double x = 640;
        for (const char* name : buttons) {
            atlas->addRegion(name, rt::Rectangle(x, 900, 60, 60));
            x += 60;
            // The six buttons start at x 640, 700, 760, 820, 880 and 940, and the last ends at
            // 1000, inside the 1024 of the texture. A seventh would start at 640 again.
            if (x > 960) x = 640;
        }
        IterativeAssetManager::getInstance().addTextureAtlas(kAtlasName, atlas);
    }
};

}  // namespace login
