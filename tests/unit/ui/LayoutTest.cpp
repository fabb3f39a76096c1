/*
 * Checks how labels, headers, panel screens, progress bars, screens and callouts measure and place
 * their parts, and how the device density decides what counts as a tablet. Controls are given
 * skins of known size, so positions follow by plain arithmetic; text counts 10 points per
 * character whatever its format size, and one line is as high as that size. Setters are followed
 * by validate(), or by a size getter that brings the layout up to date itself. Device density and
 * callout stage padding are static state, so the tests that set them put them back.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "display/RenderSupport.h"
#include "ui/Callout.h"
#include "ui/DeviceInfo.h"
#include "ui/Header.h"
#include "ui/Label.h"
#include "ui/PanelScreen.h"
#include "ui/PopUpManager.h"
#include "ui/Screen.h"
#include "ui/UiButton.h"
#include "ui/UiEvents.h"
#include "ui/UiProgressBar.h"

namespace {

class LayoutTest : public uitest::UiTest {};

TEST_F(LayoutTest, LabelMeasuresItsTextWithPaddingAndWraps) {
    rt::Label label("Hello");
    label.setTextFormat(rt::TextFormat("Face", 20));
    // The order is top, right, bottom, left: 4 + 8 = 12 are added to the width and 2 + 6 = 8 to
    // the height, and the text starts at x 8.
    label.setPadding(rt::Padding(2, 4, 6, 8));
    EXPECT_DOUBLE_EQ(label.width(), 50 + 12);
    EXPECT_DOUBLE_EQ(label.height(), 20 + 8);
    label.setText("A rather long line");  // 18 characters, 180 points
    label.setWordWrap(true);
    label.setWidth(112);  // 100 points inside the padding
    // 180 points of text in 100 points of room need two lines of 20.
    EXPECT_DOUBLE_EQ(label.height(), 2 * 20 + 8);
    EXPECT_DOUBLE_EQ(label.textRenderer()->x(), 8);
}

TEST_F(LayoutTest, HeaderCentresItsTitleBetweenItsItems) {
    rt::Header header("Store");  // 50 points
    header.setTitleFormat(rt::TextFormat("Face", 36));
    header.setPadding(rt::Padding::all(14));
    header.setGap(8);
    header.setMinHeight(88);
    auto back = skin(60, 40);
    auto next = skin(40, 40);
    header.setLeftItems({back});
    header.setRightItems({next});
    header.setWidth(480);
    header.validate();
    EXPECT_DOUBLE_EQ(header.height(), 88);
    EXPECT_DOUBLE_EQ(back->x(), 14);
    // The 40-point item is centred in the header's height: (88 - 40) / 2.
    EXPECT_DOUBLE_EQ(back->y(), 24);
    EXPECT_DOUBLE_EQ(next->x(), 480 - 14 - 40);
    // The title is centred on the whole header, not on the space between the items, which differ
    // in width.
    EXPECT_DOUBLE_EQ(header.titleRenderer()->x(), (480 - 50) / 2.0);
    // A title too long for the middle is cut to the room the items leave.
    header.setTitle(std::string(60, 'x'));
    header.setTitleGap(12);
    header.validate();
    EXPECT_DOUBLE_EQ(header.titleRenderer()->x(), 14 + 60 + 12);
    // 600 points of title do not fit, so it gets what is left: 480 less paddings, items and the
    // title gap of 12 on both sides, which is 328. The title gap stands here in place of the
    // general gap of 8.
    EXPECT_DOUBLE_EQ(header.titleRenderer()->width(), 480 - 14 - 60 - 12 - 12 - 40 - 14);
}

TEST_F(LayoutTest, PanelScreenContentStartsBelowItsHeaderOrAtTheTopWhenItIsHidden) {
    class HiddenHeaderView : public rt::PanelScreen {
    protected:
        void createHeader() override {
            // The base method has to run first, because header() has nothing to hide until it has
            // created one.
            PanelScreen::createHeader();
            header()->setVisible(false);
        }
    };
    rt::PanelScreen shown;
    shown.setHeaderFactory([] {
        auto h = std::make_shared<rt::Header>();
        h->setMinHeight(88);
        return h;
    });
    auto content = shown.addContent(skin(100, 100));
    shown.validate();
    // Bounds are taken relative to the screen, so they include the offset of the container that
    // holds the content.
    EXPECT_EQ(content->getBounds(&shown).y, 88);
    EXPECT_EQ(shown.header()->styleName(), rt::PanelScreen::DEFAULT_CHILD_STYLE_NAME_HEADER);

    HiddenHeaderView hidden;
    auto top = hidden.addContent(skin(100, 100));
    // addChild bypasses the content container that addContent fills, so this quad keeps the
    // position set on the next line.
    auto raw = hidden.addChild(skin(300, 40));  // on the view itself, as the table's pictures are
    raw->setPosition(0, 500);
    hidden.validate();
    EXPECT_EQ(top->getBounds(&hidden).y, 0);
    // The raw child ends at 500 + 40, far below the content's 100.
    EXPECT_DOUBLE_EQ(hidden.height(), 540);  // it measures what sits on it too
    EXPECT_DOUBLE_EQ(hidden.width(), 300);
}

TEST_F(LayoutTest, PanelContentScrollsOnlyWhereThePolicyAllows) {
    auto panel = std::make_shared<rt::PanelScreen>();
    panel->setSize(200, 200);
    panel->addContent(skin(200, 600));
    stage.addChild(panel);
    panel->validate();
    // Read from the panel and not assumed, since no header height is set here. The content's view
    // is what the header leaves of the 200 points.
    double headerH = panel->header()->height();
    EXPECT_DOUBLE_EQ(panel->maxVerticalScrollPosition(), 600 - (200 - headerH));
    // The finger moves up by 50, so the content scrolls down by 50.
    drag(100, 150, 100, 100);
    EXPECT_DOUBLE_EQ(panel->verticalScrollPosition(), 50);
    // Switching the policy off also takes back the scrolling already done: the position returns to
    // 0 on the next validate.
    panel->setVerticalScrollPolicy(rt::ScrollPolicy::Off);
    panel->validate();
    EXPECT_DOUBLE_EQ(panel->verticalScrollPosition(), 0);
    drag(100, 150, 100, 100);
    EXPECT_DOUBLE_EQ(panel->verticalScrollPosition(), 0);
}

// The fill keeps its skin's own width of 8 at the minimum and grows over the remaining 232: half
// way it is 8 + 116 = 124, at the maximum 240.
TEST_F(LayoutTest, ProgressBarFillFollowsTheValue) {
    rt::UiProgressBar bar;
    bar.setBackgroundSkin(skin(240, 22));
    auto fill = skin(8, 22);
    bar.setFillSkin(fill);
    bar.setMinimum(0);
    bar.setMaximum(200);
    bar.setValue(100);
    bar.validate();
    EXPECT_DOUBLE_EQ(bar.width(), 240);
    EXPECT_DOUBLE_EQ(fill->width(), 8 + (240 - 8) * 0.5);
    // Values outside the limits are clamped, 500 to 200 and -5 to 0, so the fill neither leaves
    // the background nor gets narrower than its skin.
    bar.setValue(500);
    bar.validate();
    EXPECT_DOUBLE_EQ(bar.value(), 200);
    EXPECT_DOUBLE_EQ(fill->width(), 240);
    bar.setValue(-5);
    bar.validate();
    EXPECT_DOUBLE_EQ(fill->width(), 8);
    auto disabledFill = skin(8, 22);
    bar.setFillDisabledSkin(disabledFill);
    bar.setIsEnabled(false);
    bar.validate();
    EXPECT_EQ(bar.currentFillSkin(), disabledFill.get());
}

// One row of the tablet table: density, stage size in pixels and the expected answer.
struct DeviceCase {
    double dpi, width, height;
    bool tablet;
};

class DeviceTablet : public ::testing::TestWithParam<DeviceCase> {
protected:
    // The density is shared by the whole process; without the reset the last row's value would
    // leak into other tests.
    ~DeviceTablet() override { rt::DeviceInfo::resetDpi(); }
};

// The diagonal in pixels divided by the density gives inches: 672 by 940 has a diagonal of about
// 1155.5, which at 160 dpi is 7.2 inches and so a tablet.
TEST_P(DeviceTablet, TabletWhenTheDiagonalReachesSevenInches) {
    const DeviceCase& c = GetParam();
    rt::DeviceInfo::setDpi(c.dpi);
    EXPECT_EQ(rt::DeviceInfo::isTablet(c.width, c.height), c.tablet);
}

INSTANTIATE_TEST_SUITE_P(Table, DeviceTablet,
                         ::testing::Values(DeviceCase{240, 480, 800, false},    // the design size: 3.9 in
                                           DeviceCase{480, 1440, 2960, false},  // a large phone: 6.9 in
                                           DeviceCase{160, 800, 1280, true},  // a 7-inch-class tablet: 9.4 in
                                           DeviceCase{264, 1536, 2048, true},  // a 9.7-inch tablet
                                           DeviceCase{160, 672, 940, true}));  // just over 7 in

TEST(DeviceInfo, IgnoresADensityThatIsNoDensity) {
    // A valid density goes in first, so that the three bad values have something to overwrite if
    // they were accepted.
    rt::DeviceInfo::setDpi(326);
    rt::DeviceInfo::setDpi(0);
    rt::DeviceInfo::setDpi(-10);
    rt::DeviceInfo::setDpi(std::nan(""));
    EXPECT_DOUBLE_EQ(rt::DeviceInfo::dpi(), 326);
    rt::PanelScreen screen;
    screen.setOriginalDPI(163);
    // The scale is the device's density over the one the screen was designed for: 326 / 163.
    EXPECT_DOUBLE_EQ(screen.dpiScale(), 2);
    rt::DeviceInfo::resetDpi();
    EXPECT_DOUBLE_EQ(rt::DeviceInfo::dpi(), rt::DeviceInfo::DEFAULT_DPI);
}

TEST_F(LayoutTest, ScreenTakesTheSizeOfWhatItHolds) {
    rt::Screen screen;
    screen.addChild(skin(100, 50))->setPosition(20, 30);
    // The child's offset counts as well as its size: 20 + 100 wide and 30 + 50 high.
    EXPECT_DOUBLE_EQ(screen.width(), 120);
    EXPECT_DOUBLE_EQ(screen.height(), 80);
}

// Opens callouts over a 40 by 40 origin through a pop-up manager of its own, which needs its root
// before anything is shown. The stage padding is static, hence the reset in the destructor.
class CalloutTest : public uitest::UiTest {
protected:
    CalloutTest() : origin(skin(40, 40)) {
        manager.setRoot(display.stage());
        rt::Callout::setStagePadding(rt::Padding::all(16));
        stage.addChild(origin);
    }
    ~CalloutTest() override { rt::Callout::setStagePadding({}); }
    std::shared_ptr<rt::Callout> open(rt::Callout::Direction d = rt::Callout::Direction::Any) {
        auto c = rt::Callout::show(skin(100, 60), *origin, d, true, &manager);
        c->setTopArrowSkin(skin(20, 10));
        c->setBottomArrowSkin(skin(20, 10));
        c->setLeftArrowSkin(skin(10, 20));
        c->setRightArrowSkin(skin(10, 20));
        c->setPadding(rt::Padding::all(8));
        // show() ran before the arrow skins and the padding were set, so the callout has to be
        // placed again with its final size.
        c->positionRelativeToOrigin();
        return c;
    }
    rt::PopUpManager manager;
    std::shared_ptr<rt::Quad> origin;
};

// At y 100 the origin ends at 140, where the callout begins. At 740 it ends at 780, too near the
// bottom of the stage, so the callout goes above and ends where the origin starts.
TEST_F(CalloutTest, OpensBelowItsOriginWhenThereIsRoomElseAbove) {
    origin->setPosition(220, 100);
    auto below = open();
    EXPECT_EQ(below->arrowPosition(), rt::Callout::ArrowPosition::Top);
    rt::Rectangle b = below->getBounds(nullptr);
    EXPECT_DOUBLE_EQ(b.y, 140);
    EXPECT_DOUBLE_EQ(b.x + b.width / 2, 240);  // centred on the origin
    below->close();

    origin->setPosition(220, 740);
    auto above = open();
    EXPECT_EQ(above->arrowPosition(), rt::Callout::ArrowPosition::Bottom);
    rt::Rectangle a = above->getBounds(nullptr);
    EXPECT_DOUBLE_EQ(a.bottom(), 740);
}

TEST_F(CalloutTest, KeepsAwayFromTheStageEdgesAndPointsTheArrowAtTheOrigin) {
    origin->setPosition(30, 100);
    auto c = open(rt::Callout::Direction::Down);
    rt::Rectangle b = c->getBounds(nullptr);
    // The bubble is 100 + 2 * 8 = 116 wide. Centred on the origin's middle at 50 it would start at
    // -8, so the stage padding holds it at 16.
    EXPECT_DOUBLE_EQ(b.x, 16);
    rt::Rectangle arrow = c->currentArrowSkin()->getBounds(nullptr);
    EXPECT_DOUBLE_EQ(arrow.x + arrow.width / 2, 50);  // under the origin's centre
    origin->setPosition(0, 100);
    // The callout is told to place itself again after its origin has moved.
    c->positionRelativeToOrigin();
    c->validate();
    arrow = c->currentArrowSkin()->getBounds(nullptr);
    // The origin's middle is now at 20, so a centred 20-point arrow would start at 10, left of the
    // bubble's own edge at 16.
    EXPECT_DOUBLE_EQ(arrow.x, 16);  // as near as the bubble lets it
}

TEST_F(CalloutTest, ATouchOutsideClosesIt) {
    origin->setPosition(220, 100);
    auto c = open();
    int closes = 0;
    c->addEventListener(rt::UiEvents::CLOSE, [&](rt::Event&) { ++closes; });
    // A tap on the callout itself comes first and must not close it; the later one, well away from
    // it, closes it and dispatches CLOSE once.
    rt::Point inside = centreOf(*c);
    tap(inside.x, inside.y);
    EXPECT_TRUE(manager.isPopUp(c.get()));
    tap(400, 700);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(manager.isPopUp(c.get()));
}

TEST_F(LayoutTest, SmokeRenderOfAStyledButton) {
    auto b = std::make_shared<rt::UiButton>("Go");
    b->setDefaultSkin(skin(60, 60));
    stage.addChild(b);
    rt::RenderSupport support;
    // No validate() beforehand: rendering has to bring the layout up to date.
    stage.render(support);
    EXPECT_GE(support.numQuads(), 1u);
    EXPECT_DOUBLE_EQ(b->width(), 60);  // drawing laid it out
}

}  // namespace
