/*
 * Shows an editor's text, or its password mask, in one child text field and draws a caret behind
 * it. Each draw measures the text with that field, settles the control's size, fits the field to
 * it and finally places the caret from the bounds of the laid-out text. Measuring changes the
 * field's text and auto-size mode, so draw sets the field up again afterwards.
 */
#include "ui/StageTextEditor.h"

#include <algorithm>
#include <cmath>

#include "display/Quad.h"
#include "display/TextField.h"

namespace rt {
namespace {

// Measures the height of a line when there is no text yet.
constexpr const char* kTypicalLine = "Mg";
constexpr double kCaretWidth = 2;
constexpr double kLineHeightFactor = 1.2;

}  // namespace

StageTextEditor::StageTextEditor()
    : _field(std::make_shared<TextField>(1, 1)), _caret(std::make_shared<Quad>(kCaretWidth, 1)) {
    _field->setTouchable(false);
    _field->setWordWrap(false);
    _caret->setTouchable(false);
    _caret->setVisible(false);
    addChild(_field);
    addChild(_caret);
}

StageTextEditor::~StageTextEditor() = default;

Point StageTextEditor::measureText(double) {
    std::string shown = displayedText();
    bool empty = shown.empty();
    _field->setFormat(currentFormat());
    // Empty text would give no usable line height, so a sample line supplies the height while the
    // width is reported as 0.
    _field->setText(empty ? kTypicalLine : shown);
    _field->setAutoSize(AutoSize::Both);
    double w = empty ? 0 : _field->width();
    double h = _field->height();
    _field->setAutoSize(AutoSize::None);
    // TextInput also calls this directly, so the sample must not stay in the field.
    _field->setText(shown);
    return {std::ceil(w), std::ceil(h)};
}

void StageTextEditor::draw() {
    Point size = measureText(needsWidth() ? maxWidth() : explicitWidth());
    // Text measured at 80 asks for 82, which leaves the caret its place at x = 80.
    setSizeInternal(size.x + kCaretWidth, size.y);
    _field->setFormat(currentFormat());
    _field->setText(displayedText());
    _field->setWidth(actualWidth());
    _field->setHeight(actualHeight());
    layoutCaret();
}

void StageTextEditor::layoutCaret() {
    _caret->setVisible(hasFocus());
    if (!hasFocus()) return;
    const TextFormat& format = currentFormat();
    Rectangle text = _field->textBounds();
    // With empty bounds and a format size of 20 the caret is still 24 high.
    double h = std::max(text.height, format.size * kLineHeightFactor);
    _caret->setColor(format.color);
    _caret->readjustSize(kCaretWidth, h);
    double x = text.width > 0 ? text.right() : text.x;
    // Text wider than the editor must not carry the caret out of it: at a width of 100, text
    // ending at 130 puts the caret at 98.
    _caret->setPosition(std::min(x, std::max(0.0, actualWidth() - kCaretWidth)),
                        text.y + text.height / 2 - h / 2);
}

}  // namespace rt
