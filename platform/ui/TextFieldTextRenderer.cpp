/*
 * Renders text through one child text field, which also serves as the measuring tool. draw
 * measures first, settles the size and then gives the field fixed dimensions.
 */
#include "ui/TextFieldTextRenderer.h"

#include <cmath>

#include "display/TextField.h"

namespace rt {

TextFieldTextRenderer::TextFieldTextRenderer() : _field(std::make_shared<TextField>(1, 1)) {
    _field->setTouchable(false);
    addChild(_field);
}

TextFieldTextRenderer::~TextFieldTextRenderer() = default;

void TextFieldTextRenderer::applyFormat() {
    _field->setFormat(currentFormat());
    _field->setText(text());
    _field->setWordWrap(wordWrap());
}

Point TextFieldTextRenderer::measureText(double maxWidth) {
    applyFormat();
    // An infinite or zero limit cannot wrap anything, so such text is measured at its natural
    // size.
    bool limited = wordWrap() && std::isfinite(maxWidth) && maxWidth > 0;
    if (limited) {
        // The width has to be in place before the height adapts to the wrapped lines.
        _field->setWidth(maxWidth);
        _field->setAutoSize(AutoSize::Vertical);
    } else {
        _field->setAutoSize(AutoSize::Both);
    }
    Rectangle block = _field->textBounds();
    // The field itself is as wide as the limit, so the text block is used: a longest line of 143.2
    // under a limit of 200 reports 144.
    double w = limited ? std::min(block.width, maxWidth) : _field->width();
    double h = _field->height();
    _field->setAutoSize(AutoSize::None);
    return {std::ceil(w), std::ceil(h)};
}

void TextFieldTextRenderer::draw() {
    double maxW = needsWidth() ? maxWidth() : explicitWidth();
    Point size = measureText(maxW);
    setSizeInternal(size.x, size.y);
    applyFormat();
    _field->setAutoSize(AutoSize::None);
    _field->setWidth(actualWidth());
    _field->setHeight(actualHeight());
}

}  // namespace rt
