#pragma once
// A stage on a manual clock, taps and drags through the stage's touch entry, and a text renderer of
// fixed metrics (10 points per code point, a line as high as the font size) so layouts do not
// depend on the fonts installed.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/Clock.h"
#include "core/Loop.h"
#include "display/DisplayRoot.h"
#include "display/Quad.h"
#include "display/Stage.h"
#include "ui/DeviceInfo.h"
#include "ui/TextRenderer.h"
#include "ui/Toolkit.h"
#include "ui/Utf8.h"

namespace uitest {

class FixedTextRenderer : public rt::TextRenderer {
public:
    static constexpr double kCharWidth = 10;

    rt::Point measureText(double maxWidth) override {
        double w = kCharWidth * static_cast<double>(rt::Utf8::countCodePoints(text()));
        double lineH = text().empty() ? 0 : currentFormat().size;
        if (wordWrap() && maxWidth > 0 && w > maxWidth) {
            double lines = std::ceil(w / maxWidth);
            return {maxWidth, lines * lineH};
        }
        return {w, lineH};
    }
    // The format it would draw with now.
    const rt::TextFormat& formatInForce() const { return currentFormat(); }

protected:
    void draw() override {
        rt::Point size = measureText(needsWidth() ? maxWidth() : explicitWidth());
        setSizeInternal(size.x, size.y);
    }
};

class UiTest : public ::testing::Test {
protected:
    UiTest()
        : clock(std::make_shared<rt::ManualClock>()),
          loop(clock),
          display(loop, 480, 800),
          stage(*display.stage()) {
        loop.makeCurrent();
        rt::Toolkit::resetFactories();
        rt::Toolkit::setTextRendererFactory([] { return std::make_shared<FixedTextRenderer>(); });
        rt::DeviceInfo::resetDpi();
    }
    ~UiTest() override {
        rt::Toolkit::resetFactories();
        rt::DeviceInfo::resetDpi();
    }

    // A plain skin of a size (what a theme hands a control).
    static std::shared_ptr<rt::Quad> skin(double w, double h, std::uint32_t color = 0x808080) {
        return std::make_shared<rt::Quad>(w, h, color);
    }

    void touch(rt::TouchPhase phase, double x, double y, int id = 0) { stage.processTouch(id, phase, x, y); }
    void tap(double x, double y, int id = 0) {
        touch(rt::TouchPhase::Began, x, y, id);
        touch(rt::TouchPhase::Ended, x, y, id);
        // Keeps the next tap from counting as a double tap.
        clock->advance(1000);
    }
    void drag(double x, double y, double toX, double toY, int id = 0) {
        touch(rt::TouchPhase::Began, x, y, id);
        touch(rt::TouchPhase::Moved, (x + toX) / 2, (y + toY) / 2, id);
        touch(rt::TouchPhase::Moved, toX, toY, id);
        touch(rt::TouchPhase::Ended, toX, toY, id);
        clock->advance(1000);
    }
    // The centre of an object in stage coordinates.
    static rt::Point centreOf(const rt::DisplayObject& o) {
        rt::Rectangle b = o.getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }

    std::shared_ptr<rt::ManualClock> clock;
    rt::Loop loop;
    rt::DisplayRoot display;
    rt::Stage& stage;
};

}  // namespace uitest
