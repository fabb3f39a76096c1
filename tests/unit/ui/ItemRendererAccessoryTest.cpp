// An item renderer's accessory at its far edge, its icon loader, and scroll text wrapping.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "display/Quad.h"
#include "display/Texture.h"
#include "ui/ImageLoader.h"
#include "ui/ListItemRenderer.h"
#include "ui/ScrollBar.h"
#include "ui/ScrollText.h"
#include "ui/TextRenderer.h"

namespace {

using AccessoryTest = uitest::UiTest;

// Makes a left-aligned renderer with 10 points of padding at each side and a gap of 5. The 50 by
// 40 skin is narrower than the contents tested for width, so the contents decide the measured
// width.
std::shared_ptr<rt::ListItemRenderer> renderer(rt::ListItem item) {
    auto r = std::make_shared<rt::ListItemRenderer>();
    r->setDefaultSkin(std::make_shared<rt::Quad>(50, 40, 0x808080));
    r->setPadding(rt::Padding::symmetric(0, 10));
    r->setGap(5);
    r->setHorizontalAlign(rt::UiButton::HorizontalAlign::Left);
    r->setData(std::move(item));
    return r;
}

TEST_F(AccessoryTest, AnAccessoryTextSitsAtTheRightAndItsRoomCountsInTheSize) {
    rt::ListItem item("Gold");
    item.accessoryText = "2000";
    auto r = renderer(item);
    stage.addChild(r);
    r->validate();
    ASSERT_NE(r->accessoryLabel(), nullptr);
    // The accessory text becomes a label of its own, and that label is the current accessory.
    EXPECT_EQ(r->currentAccessory(), r->accessoryLabel());
    EXPECT_EQ(r->accessoryLabel()->text(), "2000");
    EXPECT_EQ(r->accessoryLabel()->styleName(),
              rt::ListItemRenderer::DEFAULT_CHILD_STYLE_NAME_ACCESSORY_LABEL);
    // padding 10 + "Gold" 40 + gap 5 + "2000" 40 + padding 10.
    EXPECT_DOUBLE_EQ(r->width(), 105);
    // With room to spare, the label stays at the left padding while the accessory moves to the
    // right one, at 250.
    r->setWidth(300);
    r->validate();
    EXPECT_DOUBLE_EQ(r->accessoryLabel()->x(), 300 - 10 - 40);
    EXPECT_DOUBLE_EQ(r->labelRenderer()->x(), 10);
}

// The accessory text keeps its own face and size but reads in the colour of the row's label, in
// every state: dark on a pressed or selected row's light skin, light on a resting row.
TEST_F(AccessoryTest, TheAccessoryTextTakesTheRowsLabelColourInEachState) {
    constexpr std::uint32_t kLight = 0xEEEEEE, kDark = 0x111111, kPressed = 0x222222;
    rt::ListItem item("Bronze room");
    item.accessoryText = "50 min";
    auto r = renderer(item);
    r->setDefaultLabelFormat(rt::TextFormat("Face", 30, kLight));
    r->setDownLabelFormat(rt::TextFormat("Face", 30, kPressed));
    r->setDefaultSelectedLabelFormat(rt::TextFormat("Face", 30, kDark));
    stage.addChild(r);
    r->setWidth(300);
    r->validate();
    ASSERT_NE(r->accessoryLabel(), nullptr);
    // Styled as a theme styles it: a smaller face of its own.
    r->accessoryLabel()->setTextFormat(rt::TextFormat("Small", 14, kLight));
    r->invalidate();
    r->validate();
    auto colour = [&r] { return r->accessoryLabel()->textFormat().color; };
    EXPECT_EQ(colour(), kLight);

    const rt::Point at = centreOf(*r);
    touch(rt::TouchPhase::Began, at.x, at.y);
    r->validate();
    EXPECT_EQ(colour(), kPressed);
    touch(rt::TouchPhase::Ended, at.x, at.y);
    r->setIsSelected(true);
    r->validate();
    EXPECT_EQ(colour(), kDark);
    EXPECT_EQ(r->accessoryLabel()->textFormat().font, "Small");
    EXPECT_DOUBLE_EQ(r->accessoryLabel()->textFormat().size, 14);
    r->setIsSelected(false);
    r->validate();
    EXPECT_EQ(colour(), kLight);
}

// Icon and accessory each have a loader with its own scale: the 20 by 10 icon at 1.5 shows as 30
// by 15, and the 8 by 16 accessory at 2 is 16 wide.
TEST_F(AccessoryTest, PicturesAreLoadedAtTheLoadersTextureScale) {
    rt::ListItem item("Chips", rt::Texture::fromColor(20, 10, 0xFF0000));
    item.accessoryTexture = rt::Texture::fromColor(8, 16, 0x00FF00);
    auto r = renderer(item);
    r->setIconLoaderTextureScale(1.5);
    r->setAccessoryLoaderTextureScale(2);
    stage.addChild(r);
    r->setWidth(300);
    r->validate();
    ASSERT_NE(r->iconLoader(), nullptr);
    EXPECT_EQ(r->currentIcon(), r->iconLoader());
    EXPECT_DOUBLE_EQ(r->iconLoader()->width(), 30);
    EXPECT_DOUBLE_EQ(r->iconLoader()->height(), 15);
    ASSERT_EQ(r->currentAccessory(), r->accessoryLoader());
    EXPECT_DOUBLE_EQ(r->accessoryLoader()->width(), 16);
    EXPECT_DOUBLE_EQ(r->accessoryLoader()->x(), 300 - 10 - 16);
    // An item that leads further shows the toolkit's drill-down picture, when there is one.
    rt::ListItem further("Rooms");
    further.drillDown = true;
    r->setData(further);
    r->validate();
    // The toolkit has no drill-down picture yet, so the flag alone yields no accessory; the
    // previous item's picture must be gone as well.
    EXPECT_EQ(r->currentAccessory(), nullptr);
    rt::Toolkit::setDrillDownAccessoryTexture(rt::Texture::fromColor(6, 12, 0xFFFFFF));
    // The same item is set again so that the renderer chooses its accessory anew, now that the
    // toolkit has a picture.
    r->setData(further);
    r->validate();
    ASSERT_EQ(r->currentAccessory(), r->accessoryLoader());
    EXPECT_EQ(r->accessoryLoader()->source(), rt::Toolkit::drillDownAccessoryTexture());
    // The accessory loader's scale applies to the toolkit's picture too: 6 * 2.
    EXPECT_DOUBLE_EQ(r->accessoryLoader()->width(), 12);
    // A renderer told that items bring no icon drops the item's one.
    r->setData(item);
    r->setItemHasIcon(false);
    r->validate();
    EXPECT_EQ(r->currentIcon(), nullptr);
    // Icons are allowed again, so that the missing icon below is due to the new data and not to
    // this switch.
    r->setItemHasIcon(true);
    // New data without pictures takes them away.
    r->setData(rt::ListItem("Plain"));
    r->validate();
    EXPECT_EQ(r->currentIcon(), nullptr);
    EXPECT_EQ(r->currentAccessory(), nullptr);
}

TEST_F(AccessoryTest, ScrollTextWrapsToItsWidthAndScrollsWhenTaller) {
    auto text = std::make_shared<rt::ScrollText>();
    text->setText(std::string(100, 'x'));  // 1000 points of text on one line
    rt::TextFormat format;
    format.size = 20;
    text->setTextFormat(format);
    text->setPadding(rt::Padding::all(10));
    // Less 10 of padding on each side, this leaves a view of 200 by 40. The 1000 points of text
    // wrap into 1000 / 200 = 5 lines there.
    text->setSize(220, 60);
    stage.addChild(text);
    text->validate();
    ASSERT_NE(text->textRenderer(), nullptr);
    EXPECT_TRUE(text->textRenderer()->wordWrap());
    EXPECT_DOUBLE_EQ(text->textRenderer()->width(), 200);
    // Five lines of 20 points in a 40-point view.
    EXPECT_DOUBLE_EQ(text->maxVerticalScrollPosition(), 100 - 40);
    // Wrapped text is as wide as the view, so there is nothing to scroll sideways.
    EXPECT_DOUBLE_EQ(text->maxHorizontalScrollPosition(), 0);
}

// A scroll text's padding leaves room for its bar beside the lines (more on the right than the
// bar is wide): the bar stands there, so no line runs under it; a container without that padding
// lays the bar over its view's edge as before.
TEST_F(AccessoryTest, AScrollBarThatFitsInThePaddingStandsClearOfTheText) {
    struct Case {
        double rightPadding;
        bool clear;
    };
    for (const Case c : {Case{36, true}, Case{0, false}}) {
        auto text = std::make_shared<rt::ScrollText>();
        text->setText(std::string(100, 'x'));
        rt::TextFormat format;
        format.size = 20;
        text->setTextFormat(format);
        text->setPadding(rt::Padding(10, c.rightPadding, 10, 10));
        text->setSize(220, 60);
        stage.addChild(text);
        text->validate();
        const rt::ScrollBar* bar = text->verticalScrollBar();
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(bar->visible());
        ASSERT_GT(bar->width(), 0);
        const double textRight = 10 + text->textRenderer()->width();
        if (c.clear) {
            EXPECT_GE(bar->x(), textRight) << "the bar lies over the text";
            EXPECT_LE(bar->x() + bar->width(), 220 + 0.01) << "the bar leaves the box";
        } else {
            EXPECT_DOUBLE_EQ(bar->x() + bar->width(), textRight);
        }
        text->removeFromParent(true);
    }
}

}  // namespace
