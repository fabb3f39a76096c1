#pragma once
// A one-line countdown of whole seconds: message + (n - k) + " seconds" after tick k, centred on the
// view's origin, in "Verdana" at the size given (the whole part of the large font size for 0) and the
// colour given. Nothing shows during the first second and the line goes blank at the last tick. The
// play round and the payout view show one.
#include <cstdint>
#include <string>

#include "views/game/tableview/SecondsCountdown.h"

class CountDownView : public SecondsCountdown {
public:
    using KindSelf = CountDownView;
    using KindBase = SecondsCountdown;

    static inline const std::string FONT = "Verdana";

    CountDownView(int32_t state, int32_t n, std::string customMsg = {}, uint32_t colour = 0xFFFFFF,
                  int32_t fontSize = 0);

    // The line as shown, without the label's leading blank.
    std::string lineText() const { return shown(myText_txt.get()); }

protected:
    void buildLines() override;
    void showCount(int32_t remaining) override;
    void clearLines() override;
};
