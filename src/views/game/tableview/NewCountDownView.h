#pragma once
// A three-line countdown of whole seconds: the message, the count n - k after tick k (header size,
// red) and the word "Seconds", each centred on its own point: the message at the origin, the number
// 35 x Y_SCALE below it, the word 70 x Y_SCALE below and 5 x X_SCALE to the right. Nothing shows
// during the first second and the lines go blank at the last tick. The table shows it for the start
// countdown and the ante round.
#include <cstdint>
#include <memory>
#include <string>

#include "views/game/tableview/SecondsCountdown.h"

class NewCountDownView : public SecondsCountdown {
public:
    using KindSelf = NewCountDownView;
    using KindBase = SecondsCountdown;

    static inline const std::string SECONDS = "Seconds";

    // The colour and size are accepted and not used: the lines have fixed colours and sizes.
    NewCountDownView(int32_t state, int32_t n, std::string customMsg = {}, uint32_t colour = 0xFFFFFF,
                     int32_t fontSize = 0);

    // The three lines as shown, without the labels' leading blanks.
    std::string messageText() const { return shown(myText_txt.get()); }
    std::string numberText() const { return shown(myText_Timer.get()); }
    std::string secondsText() const { return shown(myText_Seconds.get()); }

    std::shared_ptr<CustomTextfield> myText_Timer;
    std::shared_ptr<CustomTextfield> myText_Seconds;

protected:
    void buildLines() override;
    void showCount(int32_t remaining) override;
    void clearLines() override;
};
