#pragma once
// A one-line countdown of whole seconds: message + (n - k) + " seconds" after tick k of a one-second
// timer limited to n ticks, centred on the view's origin. Nothing shows during the first second, and
// the line goes blank at the last tick, which is reported as timerStopped on GameProxySignals. The
// table pauses and resumes it through myTimer. The play round and the payout view show one.
#include <cstdint>
#include <memory>
#include <string>

#include "views/game/AbstractBaseView.h"

namespace rt {
class Event;
class Timer;
}  // namespace rt
class CustomTextfield;

class CountDownView : public AbstractBaseView {
public:
    using KindSelf = CountDownView;
    using KindBase = AbstractBaseView;

    static inline const std::string FONT = "Verdana";

    // State 0 or 1 counts from n at once; any other state shows nothing and starts no timer. A size
    // of 0 takes the whole part of the large font size.
    CountDownView(int32_t state, int32_t n, std::string customMsg = {}, uint32_t colour = 0xFFFFFF,
                  int32_t fontSize = 0);
    ~CountDownView() override;

    void excute();
    // Stops the timer, drops its tick listener and forgets it.
    void stop();
    // As stop(), then disposes the label and forgets the message.
    void cleanUp();
    void renderUI() override {}
    void dispose() override;

    // The line as shown, without the label's leading blank.
    std::string lineText() const;

    std::shared_ptr<rt::Timer> myTimer;
    std::shared_ptr<CustomTextfield> myText_txt;

private:
    void onTick(rt::Event& event);
    void centre();

    int32_t _start;
    int32_t _state;
    std::string _customMsg;
    uint32_t _colour;
    int32_t _fontSize;
};
