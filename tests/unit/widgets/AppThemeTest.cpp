/*
 * Checks the theme that styles UI controls, from the density arithmetic up to the controls it
 * dresses. A static calculation turns dpi, content scale and device kind into one scale factor,
 * and a built theme multiplies its font sizes, paddings and touch areas by it. The fixture owns a
 * root sprite on the stage; a theme bound to that root styles what is added beneath it and keeps a
 * tiled background as its lowest child. Screen, density and language have to be in place before a
 * theme is constructed, because the tests read the results straight from the new object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ThemeTestAtlas.h"
#include "WidgetFixture.h"
#include "core/Trace.h"
#include "display/NineSliceImage.h"
#include "display/Quad.h"
#include "display/Sprite.h"
#include "display/TiledImage.h"
#include "display/Viewport.h"
#include "ui/DeviceInfo.h"
#include "ui/Label.h"
#include "ui/NumericStepper.h"
#include "ui/ScrollBar.h"
#include "ui/TextInput.h"
#include "ui/Toolkit.h"
#include "ui/UiButton.h"
#include "utils/AppTheme.h"
#include "utils/AppThemeSkins.h"
#include "utils/Fonts.h"
#include "utils/LanguageUtils.h"
#include "utils/TextHandler.h"

namespace {

using widgets::WidgetFixture;

class AppThemeTest : public WidgetFixture {
protected:
    // The base fixture goes first because stage() is needed to attach the root. A density of 326
    // equals the phone reference density, so a phone at content scale 1 gets a scale of 326 / 326
    // = 1.
    void SetUp() override {
        WidgetFixture::SetUp();
        rt::DeviceInfo::setDpi(326);
        themeRoot = std::make_shared<rt::Sprite>();
        stage().addChild(themeRoot);
    }
    // Undoes SetUp in reverse order: the root leaves while the stage still exists, and the density
    // set through static calls is reset so that it does not carry over into the next test.
    void TearDown() override {
        themeRoot->removeFromParent();
        rt::DeviceInfo::resetDpi();
        WidgetFixture::TearDown();
    }

    // A null root falls back to the fixture's themeRoot. The caller owns the theme, and as a local
    // in a test body it is destroyed before TearDown takes the root off the stage.
    std::unique_ptr<AppTheme> makeTheme(std::shared_ptr<rt::DisplayObjectContainer> root = nullptr) {
        return std::make_unique<AppTheme>(root ? root : themeRoot, true, widgets::testThemeAtlas());
    }

    // Reads the scratch language list and makes `language` the language in force.
    void useLanguage(const std::string& language) {
        // Loading finishes only as the loop runs, so 20 steps of 20 give it 400 units of simulated
        // time before the loaded flag is checked.
        LanguageUtils::getInstance().load();
        for (int i = 0; i < 20; ++i) loop().advance(20);
        // A failed ASSERT returns from this helper only; the calling test goes on with its next
        // statement.
        ASSERT_TRUE(LanguageUtils::getInstance().isLoaded());
        ASSERT_TRUE(TextHandler::getInstance().setCurrentLang(language));
    }

    std::shared_ptr<rt::Sprite> themeRoot;
};

TEST(AppThemeDensity, ScaleFollowsTheScreenDensity) {
    struct Case {
        const char* name;
        double dpi;
        double contentScale;
        bool tablet;
        bool scaleToDPI;
        int scaledDensity;
        int originalDPI;
        double scale;
    };
    // The scaled density is dpi divided by content scale, cut to a whole number: 445 / 2 = 222.5
    // gives 222. It is then divided by a reference density, 326 for phones and 264 for tablets.
    // With scaleToDPI off the reference is the device's own density, so 300 / 300 gives 1.
    const std::vector<Case> cases = {
        {"phone 480 dpi", 480, 1, false, true, 480, 326, 480.0 / 326},
        {"phone 240 dpi", 240, 1, false, true, 240, 326, 240.0 / 326},
        {"tablet 264 dpi", 264, 1, true, true, 264, 264, 1},
        {"content scale 2, 445 dpi", 445, 2, false, true, 222, 326, 222.0 / 326},
        {"own density when not scaling", 300, 1, false, false, 300, 300, 1},
        {"unset content scale counts as 1", 326, std::nan(""), false, true, 326, 326, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = AppTheme::computeDensity(c.dpi, c.contentScale, c.tablet, c.scaleToDPI);
        EXPECT_EQ(d.scaledDensity, c.scaledDensity);
        EXPECT_EQ(d.originalDPI, c.originalDPI);
        EXPECT_NEAR(d.scale, c.scale, 1e-12);
    }
    // The same ratios as rounded decimals, independent of the fractions in the table: 240 / 326 is
    // about 0.7362 and 222 / 326 about 0.6810.
    EXPECT_NEAR(AppTheme::computeDensity(240, 1, false, true).scale, 0.736, 5e-4);
    EXPECT_NEAR(AppTheme::computeDensity(445, 2, false, true).scale, 0.681, 5e-4);
}

TEST_F(AppThemeTest, SizesOfABuiltThemeFollowTheDevice) {
    struct Case {
        const char* name;
        double dpi;
        int screenW, screenH;
        double viewportScale;
        double scale;
        double header;
    };
    // The last row has a viewport of 960 by 1600 and expects 222 / 326, so the theme has to work
    // out a content scale of 2 by itself. The tablet row expects exactly 1, which needs the 1536
    // by 2048 screen at 264 dpi to be recognised as a tablet.
    const std::vector<Case> cases = {
        {"phone 480 dpi", 480, 480, 800, 1, 480.0 / 326, 53},
        {"phone 240 dpi", 240, 480, 800, 1, 240.0 / 326, 27},
        {"tablet 264 dpi", 264, 1536, 2048, 1, 1, 36},
        {"content scale 2, 445 dpi", 445, 960, 1600, 2, 222.0 / 326, std::round(36 * 222.0 / 326)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Density, screen and viewport are all set before makeTheme, since the sizes are read from
        // the new theme without any later update.
        rt::DeviceInfo::setDpi(c.dpi);
        setScreen(c.screenW, c.screenH);
        root->setViewport(rt::Viewport{0, 0, 480 * c.viewportScale, 800 * c.viewportScale});
        auto theme = makeTheme();
        EXPECT_NEAR(theme->scale(), c.scale, 1e-12);
        // The header size is rounded to a whole number, unlike the sizes below: 36 * 480 / 326 =
        // 53.006 gives 53, and 36 * 240 / 326 = 26.503 gives 27.
        EXPECT_DOUBLE_EQ(theme->headerTextFormat.size, c.header);
        EXPECT_DOUBLE_EQ(theme->smallUILightTextFormat.size, 24 * c.scale);  // not rounded
        EXPECT_DOUBLE_EQ(theme->largeDisabledTextFormat.size, 28 * c.scale);

        auto button = themeRoot->addChild(std::make_shared<rt::UiButton>("Play"));
        button->validate();
        EXPECT_DOUBLE_EQ(button->minWidth(), 60 * c.scale);
        EXPECT_DOUBLE_EQ(button->minTouchHeight(), 88 * c.scale);
        // The small tolerance absorbs floating point error when the width lands exactly on the
        // scaled minimum.
        EXPECT_GE(button->width(), 60 * c.scale - 1e-9);
        // Takes the button off the shared root so that the next row's theme starts without a
        // control from this one.
        button->removeFromParent(true);
    }
}

TEST_F(AppThemeTest, TextFormatsTakeTheFacesAndColours) {
    auto theme = makeTheme();
    EXPECT_EQ(theme->headerTextFormat.font, theme->fontBold());
    EXPECT_EQ(theme->headerTextFormat.color, AppTheme::LIGHT_TEXT_COLOR);
    EXPECT_TRUE(theme->headerTextFormat.bold);
    EXPECT_EQ(theme->smallUISelectedTextFormat.color, AppTheme::SELECTED_TEXT_COLOR);
    EXPECT_EQ(theme->largeUIDarkTextFormat.color, AppTheme::DARK_TEXT_COLOR);
    EXPECT_EQ(theme->smallDisabledTextFormat.font, theme->fontRegular());
    EXPECT_EQ(theme->smallDisabledTextFormat.color, AppTheme::DISABLED_TEXT_COLOR);
    EXPECT_FALSE(theme->smallLightTextFormat.bold);
}

TEST_F(AppThemeTest, FacesOfTheLanguageArePublishedToFonts) {
    struct Case {
        const char* language;
        const char* bold;
        const char* regular;
    };
    // An unknown code such as "zz" must still be accepted by setCurrentLang, because useLanguage
    // asserts that. The theme then falls back to the same faces as for "eng".
    const std::vector<Case> cases = {
        {"eng", "NotoSansUI-Bold", "NotoSansUI-Regular"},
        {"th", "NotoSansThaiUI-Bold", "NotoSansThaiUI-Regular"},
        {"zz", "NotoSansUI-Bold", "NotoSansUI-Regular"},  // not in the list
    };
    rt::TraceCapture quiet;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The language must be in force before the theme is built, since the faces are checked
        // directly after construction.
        useLanguage(c.language);
        auto theme = makeTheme();
        EXPECT_EQ(theme->fontBold(), c.bold);
        EXPECT_EQ(theme->fontRegular(), c.regular);
        EXPECT_EQ(Fonts::getInstance().fontBold, c.bold);
        EXPECT_EQ(Fonts::getInstance().fontRegular, c.regular);
        EXPECT_EQ(theme->smallDarkTextFormat.font, c.regular);
    }
    // TextHandler is a singleton, so the last language tried would otherwise stay in force for
    // later tests.
    useLanguage("eng");
}

TEST_F(AppThemeTest, StylingReachesControlsAddedUnderTheRoot) {
    auto theme = makeTheme();
    const double s = theme->scale();

    auto panel = themeRoot->addChild(std::make_shared<rt::Sprite>());
    // The button is a grandchild of the root, which shows that styling covers the whole subtree
    // and not just direct children. It counts as styled as soon as it is added; its skin and label
    // format are read only after validate().
    auto button = panel->addChild(std::make_shared<rt::UiButton>("Deal"));
    EXPECT_TRUE(button->isStyled());
    button->validate();
    auto* skin = dynamic_cast<rt::NineSliceImage*>(button->currentSkin());
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->texture(), theme->atlas()->getTexture("button-up-skin"));
    EXPECT_DOUBLE_EQ(skin->textureScale(), s);
    ASSERT_NE(button->currentLabelFormat(), nullptr);
    EXPECT_EQ(*button->currentLabelFormat(), theme->smallUIDarkTextFormat);
    EXPECT_DOUBLE_EQ(button->padding().left, 16 * s);
    EXPECT_DOUBLE_EQ(button->gap(), 12 * s);

    auto back = std::make_shared<rt::UiButton>("Back");
    // The style name is set before the button is added, because joining the tree is what picks the
    // style. The wider left padding of 28 instead of 16 proves that the back button variant was
    // chosen.
    back->setStyleName(rt::UiButton::ALTERNATE_STYLE_NAME_BACK_BUTTON);
    themeRoot->addChild(back);
    EXPECT_DOUBLE_EQ(back->padding().left, 28 * s);

    auto label = themeRoot->addChild(std::make_shared<rt::Label>("Chips"));
    ASSERT_TRUE(label->textFormat().has_value());
    EXPECT_EQ(*label->textFormat(), theme->smallLightTextFormat);

    // Outside the root nothing is styled.
    auto outside = stage().addChild(std::make_shared<rt::UiButton>("Elsewhere"));
    EXPECT_FALSE(outside->isStyled());
    outside->removeFromParent(true);
}

TEST_F(AppThemeTest, StepperInputTakesItsOwnStylingAndALaterRegistrationWins) {
    auto theme = makeTheme();
    const double s = theme->scale();

    auto stepper = themeRoot->addChild(std::make_shared<rt::NumericStepper>());
    stepper->validate();
    ASSERT_NE(stepper->textInput(), nullptr);
    EXPECT_TRUE(stepper->textInput()->isStyled());
    ASSERT_TRUE(stepper->textInput()->textEditorFormat().has_value());
    // Centred text tells the stepper's own input style from the general one, which the plain
    // TextInput below shows to be left aligned.
    EXPECT_EQ(stepper->textInput()->textEditorFormat()->hAlign, rt::HAlign::Center);
    EXPECT_DOUBLE_EQ(stepper->textInput()->textEditorFormat()->size, 24 * s);

    auto plain = themeRoot->addChild(std::make_shared<rt::TextInput>());
    EXPECT_EQ(plain->textEditorFormat()->hAlign, rt::HAlign::Left);
    EXPECT_EQ(plain->textEditorFormat()->font, "Helvetica");
    EXPECT_EQ(plain->textEditorFormat()->color, 0xE5E5E5u);

    bool replaced = false;
    // Registers a second initializer for the same type and style name. It has to replace the
    // theme's own for steppers made from now on, so a fresh stepper is needed to see it run.
    theme->setInitializer<rt::TextInput>([&replaced](rt::TextInput&) { replaced = true; },
                                         rt::NumericStepper::DEFAULT_CHILD_STYLE_NAME_TEXT_INPUT);
    auto later = themeRoot->addChild(std::make_shared<rt::NumericStepper>());
    later->validate();
    EXPECT_TRUE(replaced);
}

TEST_F(AppThemeTest, ScrollBarThumbsKeepTheThemesOwnSkin) {
    auto theme = makeTheme();
    auto bar = theme->verticalScrollBarFactory();
    themeRoot->addChild(bar);
    bar->validate();
    ASSERT_NE(bar->thumb(), nullptr);
    auto* thumbSkin = bar->thumb()->currentSkin();
    ASSERT_NE(thumbSkin, nullptr);
    // Plain buttons get a NineSliceImage, as the styling test shows, so a failed cast means that
    // the general button style did not overwrite the thumb's skin.
    EXPECT_EQ(dynamic_cast<rt::NineSliceImage*>(thumbSkin), nullptr);  // not the plain button's skin
    EXPECT_DOUBLE_EQ(bar->padding().top, 4 * theme->scale());
    EXPECT_DOUBLE_EQ(bar->padding().left, 0);
}

TEST_F(AppThemeTest, ModalOverlayIsTheThemesDarkQuad) {
    auto theme = makeTheme();
    // The theme must be alive here: the overlay comes from the toolkit's static factory function,
    // yet is expected to have the theme's colour and opacity.
    auto overlay = std::dynamic_pointer_cast<rt::Quad>(rt::Toolkit::createPopUpOverlay());
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->color(), 0x1A1816u);
    EXPECT_DOUBLE_EQ(overlay->alpha(), 0.75);
    EXPECT_DOUBLE_EQ(overlay->width(), 100);
}

TEST_F(AppThemeTest, TiledBackgroundLiesUnderEverythingAndFollowsResizes) {
    // Added before the theme exists, so finding the background at index 0 proves that it is
    // inserted beneath existing children rather than appended.
    auto screen = themeRoot->addChild(std::make_shared<rt::Sprite>());
    auto theme = makeTheme();
    auto background = theme->background();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(themeRoot->getChildAt(0), background);
    EXPECT_EQ(background->texture(), theme->atlas()->getTexture("primary-background"));
    EXPECT_DOUBLE_EQ(background->width(), 480);
    EXPECT_DOUBLE_EQ(background->height(), 800);

    stage().setStageSize(600, 1000);
    EXPECT_DOUBLE_EQ(background->width(), 600);
    EXPECT_DOUBLE_EQ(background->height(), 1000);

    // Leaving the stage makes the theme drop and dispose its background, so the screen moves back
    // to index 0. The local pointer keeps the object reachable for the isDisposed check.
    themeRoot->removeFromParent();
    EXPECT_EQ(theme->background(), nullptr);
    EXPECT_TRUE(background->isDisposed());
    EXPECT_EQ(themeRoot->getChildAt(0), screen);
    stage().setStageSize(480, 800);

    // A root that joins the stage later gets its background then.
    stage().addChild(themeRoot);
    ASSERT_NE(theme->background(), nullptr);
    EXPECT_EQ(themeRoot->getChildAt(0), theme->background());
    theme->dispose();
    EXPECT_EQ(theme->background(), nullptr);
    // Only the screen sprite is left, so disposing the theme removed the background it had added.
    EXPECT_EQ(themeRoot->numChildren(), 1);
}

TEST_F(AppThemeTest, MissingAtlasRegionsAreTracedAndDrawNothing) {
    // The capture has to start before the theme is constructed, because the missing regions are
    // reported during construction.
    rt::TraceCapture trace;
    // Built directly instead of through makeTheme, which would pass the complete atlas. The
    // argument 2 matches the two missing regions named in the trace.
    AppTheme theme(themeRoot, true, widgets::testThemeAtlas(2));
    EXPECT_TRUE(trace.contains("AppTheme : Message = the theme atlas lacks 2 regions"));
    EXPECT_EQ(theme.backgroundSkinTextures().texture, nullptr);
    auto button = themeRoot->addChild(std::make_shared<rt::UiButton>("Still works"));
    button->validate();
    EXPECT_TRUE(button->isStyled());
}

}  // namespace
