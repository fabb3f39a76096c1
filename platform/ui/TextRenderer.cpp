/*
 * Holds the text, formats and wrap flag that a concrete renderer measures and draws from. Each
 * setter returns early on an equal value and otherwise marks either the data or the styles
 * invalid, so repeating an assignment causes no new work.
 */
#include "ui/TextRenderer.h"

namespace rt {
namespace {

TextFormat defaultFormat() {
    TextFormat f;
    f.hAlign = HAlign::Left;
    f.vAlign = VAlign::Top;
    return f;
}

}  // namespace

TextRenderer::TextRenderer() : _format(defaultFormat()) {}
TextRenderer::~TextRenderer() = default;

void TextRenderer::setText(const std::string& text) {
    if (_text == text) return;
    _text = text;
    invalidate(INVALIDATION_DATA);
}

void TextRenderer::setTextFormat(const TextFormat& format) {
    if (_format == format) return;
    _format = format;
    invalidate(INVALIDATION_STYLES);
}

void TextRenderer::setDisabledTextFormat(const std::optional<TextFormat>& format) {
    if (_disabledFormat == format) return;
    _disabledFormat = format;
    invalidate(INVALIDATION_STYLES);
}

void TextRenderer::setWordWrap(bool on) {
    if (_wordWrap == on) return;
    _wordWrap = on;
    invalidate(INVALIDATION_STYLES);
}

const TextFormat& TextRenderer::currentFormat() const {
    // A disabled renderer without a disabled format falls back to the normal one.
    if (!isEnabled() && _disabledFormat) return *_disabledFormat;
    return _format;
}

}  // namespace rt
