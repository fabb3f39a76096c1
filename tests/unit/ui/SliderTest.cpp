// A slider dragged, tapped on its track and stepped with the keys.
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "display/Keyboard.h"
#include "ui/ScrollContainer.h"
#include "ui/Slider.h"
#include "ui/UiButton.h"
#include "ui/UiEvents.h"

namespace {

class SliderTest : public uitest::UiTest {
protected:
    // A 200 x 20 slider at (100, 100) with a 20 x 20 thumb: the thumb's left edge travels 0..180.
    std::shared_ptr<rt::Slider> make(rt::Slider::Direction direction = rt::Slider::Direction::Horizontal) {
        auto slider = std::make_shared<rt::Slider>();
        const bool horizontal = direction == rt::Slider::Direction::Horizontal;
        auto button = [horizontal](double thick) {
            auto b = std::make_shared<rt::UiButton>();
            b->setDefaultSkin(horizontal ? skin(200, thick) : skin(thick, 200));
            return b;
        };
        slider->setDirection(direction);
        slider->setMinimumTrackFactory([button] { return button(20); });
        slider->setMaximumTrackFactory([button] { return button(20); });
        slider->setThumbFactory([] {
            auto b = std::make_shared<rt::UiButton>();
            b->setDefaultSkin(skin(20, 20, 0xFFFFFF));
            return b;
        });
        slider->setMinimum(0);
        slider->setMaximum(90);
        slider->setPosition(100, 100);
        slider->addEventListener(rt::UiEvents::CHANGE,
                                 [this, s = slider.get()](rt::Event&) { changes.push_back(s->value()); });
        stage.addChild(slider);
        slider->validate();
        return slider;
    }

    std::vector<double> changes;
};

TEST_F(SliderTest, DraggingTheThumbFollowsTheTouchAndSnapsToTheStep) {
    auto slider = make();
    slider->setStep(10);
    EXPECT_DOUBLE_EQ(slider->width(), 200);
    EXPECT_DOUBLE_EQ(slider->thumb()->x(), 0);
    // Taken at its centre and moved 100 of the 180 points of travel: 50, on the step grid already;
    // halfway there it was 25, which snapped to 30.
    drag(110, 110, 210, 110);
    EXPECT_DOUBLE_EQ(slider->value(), 50);
    EXPECT_EQ(changes, (std::vector<double>{30, 50}));
    slider->validate();
    EXPECT_DOUBLE_EQ(slider->thumb()->x(), 100);
    // Past the end it stays at the maximum.
    drag(100 + slider->thumb()->x() + 10, 110, 600, 110);
    EXPECT_DOUBLE_EQ(slider->value(), 90);
    EXPECT_EQ(changes.back(), 90);
}

TEST_F(SliderTest, TheTracksMeetAtTheThumbsCentre) {
    auto slider = make();
    slider->setValue(45);
    slider->validate();
    const double centre = slider->thumb()->x() + 10;
    EXPECT_DOUBLE_EQ(centre, 100);
    EXPECT_DOUBLE_EQ(slider->minimumTrack()->width(), centre);
    EXPECT_DOUBLE_EQ(slider->maximumTrack()->x(), centre);
    EXPECT_DOUBLE_EQ(slider->maximumTrack()->width(), 200 - centre);
}

TEST_F(SliderTest, ATapOnTheTrackMovesTheThumbThere) {
    auto slider = make();
    tap(100 + 10 + 90, 110);  // the thumb centred at 100 points in: half the travel
    EXPECT_DOUBLE_EQ(slider->value(), 45);
    EXPECT_EQ(changes, (std::vector<double>{45}));
}

TEST_F(SliderTest, ArrowKeysStepItOnceItHasTheFocus) {
    auto slider = make();
    slider->setStep(5);
    tap(110, 110);  // on the thumb: takes the focus, value unchanged
    EXPECT_EQ(stage.focus(), slider.get());
    EXPECT_DOUBLE_EQ(slider->value(), 0);
    stage.dispatchKey(rt::Events::KEY_DOWN, rt::Keyboard::RIGHT);
    stage.dispatchKey(rt::Events::KEY_DOWN, rt::Keyboard::UP);
    stage.dispatchKey(rt::Events::KEY_DOWN, rt::Keyboard::LEFT);
    EXPECT_DOUBLE_EQ(slider->value(), 5);
    stage.dispatchKey(rt::Events::KEY_DOWN, rt::Keyboard::DOWN);
    stage.dispatchKey(rt::Events::KEY_DOWN, rt::Keyboard::DOWN);
    EXPECT_DOUBLE_EQ(slider->value(), 0);
    EXPECT_EQ(changes, (std::vector<double>{5, 10, 5, 0}));
}

TEST_F(SliderTest, ValuesAndLimitsStayConsistent) {
    auto slider = make();
    slider->setStep(10);
    slider->setValue(33);
    EXPECT_DOUBLE_EQ(slider->value(), 30);
    slider->setValue(-5);
    EXPECT_DOUBLE_EQ(slider->value(), 0);
    slider->setValue(90);
    slider->setMaximum(50);  // the value follows the new limit
    EXPECT_DOUBLE_EQ(slider->value(), 50);
    slider->setIsEnabled(false);
    drag(110, 110, 300, 110);
    EXPECT_DOUBLE_EQ(slider->value(), 50);
    EXPECT_EQ(changes, (std::vector<double>{30, 0, 90, 50}));
}

TEST_F(SliderTest, ADragAScrollingContainerTakesOverLeavesTheThumbWhereItWas) {
    auto slider = make();
    auto scroller = std::make_shared<rt::ScrollContainer>();
    scroller->setSize(300, 100);
    scroller->setPosition(0, 300);
    scroller->addContent(std::make_shared<rt::Quad>(900, 100, 0x202020));
    scroller->addContent(slider);
    slider->setPosition(0, 0);
    stage.addChild(scroller);
    scroller->validate();
    // Taken at the thumb's centre, 30 points right: the thumb follows while the container takes the
    // drag over; the next 60 points scroll the container only.
    touch(rt::TouchPhase::Began, 10, 310);
    touch(rt::TouchPhase::Moved, 40, 310);
    const double taken = slider->value();
    EXPECT_DOUBLE_EQ(taken, 30.0 / 180 * 90);
    ASSERT_TRUE(scroller->isScrolling());
    touch(rt::TouchPhase::Moved, 100, 310);
    touch(rt::TouchPhase::Ended, 100, 310);
    EXPECT_DOUBLE_EQ(slider->value(), taken);
    EXPECT_FALSE(slider->isDragging());
}

TEST_F(SliderTest, AVerticalSliderHasItsMinimumAtTheBottom) {
    auto slider = make(rt::Slider::Direction::Vertical);
    EXPECT_DOUBLE_EQ(slider->height(), 200);
    EXPECT_DOUBLE_EQ(slider->thumb()->y(), 180);
    tap(110, 100 + 10);  // near the top: the maximum
    EXPECT_DOUBLE_EQ(slider->value(), 90);
    slider->validate();
    EXPECT_DOUBLE_EQ(slider->thumb()->y(), 0);
}

}  // namespace
