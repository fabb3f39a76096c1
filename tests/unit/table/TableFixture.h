#pragma once
// The table's pieces over the real packaged art: one manual-clock loop for the test program (the
// game's singletons read files on the loop that was current when they started), the packaged sheets,
// faces, texts, font sizes and table layout loaded once, a 480 x 800 screen, a signed-in player in a
// 100-chip room, and a display root to put the pieces on.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/ConfigSettings.h"
#include "app/Constants.h"
#include "app/PackagedFonts.h"
#include "core/Clock.h"
#include "core/Loop.h"
#include "data/PackageFile.h"
#include "display/DisplayRoot.h"
#include "display/FontRegistry.h"
#include "display/Stage.h"
#include "models/MainModel.h"
#include "models/UserInfo.h"
#include "render/Renderer.h"
#include "ui/PopUpManager.h"
#include "ui/Toolkit.h"
#include "utils/AppTheme.h"
#include "utils/ElementsInfo.h"
#include "utils/Fonts.h"
#include "utils/IterativeAssetManager.h"
#include "utils/TextHandler.h"

namespace tabletest {

inline const char* kSheet = "assets/themes/defaultTheme/login/480_800";

// One loop, display root and offscreen renderer for the program: textures need the rendering
// context, and the game's singletons keep what they loaded on it.
struct SharedStage {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::Loop loop{clock};
    std::unique_ptr<rt::DisplayRoot> display;
    std::unique_ptr<rt::Renderer> renderer;
    std::string error;

    SharedStage() {
        loop.makeCurrent();
        display = std::make_unique<rt::DisplayRoot>(loop, 480, 800);
        renderer = rt::Renderer::createOffscreen(480, 800, &error);
        if (renderer) display->notifyContextCreated();
    }

    static SharedStage& get() {
        static SharedStage shared;
        shared.loop.makeCurrent();
        return shared;
    }
};

// The start-up figures of a screen of that size against the 480 x 800 design.
inline void setScreen(int width, int height) {
    Constants::screenWidth = Constants::stageWidth = width;
    Constants::screenHeight = Constants::stageHeight = height;
    const double wr = width / 480.0;
    const double hr = height / 800.0;
    Constants::X_SCALE = std::max(wr, hr);
    Constants::Y_SCALE = std::min(wr, hr);
    Constants::contentScaleFactor = std::max(1 / wr, 1 / hr);
}

// Loads what the pieces read from the package, once per program; false when the package is absent.
inline bool loadPackageOnce(rt::Loop& loop, std::string* error) {
    static int state = 0;  // 0 not tried, 1 loaded, 2 failed
    static std::string lastError;
    if (state == 0) {
        state = 2;
        if (!SharedStage::get().renderer) {
            lastError = "no offscreen renderer: " + SharedStage::get().error;
        } else if (!rt::PackageFile(kSheet).isDirectory()) {
            lastError = "the packaged art is not in " + rt::PackageFile::applicationDirectory().string();
        } else {
            PackagedFonts::registerAll(rt::FontRegistry::instance());
            auto& assets = IterativeAssetManager::getInstance();
            assets.deviceFolderName = "480_800";
            assets.init(1, false);
            assets.iterativeEnque(rt::PackageFile(kSheet));
            double progress = 0;
            assets.loadQueue([&progress](double value) { progress = value; });
            for (int i = 0; i < 4000 && progress < 1; ++i) loop.advance(5);
            auto& texts = TextHandler::getInstance();
            texts.setCurrentLang("eng");
            Fonts::getInstance().loadFont();
            for (int i = 0; i < 200 && !(texts.isLoaded() && Fonts::getInstance().isLoaded()); ++i)
                loop.advance(10);
            auto& settings = ConfigSettings::getInstance();
            settings.setValue(ElementsInfo::THREE_CP_PATH_ID,
                              "assets/themes/defaultTheme/gamePositionsXml/3CP/");
            settings.setValue(ElementsInfo::TP_PATH_ID, "assets/themes/defaultTheme/gamePositionsXml/TP/");
            settings.setValue(ElementsInfo::FILE_NAME_ID, "gamescreen.xml");
            ElementsInfo::resetInstance();
            const bool layout = ElementsInfo::getInstance().isLoaded();
            if (progress < 1) {
                lastError = "the packaged sheets did not load: " + assets.lastLoadError();
            } else if (!texts.isLoaded() || !Fonts::getInstance().isLoaded() || !layout) {
                lastError = "the packaged texts, font sizes or table layout did not load";
            } else {
                state = 1;
            }
        }
    }
    if (error) *error = lastError;
    return state == 1;
}

class TableFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setScreen(480, 800);
        std::string error;
        if (!loadPackageOnce(loop(), &error)) GTEST_SKIP() << error;
        stage().removeChildren(0, -1, true);
        signIn(1000);
        Constants::roomMinAnte = 100;
        Constants::Fold_Count = 0;
    }

    void TearDown() override {
        rt::PopUpManager::instance().removeAllPopUps(true);
        rt::Toolkit::resetFactories();
        MainModel::getInstance().userInfo.reset();
        if (auto& theme = MainModel::getInstance().CurrentTheme) theme->dispose();
        MainModel::getInstance().CurrentTheme.reset();
        stage().removeChildren(0, -1, true);
    }

    rt::Loop& loop() { return SharedStage::get().loop; }
    rt::DisplayRoot& display() { return *SharedStage::get().display; }
    rt::Renderer& renderer() { return *SharedStage::get().renderer; }
    rt::Stage& stage() { return *display().stage(); }

    std::shared_ptr<UserInfo> signIn(int32_t chips) {
        user = std::make_shared<UserInfo>("1000123", 42, "Ada", chips);
        MainModel::getInstance().userInfo = user;
        return user;
    }

    std::shared_ptr<UserInfo> user;
};

}  // namespace tabletest
