#pragma once
// What the two countdown views share: a one-second timer limited to n ticks that starts when the
// view is built with state 0 or 1 (any other state shows nothing and starts no timer), the lines
// emptied at the last tick, which is reported as timerStopped on GameProxySignals, and stop() and
// cleanUp(). The table pauses and resumes a countdown through myTimer; a restarted timer keeps its
// tick count and waits a whole second for its next tick.
#include <cstdint>
#include <memory>
#include <string>

#include "views/game/AbstractBaseView.h"

namespace rt {
class Event;
class Timer;
}  // namespace rt
class CustomTextfield;

class SecondsCountdown : public AbstractBaseView {
public:
    using KindSelf = SecondsCountdown;
    using KindBase = AbstractBaseView;

    ~SecondsCountdown() override;

    // Builds the lines and starts the timer for state 0 or 1; else stop().
    void excute();
    // Shows the count now instead of after the next tick (n before the first one); nothing for a
    // view that is not counting.
    void showCountNow();
    // Stops the timer, drops its tick listener and forgets it.
    void stop();
    // As stop(), then disposes the message label and forgets the message.
    void cleanUp();
    void renderUI() override {}
    void dispose() override;

    std::shared_ptr<rt::Timer> myTimer;
    std::shared_ptr<CustomTextfield> myText_txt;

protected:
    SecondsCountdown(int32_t state, int32_t n, std::string customMsg, uint32_t colour, int32_t fontSize);

    virtual void buildLines() = 0;
    // After tick k < n: the count n - k; at tick n: the lines emptied.
    virtual void showCount(int32_t remaining) = 0;
    virtual void clearLines() = 0;

    // A label of the view in a face, size and colour that sizes itself to its text.
    std::shared_ptr<CustomTextfield> addLine(const std::string& name, const std::string& font, double size,
                                             uint32_t colour);
    // Shows text on a line and centres the line on the point it stands at.
    static void showCentred(CustomTextfield* line, const std::string& text);
    // A line's text without the label's leading blank.
    static std::string shown(const CustomTextfield* line);

    int32_t _start;
    int32_t _state;
    std::string _customMsg;
    uint32_t _colour;
    int32_t _fontSize;

private:
    void onTick(rt::Event& event);
};
