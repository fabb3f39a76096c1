/*
 * Wraps a text renderer in a control with padding. The setters store and invalidate, initialize()
 * makes the renderer, and draw() hands it the stored values, measures the text, settles the
 * label's size and fits the renderer inside the padding.
 */
#include "ui/Label.h"

#include <algorithm>

#include "ui/TextRenderer.h"
#include "ui/Toolkit.h"

namespace rt {

Label::Label(std::string text) : _text(std::move(text)) {}
Label::~Label() = default;

void Label::setText(const std::string& text) {
    if (_text == text) return;
    _text = text;
    invalidate(INVALIDATION_DATA);
}

void Label::setTextFormat(const std::optional<TextFormat>& format) {
    _format = format;
    invalidate(INVALIDATION_STYLES);
}

void Label::setDisabledTextFormat(const std::optional<TextFormat>& format) {
    _disabledFormat = format;
    invalidate(INVALIDATION_STYLES);
}

void Label::setWordWrap(bool on) {
    if (_wordWrap == on) return;
    _wordWrap = on;
    invalidate(INVALIDATION_STYLES);
}

void Label::setPadding(const Padding& p) {
    if (_padding == p) return;
    _padding = p;
    invalidate(INVALIDATION_STYLES);
}

void Label::setTextRendererFactory(TextRendererFactory factory) {
    _factory = std::move(factory);
}

// Reads the factory once; an empty factory, or one that returns null, leads to the toolkit's
// renderer.
void Label::initialize() {
    _renderer = _factory ? _factory() : nullptr;
    if (!_renderer) _renderer = Toolkit::createTextRenderer();
    _renderer->setStyleName(DEFAULT_CHILD_STYLE_NAME_TEXT_RENDERER);
    _renderer->setTouchable(false);
    addChild(_renderer);
}

void Label::draw() {
    _renderer->setText(_text);
    if (_format) _renderer->setTextFormat(*_format);
    if (_disabledFormat) _renderer->setDisabledTextFormat(_disabledFormat);
    _renderer->setWordWrap(_wordWrap);
    _renderer->setIsEnabled(isEnabled());

    // The limit for the text is the label's width less padding: an explicit 200 with 20 of padding
    // gives 180, and a text measured at 150 then reports 170.
    double innerMax = needsWidth() ? maxWidth() : explicitWidth();
    innerMax -= _padding.horizontal();
    _renderer->setMaxWidth(innerMax);
    // The previous draw() left a fixed size on the renderer; it is cleared so that measuring does
    // not start from the old one.
    _renderer->setWidth(NaN);
    _renderer->setHeight(NaN);
    Point natural = _renderer->measureText(innerMax);
    setSizeInternal(natural.x + _padding.horizontal(), natural.y + _padding.vertical());

    _renderer->setPosition(_padding.left, _padding.top);
    _renderer->setWidth(std::max(0.0, actualWidth() - _padding.horizontal()));
    _renderer->setHeight(std::max(0.0, actualHeight() - _padding.vertical()));
    _renderer->validate();
}

}  // namespace rt
