// What the theme's styling functions give every control kind, at densities of scale 1 and 1.5.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ThemeTestAtlas.h"
#include "WidgetFixture.h"
#include "display/Image.h"
#include "display/NineSliceImage.h"
#include "display/Quad.h"
#include "display/Sprite.h"
#include "ui/ButtonGroup.h"
#include "ui/Callout.h"
#include "ui/Check.h"
#include "ui/DeviceInfo.h"
#include "ui/GroupedList.h"
#include "ui/GroupedListHeaderOrFooterRenderer.h"
#include "ui/GroupedListItemRenderer.h"
#include "ui/Header.h"
#include "ui/ImageLoader.h"
#include "ui/Label.h"
#include "ui/List.h"
#include "ui/ListItemRenderer.h"
#include "ui/NumericStepper.h"
#include "ui/PageIndicator.h"
#include "ui/Panel.h"
#include "ui/PanelScreen.h"
#include "ui/PickerList.h"
#include "ui/PopUpManager.h"
#include "ui/Radio.h"
#include "ui/Screen.h"
#include "ui/ScrollBar.h"
#include "ui/ScrollText.h"
#include "ui/Slider.h"
#include "ui/TabBar.h"
#include "ui/TextFieldTextRenderer.h"
#include "ui/TextInput.h"
#include "ui/ToggleButton.h"
#include "ui/ToggleGroup.h"
#include "ui/ToggleSwitch.h"
#include "ui/Toolkit.h"
#include "ui/UiButton.h"
#include "ui/UiProgressBar.h"
#include "utils/AppTheme.h"

namespace {

using widgets::WidgetFixture;

// Builds real controls under an AppTheme and checks the sizes, text formats and atlas textures
// they end up with. In the parameterised tests the fixture sets the density, creates the theme on
// a root sprite, and add() puts a control under that root and validates it, after which the test
// reads the result. Expected sizes go through s(), so one figure serves both scales. Two further
// tests use the plain WidgetFixture: one for the picker list on a tablet, one for the table of
// registrations. Density and the pop-up root are process-wide, so they are put back after use.
class ControlStyles : public WidgetFixture, public ::testing::WithParamInterface<double> {
protected:
    // The density has to be set before the theme is constructed, because the theme's scale comes
    // from it: 326 * 1.5 = 489 gives 1.5. The root must be on the stage for hit tests to reach the
    // controls. A failed assertion here keeps the test body from running.
    void SetUp() override {
        WidgetFixture::SetUp();
        // The phone's reference density times the scale under test.
        rt::DeviceInfo::setDpi(326 * GetParam());
        themeRoot = std::make_shared<rt::Sprite>();
        stage().addChild(themeRoot);
        theme = std::make_unique<AppTheme>(themeRoot, true, widgets::testThemeAtlas());
        ASSERT_DOUBLE_EQ(theme->scale(), GetParam());
    }
    // Undoes SetUp in reverse. Pop-ups go first, while the theme and root they were opened under
    // still exist; then the pop-up manager, a singleton, is cleared of this test's root. The
    // density is reset before the base fixture tears down, so the next test does not inherit it.
    void TearDown() override {
        rt::PopUpManager::instance().removeAllPopUps(true);
        rt::PopUpManager::instance().setRoot(nullptr);
        themeRoot->removeFromParent();
        theme.reset();
        rt::DeviceInfo::resetDpi();
        WidgetFixture::TearDown();
    }

    // Turns a size at scale 1 into the size expected at the scale under test: s(60) is 60 at scale
    // 1 and 90 at 1.5.
    double s(double size) const { return size * GetParam(); }
    std::shared_ptr<rt::Texture> region(const std::string& name) const {
        return theme->atlas()->getTexture(name);
    }
    // Returns the texture as a bare pointer, for comparing identity with an atlas region. A null
    // skin, or one of another kind such as a Quad, gives null, because dynamic_cast passes null
    // through and fails on unrelated types.
    static const rt::Texture* skinTexture(rt::DisplayObject* skin) {
        if (auto* nine = dynamic_cast<rt::NineSliceImage*>(skin)) return nine->texture().get();
        if (auto* image = dynamic_cast<rt::Image*>(skin)) return image->texture().get();
        return nullptr;
    }
    // Styling is tied to joining the theme's root, so style names, directions and data providers
    // are set before this call. validate() then brings sizes and skins up to date, and the same
    // pointer is returned for use in one expression.
    template <class C>
    std::shared_ptr<C> add(std::shared_ptr<C> control) {
        themeRoot->addChild(control);
        control->validate();
        return control;
    }

    std::shared_ptr<rt::Sprite> themeRoot;
    std::unique_ptr<AppTheme> theme;
};

TEST_P(ControlStyles, APlainButtonMeasuresSixtyAndTakesTouchesWithinEightyEight) {
    auto button = add(std::make_shared<rt::UiButton>());
    button->setPosition(200, 300);
    button->validate();
    EXPECT_DOUBLE_EQ(button->width(), s(60));
    EXPECT_DOUBLE_EQ(button->height(), s(60));
    const double centreX = 200 + s(30), centreY = 300 + s(30);
    // The 88 point touch area reaches 44 from the centre, though the drawn button reaches only 30.
    // A point 43 away on both axes is still inside, which also shows that the area is square and
    // not round. At 45 on either axis it is outside. At scale 1.5 the limit is 66, with 64.5
    // inside and 67.5 outside.
    EXPECT_EQ(stage().hitTest({centreX + s(43), centreY - s(43)}), button.get());
    EXPECT_NE(stage().hitTest({centreX + s(45), centreY}), button.get());
    EXPECT_NE(stage().hitTest({centreX, centreY + s(45)}), button.get());
}

TEST_P(ControlStyles, ButtonGroupButtonsAreLargerAndTheGroupWide) {
    auto group = std::make_shared<rt::ButtonGroup>();
    group->setDataProvider({{"Play", nullptr, true}, {"Rules", nullptr, true}});
    add(group);
    // The second button is the one examined because its y also reveals the gap: the first button's
    // height plus 18. With a first button of exactly 76 it would sit at 94 at scale 1.
    auto* second = group->buttonAt(1);
    ASSERT_NE(second, nullptr);
    EXPECT_DOUBLE_EQ(group->width(), s(560));
    // A lower bound, as the label may make the button taller than 76.
    EXPECT_GE(second->height(), s(76));
    EXPECT_DOUBLE_EQ(second->y(), group->buttonAt(0)->height() + s(18));
    // Formats are compared by value through the pointer, so the button may hold its own copy of
    // the theme's format.
    EXPECT_EQ(*second->currentLabelFormat(), theme->largeUIDarkTextFormat);
    EXPECT_EQ(skinTexture(second->currentSkin()), region("button-up-skin").get());
}

TEST_P(ControlStyles, ToggleSwitchAndSliderTracksAndThumbs) {
    auto toggle = add(std::make_shared<rt::ToggleSwitch>());
    EXPECT_DOUBLE_EQ(toggle->width(), s(140));
    EXPECT_DOUBLE_EQ(toggle->height(), s(60));
    EXPECT_DOUBLE_EQ(toggle->thumb()->width(), s(60));
    // The thumb is drawn 60 wide but answers touches over at least 88, like the plain button.
    EXPECT_DOUBLE_EQ(toggle->thumb()->minTouchWidth(), s(88));
    EXPECT_EQ(skinTexture(toggle->onTrack()->currentSkin()), region("background-skin").get());
    EXPECT_EQ(toggle->offLabel()->textFormat(), theme->smallUILightTextFormat);
    EXPECT_EQ(toggle->onLabel()->textFormat(), theme->smallUISelectedTextFormat);

    auto slider = add(std::make_shared<rt::Slider>());
    EXPECT_DOUBLE_EQ(slider->width(), s(210));
    EXPECT_DOUBLE_EQ(slider->height(), s(60));
    EXPECT_EQ(skinTexture(slider->minimumTrack()->currentSkin()), region("background-skin").get());
    EXPECT_EQ(skinTexture(slider->thumb()->currentSkin()), region("button-up-skin").get());
    auto upright = std::make_shared<rt::Slider>();
    // Set before add(), so the direction is known when the slider is styled and measured. The two
    // sizes then swap: 60 by 210 instead of 210 by 60.
    upright->setDirection(rt::Slider::Direction::Vertical);
    add(upright);
    EXPECT_DOUBLE_EQ(upright->width(), s(60));
    EXPECT_DOUBLE_EQ(upright->height(), s(210));
}

TEST_P(ControlStyles, TabsAreDarkQuadsUntilSelected) {
    auto bar = std::make_shared<rt::TabBar>();
    bar->setDataProvider({rt::ListItem("Lobby"), rt::ListItem("Store")});
    add(bar);
    // Nothing selects a tab here, so the bar itself starts with the first one chosen. That gives
    // one selected and one unselected tab to compare.
    auto* chosen = bar->tabAt(0);
    auto* other = bar->tabAt(1);
    EXPECT_GE(other->height(), s(88));
    auto* quad = dynamic_cast<rt::Quad*>(other->currentSkin());
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->color(), AppTheme::TAB_BACKGROUND_COLOR);
    EXPECT_EQ(skinTexture(chosen->currentSkin()), region("tab-selected-skin").get());
    EXPECT_EQ(*chosen->currentLabelFormat(), theme->smallUIDarkTextFormat);
    EXPECT_EQ(*other->currentLabelFormat(), theme->smallUILightTextFormat);
}

TEST_P(ControlStyles, ItemRenderersOfListsAndPickerLists) {
    // The icon is a region of the test atlas, so the first row has an icon and an accessory text
    // while the "Silver" row has neither.
    rt::ListItem item("Gold", region("picker-list-icon"));
    item.accessoryText = "2000";
    auto list = std::make_shared<rt::List>();
    list->setDataProvider({item, rt::ListItem("Silver")});
    list->setSize(s(400), s(300));
    add(list);
    auto* background = dynamic_cast<rt::Quad*>(list->currentBackgroundSkin());
    ASSERT_NE(background, nullptr);
    EXPECT_DOUBLE_EQ(background->alpha(), 0);  // lists show no background of their own
    auto* renderer = list->itemRendererAt(0);
    // Measured on the row without an icon, so the result is the theme's row height and is not
    // affected by the 100 wide icon of row 0.
    EXPECT_DOUBLE_EQ(list->itemRendererAt(1)->height(), s(88));
    EXPECT_DOUBLE_EQ(renderer->minTouchHeight(), s(88));
    ASSERT_NE(renderer->iconLoader(), nullptr);
    EXPECT_DOUBLE_EQ(renderer->iconLoader()->width(), s(100));
    ASSERT_NE(renderer->accessoryLabel(), nullptr);
    EXPECT_EQ(renderer->accessoryLabel()->textFormat(), theme->smallLightTextFormat);
    EXPECT_EQ(rt::Toolkit::drillDownAccessoryTexture(), region("list-accessory-drill-down-icon"));

    // The pop-ups open under the theme's root, as they do when the root is the stage.
    rt::PopUpManager::instance().setRoot(themeRoot);
    auto picker = std::make_shared<rt::PickerList>();
    picker->setDataProvider({item, rt::ListItem("Silver")});
    add(picker);
    // On a phone the list opens centred. The tablet test further down expects a callout from the
    // same styling.
    EXPECT_EQ(picker->popUpMode(), rt::PickerList::PopUpMode::VerticalCenter);
    EXPECT_DOUBLE_EQ(picker->popUpMargin(), s(24));
    EXPECT_EQ(skinTexture(picker->button()->currentIcon()), region("picker-list-icon").get());
    picker->openList();
    ASSERT_TRUE(picker->isOpen());
    // Read only after the picker is known to be open. The list is validated again so that its row
    // renderers and skins are current before they are inspected.
    auto* popUpList = picker->list();
    popUpList->validate();
    EXPECT_EQ(skinTexture(popUpList->currentBackgroundSkin()), region("background-skin").get());
    EXPECT_DOUBLE_EQ(popUpList->padding().top, s(8));
    EXPECT_EQ(popUpList->verticalScrollPolicy(), rt::ScrollPolicy::On);
    auto* chosen = popUpList->itemRendererAt(0);
    // The item does carry an icon, but the picker's rows do not show it. Their icon is used for
    // the selection mark on the right: a tick texture on the chosen row and a fully transparent
    // quad on the others.
    EXPECT_FALSE(chosen->itemHasIcon());
    EXPECT_EQ(chosen->iconPosition(), rt::UiButton::IconPosition::Right);
    EXPECT_EQ(skinTexture(chosen->currentIcon()), region("picker-list-item-selected-icon").get());
    EXPECT_EQ(dynamic_cast<rt::Quad*>(popUpList->itemRendererAt(1)->currentIcon())->alpha(), 0);
    picker->closeList();
}

TEST_P(ControlStyles, GroupedListsPlainAndInset) {
    // One group with a header, two items and a footer, so both header and footer renderers exist
    // and the inset list has a distinct first and last row.
    rt::ListGroup group{rt::ListItem("Tables"),
                        {rt::ListItem("Bronze"), rt::ListItem("Silver")},
                        rt::ListItem("Antes apply")};
    auto plain = std::make_shared<rt::GroupedList>();
    plain->setDataProvider({group});
    plain->setSize(s(400), s(400));
    add(plain);
    auto* background = dynamic_cast<rt::Quad*>(plain->currentBackgroundSkin());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->color(), AppTheme::LIST_BACKGROUND_COLOR);
    EXPECT_DOUBLE_EQ(background->alpha(), 1);
    auto* header = plain->headerRendererAt(0);
    // The label's height depends on the font, so the expectation is computed from it. At scale 1 a
    // label 30 high gives max(44, 38) = 44, while one 40 high gives 48.
    EXPECT_DOUBLE_EQ(header->height(), std::max(s(44), header->contentLabel()->height() + s(8)));
    EXPECT_EQ(header->contentLabelFormat(), theme->smallUILightTextFormat);
    auto* footer = plain->footerRendererAt(0);
    EXPECT_EQ(footer->horizontalAlign(), rt::GroupedListHeaderOrFooterRenderer::HorizontalAlign::Center);
    EXPECT_EQ(footer->contentLabelFormat(), theme->smallLightTextFormat);
    EXPECT_EQ(skinTexture(plain->itemRendererAt(0, 0)->currentSkin()), region("list-item-up-skin").get());

    auto inset = std::make_shared<rt::GroupedList>();
    // The style name selects the inset styling, so it is set before the list joins the theme's
    // root.
    inset->setStyleName(rt::GroupedList::ALTERNATE_STYLE_NAME_INSET_GROUPED_LIST);
    // The second group has one item and neither header nor footer. Its row is first and last at
    // once and must take the "single" skin, which the two-item group cannot show.
    inset->setDataProvider({group, rt::ListGroup{std::nullopt, {rt::ListItem("Chips")}, std::nullopt}});
    inset->setSize(s(400), s(600));
    add(inset);
    EXPECT_DOUBLE_EQ(inset->padding().left, s(18));
    EXPECT_EQ(skinTexture(inset->itemRendererAt(0, 0)->currentSkin()),
              region("list-inset-item-first-up-skin").get());
    EXPECT_EQ(skinTexture(inset->itemRendererAt(0, 1)->currentSkin()),
              region("list-inset-item-last-up-skin").get());
    EXPECT_EQ(skinTexture(inset->itemRendererAt(1, 0)->currentSkin()),
              region("list-inset-item-single-up-skin").get());
    auto* insetHeader = inset->headerRendererAt(0);
    EXPECT_GE(insetHeader->height(), s(66));
    EXPECT_DOUBLE_EQ(insetHeader->padding().left, s(32));
    // The inset header keeps a background quad but makes it fully transparent, as the plain list's
    // rows' container does not: that one was opaque above.
    EXPECT_DOUBLE_EQ(dynamic_cast<rt::Quad*>(insetHeader->currentBackgroundSkin())->alpha(), 0);
}

TEST_P(ControlStyles, RadiosChecksAndPageIndicatorsShowTheirPictures) {
    auto group = std::make_shared<rt::ToggleGroup>();
    auto radio = std::make_shared<rt::Radio>("Easy");
    // Joining an empty group selects the radio, so it shows its selected icon without a tap.
    radio->setToggleGroup(group);
    add(radio);
    ASSERT_TRUE(radio->isSelected());
    EXPECT_EQ(skinTexture(radio->currentIcon()), region("radio-selected-up-icon").get());
    EXPECT_DOUBLE_EQ(radio->currentIcon()->width(), s(100));
    EXPECT_DOUBLE_EQ(radio->gap(), s(8));
    EXPECT_DOUBLE_EQ(radio->minTouchWidth(), s(88));
    auto check = add(std::make_shared<rt::Check>("Sound"));
    // An unselected check uses the plain background texture as its empty box. After each state
    // change below, validate() has to run before the icon is read, since the icon is picked during
    // validation.
    EXPECT_EQ(skinTexture(check->currentIcon()), region("background-skin").get());
    check->setIsSelected(true);
    check->validate();
    EXPECT_EQ(skinTexture(check->currentIcon()), region("check-selected-up-icon").get());
    check->setIsEnabled(false);
    check->validate();
    EXPECT_EQ(skinTexture(check->currentIcon()), region("check-selected-disabled-icon").get());

    auto indicator = std::make_shared<rt::PageIndicator>();
    indicator->setPageCount(3);
    add(indicator);
    // Three symbols of 100, two gaps of 10 and a padding of 6 at both ends: 300 + 20 + 12 = 332 at
    // scale 1 and 498 at 1.5. The height is one symbol plus the same padding, 112 or 168.
    EXPECT_DOUBLE_EQ(indicator->width(), 3 * s(100) + 2 * s(10) + 2 * s(6));
    EXPECT_DOUBLE_EQ(indicator->height(), s(100) + 2 * s(6));
    // No page is set, so the indicator starts on page 0 and symbol 0 is the selected one.
    auto* selected = dynamic_cast<rt::ImageLoader*>(indicator->symbolAt(0));
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->source(), region("page-indicator-selected-skin"));
    EXPECT_EQ(dynamic_cast<rt::ImageLoader*>(indicator->symbolAt(1))->source(),
              region("page-indicator-normal-skin"));
}

TEST_P(ControlStyles, ScrollTextAndThePanelScreensHeader) {
    auto text = std::make_shared<rt::ScrollText>();
    text->setText("Three of a kind pays 30 to 1.");
    add(text);
    // One side is 36 and the other three are 32, so a value given to the wrong side would show.
    EXPECT_EQ(text->padding(), rt::Padding(s(32), s(36), s(32), s(32)));
    EXPECT_EQ(*text->textFormat(), theme->smallLightTextFormat);

    auto screen = std::make_shared<rt::PanelScreen>();
    screen->setTitle("Settings");
    add(screen);
    // The screen creates this header itself; the test never adds one. It must still have gone
    // through the theme, under the panel header's style name and not the plain header's.
    auto* header = screen->header();
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->isStyled());
    // The panel header's styling: the title in the header format and no background of its own.
    EXPECT_EQ(header->currentBackgroundSkin(), nullptr);
    EXPECT_EQ(*header->titleFormat(), theme->headerTextFormat);
    EXPECT_DOUBLE_EQ(header->padding().top, s(14));
    EXPECT_GE(header->height(), s(88));
    // The counterpart: a header that stands alone does get a background, so the missing one above
    // is due to the panel header's own styling.
    auto plainHeader = add(std::make_shared<rt::Header>("Lobby"));
    EXPECT_NE(plainHeader->currentBackgroundSkin(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Densities, ControlStyles, ::testing::Values(1.0, 1.5),
                         [](const ::testing::TestParamInfo<double>& param) {
                             // gtest allows only letters, digits and underscores in these names,
                             // so 1.5 is written 1_5. Anything other than 1.0 gets the second
                             // name, and duplicate names are rejected, so a third density needs a
                             // name of its own here.
                             return param.param == 1.0 ? std::string("Scale1") : std::string("Scale1_5");
                         });

// On a tablet the picker's list opens in a callout, at least 560 wide and at most 528 high.
TEST_F(WidgetFixture, OnATabletThePickerListOpensInACallout) {
    // Density and screen size are both set before the theme is made. On this screen 264 gives
    // scale 1, where the phone reference of 326 would give about 0.81, so sizes below are written
    // unscaled.
    rt::DeviceInfo::setDpi(264);
    setScreen(1536, 2048);
    auto themeRoot = std::make_shared<rt::Sprite>();
    stage().addChild(themeRoot);
    rt::PopUpManager::instance().setRoot(themeRoot);
    AppTheme theme(themeRoot, true, widgets::testThemeAtlas());
    ASSERT_DOUBLE_EQ(theme.scale(), 1);
    auto picker = std::make_shared<rt::PickerList>();
    std::vector<rt::ListItem> many;
    // Twelve rows are enough to overflow the height limit, so the list has to be cut off and
    // scroll.
    for (int i = 0; i < 12; ++i) many.emplace_back("Room " + std::to_string(i));
    picker->setDataProvider(many);
    themeRoot->addChild(picker);
    picker->validate();
    EXPECT_EQ(picker->popUpMode(), rt::PickerList::PopUpMode::Callout);
    picker->openList();
    ASSERT_TRUE(picker->isOpen());
    rt::List* list = picker->list();
    EXPECT_NE(dynamic_cast<rt::Callout*>(list->parent()), nullptr);
    list->validate();
    EXPECT_GE(list->width(), 560);
    EXPECT_DOUBLE_EQ(list->height(), 528);  // twelve items of 88 would be 1056
    // The phone's pop-up list has a padding of 8; inside a callout it has none.
    EXPECT_DOUBLE_EQ(list->padding().top, 0);
    // This test uses the plain fixture, without the ControlStyles teardown, so it restores the
    // shared state itself: pop-ups first, then the pop-up root, the screen size and the density.
    // The local theme outlives these steps and is destroyed at the end of the scope, before the
    // root.
    picker->closeList();
    rt::PopUpManager::instance().removeAllPopUps(true);
    rt::PopUpManager::instance().setRoot(nullptr);
    themeRoot->removeFromParent();
    setScreen(480, 800);
    rt::DeviceInfo::resetDpi();
}

// Every kind and style name the theme answers for, in the order they are registered.
TEST_F(WidgetFixture, AllFiftyOneRegistrationsAreInPlace) {
    // The root is not on the stage. Styling works all the same, as the track at the end shows.
    auto root = std::make_shared<rt::Sprite>();
    AppTheme theme(root, true, widgets::testThemeAtlas());
    using B = rt::UiButton;
    using G = rt::GroupedList;
    using R = rt::GroupedListHeaderOrFooterRenderer;
    using I = rt::GroupedListItemRenderer;
    // The numbers label the registrations in failure messages. There are 50 rows for 51
    // registrations, because 6 and 12 are both for the unnamed button style and one lookup covers
    // them. Rows 1 and 2 ask about a base class and its subclasses; the rest ask about one type,
    // with or without a style name. The table proves presence, not order.
    const std::vector<std::pair<const char*, bool>> registered = {
        {"1 screen", theme.hasInitializerForSubclasses<rt::Screen>()},
        {"2 panel screen", theme.hasInitializerForSubclasses<rt::PanelScreen>()},
        {"3 label", theme.hasInitializer<rt::Label>()},
        {"4 accessory label", theme.hasInitializer<rt::TextFieldTextRenderer>(
                                  rt::ListItemRenderer::DEFAULT_CHILD_STYLE_NAME_ACCESSORY_LABEL)},
        {"5 scroll text", theme.hasInitializer<rt::ScrollText>()},
        {"6, 12 button", theme.hasInitializer<B>()},
        {"7 call to action", theme.hasInitializer<B>(B::ALTERNATE_STYLE_NAME_CALL_TO_ACTION_BUTTON)},
        {"8 quiet", theme.hasInitializer<B>(B::ALTERNATE_STYLE_NAME_QUIET_BUTTON)},
        {"9 danger", theme.hasInitializer<B>(B::ALTERNATE_STYLE_NAME_DANGER_BUTTON)},
        {"10 back", theme.hasInitializer<B>(B::ALTERNATE_STYLE_NAME_BACK_BUTTON)},
        {"11 forward", theme.hasInitializer<B>(B::ALTERNATE_STYLE_NAME_FORWARD_BUTTON)},
        {"13 button group button", theme.hasInitializer<B>(rt::ButtonGroup::DEFAULT_CHILD_STYLE_NAME_BUTTON)},
        {"14 switch thumb", theme.hasInitializer<B>(rt::ToggleSwitch::DEFAULT_CHILD_STYLE_NAME_THUMB)},
        {"15 slider thumb", theme.hasInitializer<B>(rt::Slider::DEFAULT_CHILD_STYLE_NAME_THUMB)},
        {"16 picker button", theme.hasInitializer<B>(rt::PickerList::DEFAULT_CHILD_STYLE_NAME_BUTTON)},
        {"17 tab", theme.hasInitializer<rt::ToggleButton>(rt::TabBar::DEFAULT_CHILD_STYLE_NAME_TAB)},
        {"18 minimum track", theme.hasInitializer<B>(rt::Slider::DEFAULT_CHILD_STYLE_NAME_MINIMUM_TRACK)},
        {"19 maximum track", theme.hasInitializer<B>(rt::Slider::DEFAULT_CHILD_STYLE_NAME_MAXIMUM_TRACK)},
        {"20 switch track", theme.hasInitializer<B>(rt::ToggleSwitch::DEFAULT_CHILD_STYLE_NAME_ON_TRACK)},
        {"21 scroll bar thumb", theme.hasInitializer<B>(rt::ScrollBar::DEFAULT_CHILD_STYLE_NAME_THUMB)},
        {"22 button group", theme.hasInitializer<rt::ButtonGroup>()},
        {"23 item renderer", theme.hasInitializer<rt::ListItemRenderer>()},
        {"24 picker item renderer",
         theme.hasInitializer<rt::ListItemRenderer>(rt::PickerList::DEFAULT_CHILD_STYLE_NAME_ITEM_RENDERER)},
        {"25 grouped item renderer", theme.hasInitializer<I>()},
        {"26 inset item", theme.hasInitializer<I>(G::ALTERNATE_CHILD_STYLE_NAME_INSET_ITEM_RENDERER)},
        {"27 inset first", theme.hasInitializer<I>(G::ALTERNATE_CHILD_STYLE_NAME_INSET_FIRST_ITEM_RENDERER)},
        {"28 inset last", theme.hasInitializer<I>(G::ALTERNATE_CHILD_STYLE_NAME_INSET_LAST_ITEM_RENDERER)},
        {"29 inset single",
         theme.hasInitializer<I>(G::ALTERNATE_CHILD_STYLE_NAME_INSET_SINGLE_ITEM_RENDERER)},
        {"30 group header", theme.hasInitializer<R>()},
        {"31 group footer", theme.hasInitializer<R>(G::DEFAULT_CHILD_STYLE_NAME_FOOTER_RENDERER)},
        {"32 inset header", theme.hasInitializer<R>(G::ALTERNATE_CHILD_STYLE_NAME_INSET_HEADER_RENDERER)},
        {"33 inset footer", theme.hasInitializer<R>(G::ALTERNATE_CHILD_STYLE_NAME_INSET_FOOTER_RENDERER)},
        {"34 radio", theme.hasInitializer<rt::Radio>()},
        {"35 check", theme.hasInitializer<rt::Check>()},
        {"36 slider", theme.hasInitializer<rt::Slider>()},
        {"37 toggle switch", theme.hasInitializer<rt::ToggleSwitch>()},
        {"38 text input", theme.hasInitializer<rt::TextInput>()},
        {"39 stepper input",
         theme.hasInitializer<rt::TextInput>(rt::NumericStepper::DEFAULT_CHILD_STYLE_NAME_TEXT_INPUT)},
        {"40 page indicator", theme.hasInitializer<rt::PageIndicator>()},
        {"41 progress bar", theme.hasInitializer<rt::UiProgressBar>()},
        {"42 picker list", theme.hasInitializer<rt::PickerList>()},
        {"43 header", theme.hasInitializer<rt::Header>()},
        {"44 panel header", theme.hasInitializer<rt::Header>(rt::Panel::DEFAULT_CHILD_STYLE_NAME_HEADER)},
        {"45 callout", theme.hasInitializer<rt::Callout>()},
        {"46 list", theme.hasInitializer<rt::List>()},
        {"47 picker's list", theme.hasInitializer<rt::List>(rt::PickerList::DEFAULT_CHILD_STYLE_NAME_LIST)},
        {"48 grouped list", theme.hasInitializer<G>()},
        {"49 inset grouped list", theme.hasInitializer<G>(G::ALTERNATE_STYLE_NAME_INSET_GROUPED_LIST)},
        {"50 panel", theme.hasInitializer<rt::Panel>()},
        {"51 scroll container", theme.hasInitializer<rt::ScrollContainer>()},
    };
    // EXPECT rather than ASSERT, so one run reports all missing registrations by name.
    for (const auto& [name, present] : registered) EXPECT_TRUE(present) << name;
    // A part whose registration does nothing keeps what the toolkit or its owner gave it.
    auto track = std::make_shared<rt::UiButton>();
    // The style name goes on before addChild(), because the track is already marked as styled when
    // that call returns, ahead of validate().
    track->setStyleName(rt::Slider::DEFAULT_CHILD_STYLE_NAME_MINIMUM_TRACK);
    root->addChild(track);
    EXPECT_TRUE(track->isStyled());
    track->validate();
    // Styled yet without a skin: registration 18 exists but assigns none. The slider test sees
    // "background-skin" on the same part, so there the skin comes from outside this part's own
    // registration.
    EXPECT_EQ(track->currentSkin(), nullptr);
}

}  // namespace
