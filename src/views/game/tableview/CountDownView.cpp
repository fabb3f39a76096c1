/*
 * Gives the shared countdown a single line, rewritten on every tick but the last: with n = 11 and
 * no message, the first tick shows "10 seconds".
 */
#include "views/game/tableview/CountDownView.h"

#include <cmath>

#include "utils/CustomTextfield.h"
#include "utils/Fonts.h"

CountDownView::CountDownView(int32_t state, int32_t n, std::string customMsg, uint32_t colour,
                             int32_t fontSize)
    : SecondsCountdown(state, n, std::move(customMsg), colour, fontSize) {
    // Called here, not in the base constructor, where buildLines would still be pure virtual.
    excute();
}

void CountDownView::buildLines() {
    const double size = _fontSize != 0 ? _fontSize : std::floor(Fonts::getInstance().largeFont());
    myText_txt = addLine("myText_txt", FONT, size, _colour);
}

void CountDownView::showCount(int32_t remaining) {
    showCentred(myText_txt.get(), _customMsg + std::to_string(remaining) + " seconds");
}

void CountDownView::clearLines() {
    showCentred(myText_txt.get(), " ");
}
