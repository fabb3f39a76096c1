#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "app/Constants.h"
#include "core/Clock.h"
#include "core/Loop.h"
#include "data/PackageFile.h"
#include "data/Xml.h"
#include "data/XmlDocument.h"
#include "display/Button.h"
#include "display/DisplayRoot.h"
#include "display/FontRegistry.h"
#include "display/FrameAnimation.h"
#include "display/Image.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "render/Renderer.h"
#include "ui/PopUpManager.h"
#include "ui/Toolkit.h"
#include "utils/AppTheme.h"
#include "utils/BusyIndicator.h"
#include "utils/Fonts.h"
#include "utils/IterativeAssetManager.h"
#include "utils/MainElementsInfo.h"
#include "utils/TextHandler.h"
#include "views/popup/GenericPopup.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 800;

// The faces the packaged font list names, so that texts draw with the packaged fonts.
void registerPackagedFonts() {
    auto& fonts = rt::FontRegistry::instance();
    const rt::PackageFile folder("assets/fonts");
    const rt::XmlDocument list = rt::XmlDocument::fromFile(folder.resolvePath("fonts.xml"));
    // File names in the list are relative to the fonts folder, so each one is resolved against it
    // before it is registered.
    auto path = [&folder](const std::string& file) { return folder.resolvePath(file).nativePath().string(); };
    for (pugi::xml_node face : rt::xmlChildren(list.root(), "face")) {
        const std::string name = rt::xmlAttrText(face, "name");
        fonts.registerFace(name, path(rt::xmlAttrText(face, "file")));
        // The bold file is optional and goes under the same face name, told apart only by the last
        // argument.
        if (auto bold = rt::xmlAttr(face, "bold")) fonts.registerFace(name, path(*bold), true);
    }
    // Only the first fallback element counts; a list without one leaves the fallback face as it
    // was.
    if (auto first = rt::xmlChildren(list.root(), "fallback"); !first.empty()) {
        fonts.setFallbackFace(path(rt::xmlAttrText(first.front(), "file")));
    }
}

class PopupScreenTest : public ::testing::Test {
protected:
    // The loop is made current first because the loading further down runs on it. A failed
    // assertion or a skip here returns at once and keeps the test body from running, but TearDown
    // still runs.
    void SetUp() override {
        loop.makeCurrent();
        std::string error;
        renderer = rt::Renderer::createOffscreen(kWidth, kHeight, &error);
        ASSERT_NE(renderer, nullptr) << error;
        display.notifyContextCreated();

        // Stage and screen have the same size and the scales are 1, so a stage position is also
        // the pixel position that the probes read.
        Constants::screenWidth = Constants::stageWidth = kWidth;
        Constants::screenHeight = Constants::stageHeight = kHeight;
        Constants::X_SCALE = Constants::Y_SCALE = Constants::contentScaleFactor = 1;

        const rt::PackageFile sheet("assets/themes/defaultTheme/login/480_800");
        if (!sheet.isDirectory() || !rt::PackageFile(AppTheme::ATLAS_IMAGE).exists()) {
            GTEST_SKIP() << "the packaged art is not in " << rt::PackageFile::applicationDirectory();
        }
        registerPackagedFonts();
        loadSheet(sheet);
        TextHandler::getInstance().setCurrentLang("eng");
        // Waits at most 30 steps of 20, which is 600 on the manual clock, and stops as soon as the
        // texts are in.
        for (int i = 0; i < 30 && !TextHandler::getInstance().isLoaded(); ++i) loop.advance(20);
        MainElementsInfo::resetInstance();
    }

    // The popup manager and the toolkit's factories outlive the fixture, so they are cleared here,
    // while the display and the loop still exist.
    void TearDown() override {
        rt::PopUpManager::instance().removeAllPopUps(true);
        rt::Toolkit::resetFactories();
    }

    // Once per program: the asset manager queues a folder only once, so a second load would find
    // nothing to load and leave the registries as the first one filled them.
    void loadSheet(const rt::PackageFile& sheet) {
        static bool loaded = false;
        if (loaded) return;
        loaded = true;
        auto& assets = IterativeAssetManager::getInstance();
        assets.init(1, false);
        assets.iterativeEnque(sheet);
        double progress = 0;
        assets.loadQueue([&progress](double value) { progress = value; });
        for (int i = 0; i < 2000 && progress < 1; ++i) loop.advance(5);
        ASSERT_EQ(progress, 1) << assets.lastLoadError();
    }

    // A screen under the pop-ups, a packaged picture under the theme's; the theme is the caller's.
    std::shared_ptr<AppTheme> screenOf(const std::string& picture) {
        auto screen = std::make_shared<rt::Sprite>();
        display.setRoot(screen);
        auto theme = std::make_shared<AppTheme>(display.stage());
        screen->addChild(IterativeAssetManager::getInstance().getImage(picture));
        return theme;
    }

    // The order of these members matters: the loop is built from the clock and the display from
    // the loop, and they are destroyed in reverse.
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::Loop loop{clock};
    rt::DisplayRoot display{loop, kWidth, kHeight};
    std::unique_ptr<rt::Renderer> renderer;
};

TEST_F(PopupScreenTest, TwoButtonPopupOverTheModalOverlayWithTheBusyIndicator) {
    auto& texts = TextHandler::getInstance();
    auto theme = screenOf("login_screen");

    PopupMessage message;
    message.headerText = texts.getText("areyouSure");
    message.bodyText = texts.getText("leaveGameMsg");
    message.fontName = Fonts::getInstance().fontRegular;
    std::string pressed;
    auto popup = std::make_shared<GenericPopup>(message, [&pressed](rt::Event& e) {
        pressed = static_cast<rt::DisplayObject*>(e.currentTarget())->name();
    });
    ASSERT_TRUE(popup->hasCancelButton());
    ASSERT_NE(popup->background()->texture(), nullptr);

    auto& popUps = rt::PopUpManager::instance();
    popUps.addPopUp(popup, true, true);
    // show() puts the spinner at the stage's centre, which the centred popup covers; for the picture
    // the spinner alone stands below the popup, above the overlay.
    auto busy = std::make_shared<BusyIndicator>();
    busy->showIndicator();
    ASSERT_NE(busy->spinner(), nullptr);
    popUps.addPopUp(busy, false, false);
    busy->setPosition((kWidth - busy->spinner()->width()) / 2, popup->y() + popup->height() + 40);
    loop.advance(100);
    EXPECT_GT(busy->spinner()->currentFrame(), 0);

    const std::string path = std::string(HC_SCREENSHOT_DIR) + "/popup_screen.png";
    std::string error;
    ASSERT_TRUE(renderer->screenshot(display, path, &error)) << error;
    EXPECT_TRUE(std::filesystem::exists(path));

    // Around the popup the screen shows through the overlay: a quarter of it, three quarters of the
    // overlay's colour.
    const int probes[][2] = {{100, 150}, {300, 200}, {240, 700}};
    std::uint32_t dimmed[3];
    for (int i = 0; i < 3; ++i) dimmed[i] = renderer->pixelAt(probes[i][0], probes[i][1]);
    popUps.removeAllPopUps();
    renderer->renderStage(*display.stage(), rt::Viewport{0, 0, kWidth, kHeight});
    for (int i = 0; i < 3; ++i) {
        const std::uint32_t under = renderer->pixelAt(probes[i][0], probes[i][1]);
        for (int shift : {16, 8, 0}) {
            const double expected =
                0.25 * ((under >> shift) & 0xFF) + 0.75 * ((AppTheme::MODAL_OVERLAY_COLOR >> shift) & 0xFF);
            EXPECT_NEAR(static_cast<double>((dimmed[i] >> shift) & 0xFF), expected, 3) << "probe " << i;
        }
    }

    // The popup stands in the middle with its two buttons side by side.
    EXPECT_DOUBLE_EQ(popup->x(), (kWidth - popup->width()) / 2);
    EXPECT_LT(popup->okButton()->x() + popup->okButton()->width(), popup->cancelButton()->x());
    // The header plate's rivets sit 22 design pixels in from either end (4 wide): the header starts
    // clear of the left one.
    const double art = popup->background()->width() / 460;
    EXPECT_GE(popup->header()->x(), (22 + 4) * art);
    EXPECT_EQ(popup->okButton()->label().text(), texts.getText("ok_btn"));
    EXPECT_EQ(popup->cancelButton()->label().text(), texts.getText("cancel_btn"));
    theme->dispose();
}

// The refill popup's one button says what it does.
TEST_F(PopupScreenTest, TheRefillPopupsButtonReadsBuyChips) {
    auto& texts = TextHandler::getInstance();
    auto theme = screenOf("gameselection_screen");

    PopupMessage message;
    message.bodyText = texts.getText("RefilChips");
    message.fontName = Fonts::getInstance().fontRegular;
    PopupButtons buttons;
    buttons.label1 = "Buy Chips";
    auto popup = std::make_shared<GenericPopup>(message, nullptr, &buttons);
    ASSERT_FALSE(popup->hasCancelButton());
    rt::PopUpManager::instance().addPopUp(popup, true, true);

    const std::string path = std::string(HC_SCREENSHOT_DIR) + "/popup_refill.png";
    std::string error;
    ASSERT_TRUE(renderer->screenshot(display, path, &error)) << error;

    rt::Button& ok = *popup->okButton();
    rt::TextField& label = ok.label();
    EXPECT_EQ(label.text(), "Buy Chips");
    EXPECT_TRUE(label.visible());
    const rt::Rectangle onButton = label.getBounds(&ok);
    EXPECT_GE(onButton.x, 0);
    EXPECT_LE(onButton.right(), ok.width() + 0.01);
    EXPECT_LE(label.textBounds().width, label.width() + 0.5);
    // Drawn, not only prepared: the label's middle shows white strokes over the green picture.
    const rt::Rectangle shown = label.getBounds(display.stage().get());
    int white = 0;
    for (int x = static_cast<int>(shown.x); x < static_cast<int>(shown.right()); ++x) {
        const std::uint32_t px = renderer->pixelAt(x, static_cast<int>(shown.y + shown.height / 2));
        if (((px >> 16) & 0xFF) > 220 && ((px >> 8) & 0xFF) > 220 && (px & 0xFF) > 220) ++white;
    }
    EXPECT_GT(white, 5);
    theme->dispose();
}

}  // namespace
