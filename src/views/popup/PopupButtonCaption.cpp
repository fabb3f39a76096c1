/*
 * Sets a popup button's text format, confines the label to the part beside the icon and lets it
 * shrink to fit.
 */
#include "views/popup/PopupButtonCaption.h"

#include "display/Button.h"
#include "display/Rectangle.h"
#include "display/TextField.h"
#include "display/TextFormat.h"
#include "utils/Fonts.h"

void PopupButtonCaption::apply(rt::Button& button, const std::string& label) {
    const auto& fonts = Fonts::getInstance();
    rt::TextFormat format(fonts.fontRegular, fonts.largeFont(), fonts.colorWhite);
    format.hAlign = rt::HAlign::Center;
    format.vAlign = rt::VAlign::Center;
    button.setTextFormat(format);
    const double w = button.width();
    // A button 340 wide gets a label area that starts at 108 and is 212 wide.
    button.setTextBounds(rt::Rectangle(w * FROM, 0, w * (TO - FROM), button.height()));
    button.setText(label);
    rt::TextField& field = button.label();
    field.setWordWrap(false);
    field.setAutoScale(true);
}
