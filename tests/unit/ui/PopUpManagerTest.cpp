/*
 * Checks how a pop-up manager shows pop-ups above everything else on a stage: overlays that block
 * touches, centring, stacking order, focus, and removal by the manager or by the pop-up's owner.
 * The fixture puts a button on a screen and counts its triggers, so a tap at the button tells
 * whether a touch got past the pop-ups. Most tests use the fixture's manager, rooted at the test
 * stage. Two differ: one has a root that is destroyed early, and one uses the shared instance.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "display/Quad.h"
#include "ui/PopUpManager.h"
#include "ui/TextInput.h"
#include "ui/Toolkit.h"
#include "ui/UiButton.h"
#include "ui/UiEvents.h"

namespace {

using rt::PopUpManager;

// The button covers x 190 to 290 and y 375 to 425, so its centre (240, 400) is also the centre of
// the 480 x 800 stage. A centred pop-up would lie right over it, which is why tests that tap the
// button switch centring off.
class PopUpTest : public uitest::UiTest {
protected:
    PopUpTest() : screen(std::make_shared<rt::Sprite>()), button(std::make_shared<rt::UiButton>("Play")) {
        manager.setRoot(display.stage());
        display.setRoot(screen);
        button->setDefaultSkin(skin(100, 50));
        button->setPosition(190, 375);
        button->addEventListener(rt::UiEvents::TRIGGERED, [this](rt::Event&) { ++triggered; });
        screen->addChild(button);
    }
    void tapButton() { tap(240, 400); }

    PopUpManager manager;
    std::shared_ptr<rt::Sprite> screen;
    std::shared_ptr<rt::UiButton> button;
    int triggered = 0;
};

TEST_F(PopUpTest, ModalOverlayTakesEveryTouchMeantForWhatLiesBeneath) {
    auto popUp = skin(50, 50);
    // The two flags are modal and centred. Without centring the skin stays at its own position, so
    // only the overlay can stop the tap.
    manager.addPopUp(popUp, true, false);  // placed away from the button
    rt::DisplayObject* overlay = manager.overlayOf(popUp.get());
    ASSERT_NE(overlay, nullptr);
    int overlayTouches = 0;
    overlay->addEventListener(rt::Events::TOUCH, [&](rt::Event&) { ++overlayTouches; });

    tapButton();
    EXPECT_EQ(triggered, 0);
    // One tap makes two touch events, and both go to the overlay.
    EXPECT_EQ(overlayTouches, 2);
    rt::Rectangle covered = overlay->getBounds(nullptr);
    EXPECT_EQ(covered, rt::Rectangle(0, 0, 480, 800));

    // Removing the pop-up removes its overlay too. The count then reaches 1 and not 2, because the
    // blocked tap is not delivered later.
    manager.removePopUp(popUp.get());
    tapButton();
    EXPECT_EQ(triggered, 1);
}

TEST_F(PopUpTest, NonModalPopUpLeavesTheRestTouchable) {
    manager.addPopUp(skin(50, 50), false, false);
    tapButton();
    EXPECT_EQ(triggered, 1);
}

TEST_F(PopUpTest, OverlayComesFromTheFactoryInForce) {
    // The factory is static on the Toolkit, so it serves pop-ups added from here on that bring no
    // factory of their own.
    rt::Toolkit::setPopUpOverlayFactory([] { return std::make_shared<rt::Quad>(100, 100, 0x1A1816); });
    auto first = manager.addPopUp(skin(10, 10));
    EXPECT_EQ(static_cast<rt::Quad*>(manager.overlayOf(first.get()))->color(), 0x1A1816u);
    // A factory passed with the pop-up wins over the Toolkit's. The unchecked cast to Quad below
    // holds only because both factories make quads.
    auto second =
        manager.addPopUp(skin(10, 10), true, true, [] { return std::make_shared<rt::Quad>(1, 1, 0xFF0000); });
    EXPECT_EQ(static_cast<rt::Quad*>(manager.overlayOf(second.get()))->color(), 0xFF0000u);
    // Even a fully transparent overlay blocks.
    rt::Toolkit::setPopUpOverlayFactory([] {
        auto q = std::make_shared<rt::Quad>(100, 100);
        q->setAlpha(0);
        return q;
    });
    // The first two pop-ups have overlays that would stop the tap as well. With them gone, only
    // the transparent one can be what blocks it.
    manager.removeAllPopUps();
    manager.addPopUp(skin(10, 10), true, false);
    tapButton();
    EXPECT_EQ(triggered, 0);
}

TEST_F(PopUpTest, LayerStaysAboveScreensAddedLater) {
    manager.addPopUp(skin(50, 50));
    auto nextScreen = std::make_shared<rt::Sprite>();
    display.setRoot(nextScreen);  // the screen changes under the pop-up
    auto* layer = manager.layer();
    ASSERT_NE(layer, nullptr);
    // The layer must be the last child of the stage to be drawn on top, so its index is compared
    // with the current child count after each change.
    EXPECT_EQ(stage.getChildIndex(layer), stage.numChildren() - 1);
    EXPECT_EQ(manager.numPopUps(), 1u);
    stage.addChildAt(std::make_shared<rt::Quad>(480, 800), 0);  // a background at the bottom
    EXPECT_EQ(stage.getChildIndex(layer), stage.numChildren() - 1);
    // A plain addChild appends after the layer, so the manager has to move the layer back to the
    // end.
    stage.addChild(std::make_shared<rt::Sprite>());
    EXPECT_EQ(stage.getChildIndex(layer), stage.numChildren() - 1);
}

TEST_F(PopUpTest, CentredOnTheStageAndAgainAfterAResize) {
    auto popUp = skin(200, 100);
    manager.addPopUp(popUp);
    // Centred by (480 - 200) / 2 = 140 and (800 - 100) / 2 = 350.
    EXPECT_EQ(popUp->getBounds(nullptr), rt::Rectangle(140, 350, 200, 100));
    auto other = skin(20, 20);
    other->setPosition(5, 6);
    manager.addPopUp(other, false, false);
    stage.setStageSize(800, 480);
    // The same sum for the new size: (800 - 200) / 2 = 300 and (480 - 100) / 2 = 190. The overlay
    // has to grow with the stage too, or part of it would be left uncovered.
    EXPECT_EQ(popUp->getBounds(nullptr), rt::Rectangle(300, 190, 200, 100));
    EXPECT_EQ(manager.overlayOf(popUp.get())->getBounds(nullptr), rt::Rectangle(0, 0, 800, 480));
    EXPECT_EQ(other->x(), 5);  // not centred: left where it was
}

TEST_F(PopUpTest, IsPopUpAndTopLevel) {
    auto below = manager.addPopUp(skin(10, 10), false);
    EXPECT_TRUE(manager.isPopUp(below.get()));
    EXPECT_TRUE(manager.isTopLevelPopUp(below.get()));
    auto modal = manager.addPopUp(skin(10, 10), true);
    // A modal pop-up added above takes the top level away from the one below, which is still a
    // pop-up.
    EXPECT_FALSE(manager.isTopLevelPopUp(below.get()));
    EXPECT_TRUE(manager.isTopLevelPopUp(modal.get()));
    auto plain = std::make_shared<rt::Sprite>();
    EXPECT_FALSE(manager.isPopUp(plain.get()));
    EXPECT_FALSE(manager.removePopUp(plain.get()));
    EXPECT_FALSE(manager.removePopUp(nullptr));
    manager.removeAllPopUps();
    EXPECT_EQ(manager.numPopUps(), 0u);
    // The layer itself stays after everything is removed, but it holds neither pop-ups nor
    // overlays.
    EXPECT_EQ(manager.layer()->numChildren(), 0);
}

TEST_F(PopUpTest, PopUpTakenOffByItsOwnerTakesItsOverlayAlong) {
    auto popUp = std::make_shared<rt::Sprite>();
    popUp->addChild(skin(40, 40));
    manager.addPopUp(popUp);
    popUp->getChildAt(0)->removeFromParent();  // a child's removal is not the pop-up's
    EXPECT_TRUE(manager.isPopUp(popUp.get()));
    // The owner removes the pop-up without telling the manager. If the overlay stayed behind, it
    // would go on blocking the tap below.
    popUp->removeFromParent();
    EXPECT_FALSE(manager.isPopUp(popUp.get()));
    EXPECT_EQ(manager.layer()->numChildren(), 0);
    tapButton();
    EXPECT_EQ(triggered, 1);
}

TEST_F(PopUpTest, RemoveDisposesWhenAsked) {
    auto popUp = skin(10, 10);
    manager.addPopUp(popUp);
    // The second argument asks for disposal. The test's own pointer keeps the object alive so that
    // its state can still be read.
    manager.removePopUp(popUp.get(), true);
    EXPECT_TRUE(popUp->isDisposed());
}

TEST_F(PopUpTest, AddingAgainBringsAPopUpToTheTop) {
    auto a = manager.addPopUp(skin(10, 10), false);
    auto b = manager.addPopUp(skin(10, 10), false);
    // Adding a pop-up that is already shown moves it instead of listing it twice, so the count
    // stays at 2.
    manager.addPopUp(a, false);
    EXPECT_EQ(manager.numPopUps(), 2u);
    EXPECT_GT(manager.layer()->getChildIndex(a.get()), manager.layer()->getChildIndex(b.get()));
}

TEST_F(PopUpTest, ModalPopUpTakesTheFocusFromATextFieldBeneath) {
    auto input = std::make_shared<rt::TextInput>();
    input->setBackgroundSkin(skin(100, 30));
    screen->addChild(input);
    input->setFocus();
    ASSERT_TRUE(input->hasFocus());
    manager.addPopUp(skin(10, 10));
    EXPECT_FALSE(input->hasFocus());
}

// The root's only owner goes out of scope with the inner block, so the manager must not keep it
// alive. After that the layer is null, and addPopUp returns null without registering the pop-up.
TEST(PopUpManagerNoRoot, ARootThatIsGoneShowsNothing) {
    PopUpManager manager;
    {
        auto root = std::make_shared<rt::Sprite>();
        manager.setRoot(root);
        EXPECT_NE(manager.layer(), nullptr);
    }
    auto popUp = std::make_shared<rt::Quad>(10, 10);
    EXPECT_EQ(manager.addPopUp(popUp), nullptr);
    EXPECT_FALSE(manager.isPopUp(popUp.get()));
    EXPECT_EQ(manager.layer(), nullptr);
}

TEST_F(PopUpTest, SharedManagerDefaultsToTheCurrentStage) {
    auto& shared = PopUpManager::instance();
    // With no root set, the shared manager falls back to the current stage, here the fixture's.
    shared.setRoot(nullptr);
    auto popUp = shared.addPopUp(skin(10, 10));
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->stage(), &stage);
    // The shared manager outlives this test, so its pop-up has to be taken down before the
    // fixture's stage goes.
    shared.removeAllPopUps();
}

}  // namespace
