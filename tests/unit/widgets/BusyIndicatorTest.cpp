/*
 * Checks what a busy indicator builds when it is shown, where it places the parts, and what it
 * gives back when taken down. The tests drive show, showIndicator, hide, cleanup, dispose and the
 * static dismiss, then read the outcome from the indicator's children. The size of the loop's
 * animation list, compared with a count taken before the show, tells whether a spinner is still
 * being advanced. The frames come from a shared asset manager, so one test removes the atlas to
 * reach the path without a spinner.
 */
#include <gtest/gtest.h>

#include <memory>

#include "WidgetFixture.h"
#include "core/Trace.h"
#include "display/FrameAnimation.h"
#include "display/Image.h"
#include "display/TextField.h"
#include "display/Texture.h"
#include "ui/PopUpManager.h"
#include "utils/BusyIndicator.h"
#include "utils/Fonts.h"
#include "utils/IterativeAssetManager.h"

namespace {

using widgets::WidgetFixture;

class BusyIndicatorTest : public WidgetFixture {
protected:
    // A running spinner adds one entry, so the tests expect before + 1 while it is shown and
    // before again afterwards. Comparing with an earlier count keeps them independent of whatever
    // else is on the clock.
    size_t clockEntries() { return loop().animation().size(); }
};

TEST_F(BusyIndicatorTest, ShowWithoutArgumentsIsASpinnerAtTheStageCentre) {
    const size_t before = clockEntries();
    auto busy = std::make_shared<BusyIndicator>();
    busy->show();

    ASSERT_NE(busy->spinner(), nullptr);
    EXPECT_EQ(busy->dimImage(), nullptr);
    EXPECT_EQ(busy->messageText(), nullptr);
    EXPECT_EQ(busy->numChildren(), 1);
    // Its middle stands at the stage's centre.
    const auto& spinner = *busy->spinner();
    // A spinner of no size would pass the centre check below with its corner at the centre, so its
    // size is checked first.
    ASSERT_GT(spinner.width(), 0);
    ASSERT_GT(spinner.height(), 0);
    EXPECT_DOUBLE_EQ(spinner.x() + spinner.width() / 2, 240);
    EXPECT_DOUBLE_EQ(spinner.y() + spinner.height() / 2, 400);
    EXPECT_DOUBLE_EQ(busy->spinner()->fps(), 60);
    EXPECT_EQ(busy->spinner()->numFrames(), 4);
    EXPECT_TRUE(busy->spinner()->isAttachedToClock());
    EXPECT_EQ(clockEntries(), before + 1);

    // One frame lasts about 16.7 ms, so 40 ms reaches frame 2. All four frames take about 66.7 ms,
    // so the animation cannot have wrapped round to frame 0 yet.
    loop().advance(40);  // a little over two frames at 60 per second
    EXPECT_GE(busy->spinner()->currentFrame(), 1);

    // The centre has to follow the stage in force: 1080 / 2 = 540 and 1920 / 2 = 960. Coordinates
    // fixed for 480 x 800 would fail here.
    setScreen(1080, 1920);
    auto large = std::make_shared<BusyIndicator>();
    large->show();
    ASSERT_NE(large->spinner(), nullptr);
    EXPECT_DOUBLE_EQ(large->spinner()->x() + large->spinner()->width() / 2, 540);
    EXPECT_DOUBLE_EQ(large->spinner()->y() + large->spinner()->height() / 2, 960);
    large->hide();
}

TEST_F(BusyIndicatorTest, ModalShowDimsTheStageAndPlacesTheMessageBesideTheSpinner) {
    // Set before show, because the message field takes its face from here when it is built.
    Fonts::getInstance().fontRegular = "TestFace-Regular";
    auto busy = std::make_shared<BusyIndicator>();
    busy->show(nullptr, true, "Signing in");

    ASSERT_NE(busy->dimImage(), nullptr);
    // Child 0 is drawn first, so the dim layer lies under the spinner and the message.
    EXPECT_EQ(busy->getChildAt(0), busy->dimImage());
    EXPECT_DOUBLE_EQ(busy->dimImage()->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(busy->dimImage()->width(), 480);
    EXPECT_DOUBLE_EQ(busy->dimImage()->height(), 800);

    ASSERT_NE(busy->messageText(), nullptr);
    const auto& spinner = *busy->spinner();
    // The message box starts at the spinner's right edge and shares its top. Its 100 x 100 is the
    // size of the field, not of the text.
    EXPECT_DOUBLE_EQ(busy->messageText()->x(), spinner.x() + spinner.width());
    EXPECT_DOUBLE_EQ(busy->messageText()->y(), spinner.y());
    EXPECT_DOUBLE_EQ(busy->messageText()->width(), 100);
    EXPECT_DOUBLE_EQ(busy->messageText()->height(), 100);
    EXPECT_EQ(busy->messageText()->text(), "Signing in");
    EXPECT_EQ(busy->messageText()->fontName(), "TestFace-Regular");
    EXPECT_DOUBLE_EQ(busy->messageText()->fontSize(), Fonts::getInstance().smallFont());
    EXPECT_EQ(busy->messageText()->color(), 0x000000u);

    auto own = rt::Texture::fromColor(10, 10, 0xFF0000);
    auto tinted = std::make_shared<BusyIndicator>();
    tinted->show(own, true);
    EXPECT_EQ(tinted->dimImage()->texture(), own);
    tinted->dispose();
    EXPECT_FALSE(own->isDisposed());  // the caller's picture stays the caller's
}

TEST_F(BusyIndicatorTest, HideCleanupAndDisposeAreSafeTwiceAndLeaveTheClock) {
    const size_t before = clockEntries();
    auto busy = std::make_shared<BusyIndicator>();
    busy->show(nullptr, true, "x");
    // Fetched while the parts are still there: hide empties the indicator, and their disposal is
    // checked afterwards.
    auto spinner = busy->spinner();
    auto dim = busy->dimImage();
    auto dimTexture = dim->texture();

    busy->hide();
    busy->hide();
    EXPECT_EQ(clockEntries(), before);
    EXPECT_EQ(busy->numChildren(), 0);
    EXPECT_TRUE(spinner->isDisposed());
    EXPECT_TRUE(dim->isDisposed());
    EXPECT_TRUE(dimTexture->isDisposed());  // the black layer was the indicator's own
    busy->cleanup();
    busy->dispose();
    busy->dispose();

    // Dispose without a hide before it must take the spinner off the clock as well.
    auto shown = std::make_shared<BusyIndicator>();
    shown->show();
    shown->dispose();
    EXPECT_EQ(clockEntries(), before);
}

TEST_F(BusyIndicatorTest, ShowingAgainReplacesTheFirstShow) {
    const size_t before = clockEntries();
    auto busy = std::make_shared<BusyIndicator>();
    busy->show(nullptr, true, "a");
    // The second show asks for neither dimming nor message, so one child means that both went with
    // the first show. A first spinner left running would make the count before + 2.
    busy->show();
    EXPECT_EQ(busy->numChildren(), 1);
    EXPECT_EQ(clockEntries(), before + 1);
    busy->hide();
}

TEST_F(BusyIndicatorTest, SpinnerWithoutFramesIsSkippedAndTraced) {
    // Must come before show, which looks the frames up in the shared manager.
    IterativeAssetManager::getInstance().removeTextureAtlas(widgets::kTestAtlasName);
    const size_t before = clockEntries();
    rt::TraceCapture trace;
    auto busy = std::make_shared<BusyIndicator>();
    busy->show(nullptr, false, "Signing in");

    EXPECT_EQ(busy->spinner(), nullptr);
    EXPECT_EQ(clockEntries(), before);
    EXPECT_TRUE(trace.contains("BusyIndicator : Message = "));
    EXPECT_TRUE(trace.contains("circleloading"));
    ASSERT_NE(busy->messageText(), nullptr);
    // With no spinner to stand beside, the message's top left corner is put on the stage centre
    // itself.
    EXPECT_DOUBLE_EQ(busy->messageText()->x(), 240);
    EXPECT_DOUBLE_EQ(busy->messageText()->y(), 400);

    busy->showIndicator();
    EXPECT_EQ(busy->spinner(), nullptr);
    busy->hide();
    busy->dispose();
}

TEST_F(BusyIndicatorTest, ShowIndicatorPutsTheSpinnerAtTheOrigin) {
    auto busy = std::make_shared<BusyIndicator>();
    busy->showIndicator();
    ASSERT_NE(busy->spinner(), nullptr);
    EXPECT_DOUBLE_EQ(busy->spinner()->x(), 0);
    EXPECT_DOUBLE_EQ(busy->spinner()->y(), 0);
    EXPECT_TRUE(busy->spinner()->isAttachedToClock());
    busy->hide();
}

TEST_F(BusyIndicatorTest, DismissTakesAModalPopUpDown) {
    const size_t before = clockEntries();
    auto& popUps = rt::PopUpManager::instance();
    auto busy = std::make_shared<BusyIndicator>();
    busy->show();
    // Modal but not centred. Centring would move the indicator, whose spinner is already placed in
    // stage coordinates.
    popUps.addPopUp(busy, true, false);
    ASSERT_TRUE(popUps.isPopUp(busy.get()));
    EXPECT_NE(popUps.overlayOf(busy.get()), nullptr);
    EXPECT_DOUBLE_EQ(busy->x(), 0);  // not centred: the spinner itself stands at the centre

    // Dismiss empties the pointer it is given, so a second one keeps the object alive for the
    // checks below.
    auto held = busy;
    BusyIndicator::dismiss(busy);
    EXPECT_EQ(busy, nullptr);
    EXPECT_FALSE(popUps.isPopUp(held.get()));
    EXPECT_TRUE(held->isDisposed());
    EXPECT_EQ(clockEntries(), before);
    BusyIndicator::dismiss(busy);  // nothing left to take down
}

}  // namespace
