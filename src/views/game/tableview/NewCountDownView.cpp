/*
 * Spreads the shared countdown over three labels. The base class drives it: excute builds the
 * labels and starts the timer, then each tick before the last rewrites them and the last one
 * blanks them. The labels are placed once, at building; later texts only move their pivots, so the
 * lines stay centred on those points.
 */
#include "views/game/tableview/NewCountDownView.h"

#include "display/TextFormat.h"
#include "utils/CustomTextfield.h"
#include "utils/Fonts.h"
#include "utils/LayoutScale.h"

namespace {

constexpr double kNumberBelow = 35;
constexpr double kSecondsBelow = 70;
constexpr double kSecondsRight = 5;

}  // namespace

NewCountDownView::NewCountDownView(int32_t state, int32_t n, std::string customMsg, uint32_t colour,
                                   int32_t fontSize)
    : SecondsCountdown(state, n, std::move(customMsg), colour, fontSize) {
    // The base constructor cannot do this, since the overrides it needs come into force only once
    // the base part is built.
    excute();
}

void NewCountDownView::buildLines() {
    const auto& fonts = Fonts::getInstance();
    const LayoutScale scale = LayoutScale::current();
    // The device's default face: the text field's own default.
    const std::string face = rt::TextFormat().font;
    myText_txt = addLine("myText_txt", face, fonts.largeFont(), fonts.colorWhite);
    myText_Timer = addLine("myText_Timer", face, fonts.headerFont(), fonts.colorRed);
    myText_Timer->setY(kNumberBelow * scale.yScale());
    myText_Seconds = addLine("myText_Seconds", face, fonts.largeFont(), fonts.colorWhite);
    myText_Seconds->setPosition(kSecondsRight * scale.xScale(), kSecondsBelow * scale.yScale());
}

void NewCountDownView::showCount(int32_t remaining) {
    showCentred(myText_txt.get(), _customMsg);
    showCentred(myText_Timer.get(), std::to_string(remaining));
    showCentred(myText_Seconds.get(), SECONDS);
}

void NewCountDownView::clearLines() {
    showCentred(myText_txt.get(), " ");
    showCentred(myText_Timer.get(), "");
    showCentred(myText_Seconds.get(), "");
}
