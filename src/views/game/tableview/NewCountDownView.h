#pragma once
// A three-line countdown of whole seconds: the message, the count n - k after tick k of a one-second
// timer limited to n ticks (large, red) and the word "Seconds", each centred on its own point.
// Nothing shows during the first second; the lines go blank at the last tick, which is reported as
// timerStopped on GameProxySignals. The table shows it for the start countdown and the ante round
// and pauses and resumes it through myTimer.
#include <cstdint>
#include <memory>
#include <string>

#include "views/game/AbstractBaseView.h"

namespace rt {
class Event;
class Timer;
}  // namespace rt
class CustomTextfield;

class NewCountDownView : public AbstractBaseView {
public:
    using KindSelf = NewCountDownView;
    using KindBase = AbstractBaseView;

    static inline const std::string SECONDS = "Seconds";

    // State 0 or 1 counts from n at once; any other state shows nothing and starts no timer. The
    // colour and size are accepted and not used: the lines have fixed colours and sizes.
    NewCountDownView(int32_t state, int32_t n, std::string customMsg = {}, uint32_t colour = 0xFFFFFF,
                     int32_t fontSize = 0);
    ~NewCountDownView() override;

    void excute();
    void stop();
    void cleanUp();
    void renderUI() override {}
    void dispose() override;

    // The three lines as shown, without the labels' leading blanks.
    std::string messageText() const;
    std::string numberText() const;
    std::string secondsText() const;

    std::shared_ptr<rt::Timer> myTimer;
    std::shared_ptr<CustomTextfield> myText_txt;
    std::shared_ptr<CustomTextfield> myText_Timer;
    std::shared_ptr<CustomTextfield> myText_Seconds;

private:
    void onTick(rt::Event& event);
    std::shared_ptr<CustomTextfield> addLine(const std::string& name, double size, uint32_t colour);
    void show(const std::string& message, const std::string& number, const std::string& seconds);

    int32_t _start;
    int32_t _state;
    std::string _customMsg;
    [[maybe_unused]] uint32_t _colour;
    [[maybe_unused]] int32_t _fontSize;
};
