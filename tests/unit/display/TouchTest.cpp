/*
 * Feeds touches, keys and text into a stage and checks which object receives them, in which order
 * and with what effect. Scene builds a small tree in which a panel holds two overlapping quads,
 * and the tests call processTouch(), dispatchKey() or dispatchTextInput() on the stage directly,
 * with no window or renderer. Events start at the object hit or focused and bubble up through its
 * parents, so listeners on the panel or the stage see what happened to a child. Time is passed in
 * with each touch, which makes tap counting repeatable.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/Button.h"
#include "display/Events.h"
#include "display/KeyboardEvent.h"
#include "display/Quad.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "display/TextInputEvent.h"
#include "display/TouchEvent.h"

namespace {

using rt::TouchPhase;

// The initialisers run in the order of declaration and each uses an earlier member, so the order
// must stay. "above" is added last and lies on top, covering x and y 50 to 149, while "below"
// covers 0 to 199.
struct Scene {
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(480, 800);
    std::shared_ptr<rt::Sprite> panel = stage->addChild(std::make_shared<rt::Sprite>());
    std::shared_ptr<rt::Quad> below = panel->addChild(std::make_shared<rt::Quad>(200, 200));
    std::shared_ptr<rt::Quad> above = panel->addChild(std::make_shared<rt::Quad>(100, 100));

    Scene() {
        panel->setName("panel");
        below->setName("below");
        above->setName("above");
        above->setPosition(50, 50);
    }
    // Begins and ends one touch at the same point, with the end 50 after the beginning. Both use
    // id 1, so they count as the same touch.
    void tap(double x, double y, double t = 0) {
        stage->processTouch(1, TouchPhase::Began, x, y, t);
        stage->processTouch(1, TouchPhase::Ended, x, y, t + 50);
    }
};

// Scene is a separate base, so a test can also build more scenes of its own beside the one in the
// fixture.
struct TouchScene : ::testing::Test, Scene {};

TEST_F(TouchScene, HitTestIsTopmostFirstAndRespectsVisibilityNotAlpha) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> setup;
        const char* expected;  // name of the object hit at (60, 60)
    };
    std::vector<Case> cases = {
        {"topmost wins", [](Scene&) {}, "above"},
        {"alpha 0 still takes touches", [](Scene& s) { s.above->setAlpha(0); }, "above"},
        {"invisible does not", [](Scene& s) { s.above->setVisible(false); }, "below"},
        {"untouchable does not", [](Scene& s) { s.above->setTouchable(false); }, "below"},
        {"untouchable parent hides the subtree", [](Scene& s) { s.panel->setTouchable(false); }, ""},
        {"reordered", [](Scene& s) { s.panel->setChildIndex(s.below.get(), 1); }, "below"},
        {"clip rect cuts it", [](Scene& s) { s.panel->setClipRect(rt::Rectangle(0, 0, 55, 55)); }, ""},
    };
    for (auto& c : cases) {
        // A new scene for each case, because setup changes the tree and would affect the cases
        // after it.
        Scene s;
        c.setup(s);
        rt::DisplayObject* hit = s.stage->hitTest({60, 60});
        // Where no child takes the touch, the stage itself is hit. It is turned into an empty name
        // to match the table.
        std::string name = hit == s.stage.get() ? "" : hit->name();
        EXPECT_EQ(name, c.expected) << c.what;
    }
    EXPECT_EQ(stage->hitTest({-5, 10}), nullptr);  // off the stage
}

// The touch is bound to the object under it when it begins. (180, 180) is outside "above", yet the
// move and the end still go there, and the panel hears all three by bubbling.
TEST_F(TouchScene, TouchEventsBubbleAndKeepTheirTargetUntilTheEnd) {
    std::vector<std::string> log;
    panel->addEventListener(rt::Events::TOUCH, [&](rt::Event& e) {
        auto& te = static_cast<rt::TouchEvent&>(e);
        const rt::Touch* t = te.getTouch(panel.get());
        ASSERT_NE(t, nullptr);
        log.push_back(std::string(rt::toString(t->phase())) + "@" + t->target()->name());
    });
    stage->processTouch(1, TouchPhase::Began, 60, 60, 0);
    stage->processTouch(1, TouchPhase::Moved, 180, 180, 10);  // now over "below" only
    stage->processTouch(1, TouchPhase::Ended, 180, 180, 20);
    EXPECT_EQ(log, (std::vector<std::string>{"began@above", "moved@above", "ended@above"}));
    EXPECT_EQ(stage->numActiveTouches(), 0u);
}

// The second hover is over "below", but "above" gets one more event in which it has no hovering
// touch. That absence is how a listener learns that the pointer has left.
TEST_F(TouchScene, HoverTellsTheObjectThePointerLeft) {
    int aboveHovered = 0, aboveLeft = 0;
    above->addEventListener(rt::Events::TOUCH, [&](rt::Event& e) {
        auto& te = static_cast<rt::TouchEvent&>(e);
        if (te.getTouch(above.get(), TouchPhase::Hover))
            ++aboveHovered;
        else
            ++aboveLeft;
    });
    stage->processTouch(0, TouchPhase::Hover, 60, 60, 0);
    stage->processTouch(0, TouchPhase::Hover, 190, 190, 10);
    EXPECT_EQ(aboveHovered, 1);
    EXPECT_EQ(aboveLeft, 1);
}

// The second tap starts 200 after the first and a pixel or two away, so it counts as 2. The third
// comes 1800 later and starts again from 1.
TEST_F(TouchScene, TapCountGrowsForQuickNearbyTaps) {
    std::vector<int> counts;
    above->addEventListener(rt::Events::TOUCH, [&](rt::Event& e) {
        auto* t = static_cast<rt::TouchEvent&>(e).getTouch(above.get(), TouchPhase::Began);
        if (t) counts.push_back(t->tapCount());
    });
    tap(60, 60, 0);
    tap(62, 61, 200);
    tap(60, 60, 2000);  // too late
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1}));
}

TEST_F(TouchScene, ButtonTriggersOnlyWhenReleasedOverIt) {
    auto tex = rt::Texture::fromColor(100, 40, 0x3366FF);
    auto button = stage->addChild(std::make_shared<rt::Button>(tex, "OK"));
    // The button is 100 x 40, so (350, 320) is its centre and (100, 700) is far outside.
    button->setPosition(300, 300);
    int triggered = 0;
    stage->addEventListener(rt::Events::TRIGGERED, [&](rt::Event& e) {
        EXPECT_EQ(e.target(), button.get());
        ++triggered;
    });
    tap(350, 320);
    EXPECT_EQ(triggered, 1);

    // Dragging away lifts the button during the move, before the touch ends, so the release
    // outside has nothing to trigger.
    stage->processTouch(1, TouchPhase::Began, 350, 320, 1000);
    EXPECT_EQ(button->state(), rt::Button::State::Down);
    stage->processTouch(1, TouchPhase::Moved, 100, 700, 1010);
    EXPECT_EQ(button->state(), rt::Button::State::Up);
    stage->processTouch(1, TouchPhase::Ended, 100, 700, 1020);
    EXPECT_EQ(triggered, 1);

    button->setEnabled(false);
    tap(350, 320, 3000);
    EXPECT_EQ(triggered, 1);
    button->setEnabled(true);
    // A touch the stage cancels (input lost) does not trigger.
    stage->processTouch(1, TouchPhase::Began, 350, 320, 5000);
    stage->cancelTouches();
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(button->state(), rt::Button::State::Up);
}

TEST_F(TouchScene, KeysGoToTheFocusAndBubbleToTheStage) {
    std::vector<std::string> log;
    above->addEventListener(rt::Events::KEY_DOWN, [&](rt::Event& e) {
        log.push_back("above:" + std::to_string(static_cast<rt::KeyboardEvent&>(e).keyCode()));
    });
    stage->addEventListener(rt::Events::KEY_DOWN, [&](rt::Event& e) {
        auto& k = static_cast<rt::KeyboardEvent&>(e);
        log.push_back("stage:" + std::to_string(k.keyCode()));
        if (k.keyCode() == rt::Keyboard::BACK) k.preventDefault();
    });
    // Without a focus the key goes straight to the stage. dispatchKey() returns false here because
    // the stage listener prevented the default for BACK, and true for ESCAPE below.
    EXPECT_FALSE(stage->dispatchKey(rt::Events::KEY_DOWN, rt::Keyboard::BACK));
    stage->setFocus(above.get());
    EXPECT_TRUE(stage->dispatchKey(rt::Events::KEY_DOWN, rt::Keyboard::ESCAPE));
    std::string typed;
    above->addEventListener(rt::Events::TEXT_INPUT,
                            [&](rt::Event& e) { typed += static_cast<rt::TextInputEvent&>(e).text(); });
    // Two bytes of UTF-8 form the second character. They have to arrive together and unchanged.
    stage->dispatchTextInput("h\xC3\xA9");
    above->removeFromParent();  // focus is lost with the stage
    EXPECT_EQ(stage->focus(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"stage:16777238", "above:27", "stage:27"}));
    EXPECT_EQ(typed, "h\xC3\xA9");
}

TEST_F(TouchScene, ListenerRemovingItsTargetDuringTouchIsSafe) {
    rt::Quad* raw = above.get();
    // The listener holds a plain pointer, because a shared_ptr stored in the object's own listener
    // would keep it alive for good.
    above->addEventListener(rt::Events::TOUCH, [raw](rt::Event&) { raw->removeFromParent(true); });
    int panelTouches = 0;
    panel->addEventListener(rt::Events::TOUCH, [&](rt::Event&) { ++panelTouches; });
    std::weak_ptr<rt::Quad> weak = above;
    // Gives up the scene's own reference, so the tree holds the last lasting one and the removal
    // during the touch really destroys the quad.
    above.reset();
    tap(60, 60);
    // The began still bubbled to the panel; the ended had no target left.
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(panelTouches, 1);
    tap(60, 60, 1000);  // now "below" is hit
    // One from the first tap, plus a beginning and an end from the second, which both bubble up
    // from "below".
    EXPECT_EQ(panelTouches, 3);
}

}  // namespace
