#pragma once
// The stage the widget tests run on: one manual-clock loop for the whole test program (the game's
// singletons read files on the loop that was current when they started), a display root of the
// design size, the scale factors of a design-size screen, a system face for every text, and the
// widgets' pictures made in memory: a small atlas registered with the asset manager and a layout
// file of the popup's places in a scratch application directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/Constants.h"
#include "core/Clock.h"
#include "core/Loop.h"
#include "data/PackageFile.h"
#include "display/DisplayRoot.h"
#include "display/FontRegistry.h"
#include "display/Stage.h"
#include "display/Texture.h"
#include "display/TextureAtlas.h"
#include "support/SharedLoop.h"
#include "support/TempDir.h"
#include "ui/PopUpManager.h"
#include "ui/Toolkit.h"
#include "utils/IterativeAssetManager.h"
#include "utils/MainElementsInfo.h"

namespace widgets {

inline const char* kSystemFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const char* kTestAtlasName = "widgets_test_atlas";

// The popup section of the layout the tests read (the popup's own places, in design pixels).
inline const char* kLayoutXml = R"(<?xml version="1.0" encoding="utf-8"?>
<mainscreen>
  <theme>
    <genericpopup>
      <headertext x="24" y="20"/>
      <bodyText x="20" y="104"/>
      <okbtn x="44" y="200"/>
      <cancelbtn x="246" y="200"/>
      <onlyokbtn x="145"/>
    </genericpopup>
  </theme>
</mainscreen>
)";

inline const char* kLanguagesXml = R"(<?xml version="1.0" encoding="utf-8"?>
<languages>
  <language id="eng" name="English" font="NotoSansUI"/>
  <language id="th" name="Thai" font="NotoSansThaiUI"/>
</languages>
)";

using testutil::SharedLoop;

class ScratchPackage {
public:
    ScratchPackage() {
        write("assets/themes/defaultTheme/main/480_800/common/mainscreen.xml", kLayoutXml);
        write("assets/language/langs.xml", kLanguagesXml);
    }
    const std::filesystem::path& dir() const { return _dir.path(); }
    void write(const std::string& relative, const std::string& text) const { _dir.write(relative, text); }

private:
    testutil::TempDir _dir{"hc-widgets"};
};

class WidgetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        rt::PackageFile::setApplicationDirectory(_package.dir());
        MainElementsInfo::resetInstance();
        rt::FontRegistry::instance().setFallbackFace(kSystemFace);
        root = std::make_unique<rt::DisplayRoot>(loop(), 480, 800);
        setScreen(480, 800);
        registerTestAtlas();
    }

    void TearDown() override {
        rt::PopUpManager::instance().removeAllPopUps(true);
        IterativeAssetManager::getInstance().removeTextureAtlas(kTestAtlasName);
        rt::Toolkit::resetFactories();
        root.reset();
        MainElementsInfo::resetInstance();
        rt::PackageFile::setApplicationDirectory({});
    }

    rt::Loop& loop() { return SharedLoop::get().loop; }
    rt::Stage& stage() { return *root->stage(); }

    // The start-up figures of a screen of that size against the 480 x 800 design.
    static void setScreen(int width, int height) {
        Constants::screenWidth = width;
        Constants::screenHeight = height;
        Constants::stageWidth = width;
        Constants::stageHeight = height;
        const double wr = width / 480.0;
        const double hr = height / 800.0;
        Constants::X_SCALE = std::max(wr, hr);
        Constants::Y_SCALE = std::min(wr, hr);
        Constants::contentScaleFactor = std::max(1 / wr, 1 / hr);
    }

    // One picture with a region of each name the widgets fetch, sized as the packaged art is.
    void registerTestAtlas() {
        auto texture = rt::Texture::fromColor(512, 512, 0x3366CC);
        auto atlas = std::make_shared<rt::TextureAtlas>(texture);
        atlas->addRegion("generic_popup", rt::Rectangle(0, 0, 460, 290));
        atlas->addRegion("ok_btn", rt::Rectangle(0, 300, 170, 64));
        atlas->addRegion("cancel_btn", rt::Rectangle(180, 300, 170, 64));
        atlas->addRegion("backbtn", rt::Rectangle(360, 300, 76, 52));
        for (int i = 1; i <= 4; ++i) {
            atlas->addRegion("circleloading000" + std::to_string(i),
                             rt::Rectangle(64.0 * (i - 1), 400, 64, 64));
        }
        IterativeAssetManager::getInstance().addTextureAtlas(kTestAtlasName, atlas);
    }

    std::unique_ptr<rt::DisplayRoot> root;

private:
    ScratchPackage _package;
};

}  // namespace widgets
