/*
 * Keeps a text label tall enough for its text by measuring it after construction and after each
 * setText().
 */
#include "utils/CustomTextfield.h"

#include <utility>

CustomTextfield::CustomTextfield(double minWidth, double minHeight, std::string text, std::string fontName,
                                 double fontSize, std::uint32_t colour, bool bold)
    : rt::TextField(atLeastOne(minWidth), atLeastOne(minHeight), std::move(text), std::move(fontName),
                    fontSize, colour, bold) {
    setHAlign(rt::HAlign::Left);
    setVAlign(rt::VAlign::Top);
    fitHeight();
}

void CustomTextfield::setText(const std::string& value) {
    rt::TextField::setText(" " + value);
    fitHeight();
}

void CustomTextfield::fitHeight() {
    // The field grows but does not shrink: height 30 with text 42 high becomes 46, while text 25
    // high leaves 30.
    const double textHeight = textBounds().height;
    if (height() < textHeight) rt::TextField::setHeight(textHeight + HEIGHT_MARGIN);
}
