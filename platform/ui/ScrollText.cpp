/*
 * Puts one text renderer into the view port of a scroll container. The setters only store their
 * value and invalidate; draw() hands the stored values to the renderer and then runs the base
 * layout, which calls back into measureContent() and layoutContent().
 */
#include "ui/ScrollText.h"

#include <cmath>
#include <limits>

#include "ui/TextRenderer.h"
#include "ui/Toolkit.h"

namespace rt {

ScrollText::ScrollText() {
    setHorizontalScrollPolicy(ScrollPolicy::Off);
}

ScrollText::~ScrollText() = default;

void ScrollText::setText(const std::string& text) {
    if (_text == text) return;
    _text = text;
    invalidate(INVALIDATION_DATA);
}

void ScrollText::setTextFormat(const std::optional<TextFormat>& format) {
    _format = format;
    invalidate(INVALIDATION_STYLES);
}

void ScrollText::setDisabledTextFormat(const std::optional<TextFormat>& format) {
    _disabledFormat = format;
    invalidate(INVALIDATION_STYLES);
}

DisplayObject* ScrollText::hitTest(const Point& local) {
    if (!visible() || !touchable()) return nullptr;
    if (DisplayObject* hit = ScrollContainer::hitTest(local)) return hit;
    return Rectangle(0, 0, actualWidth(), actualHeight()).contains(local) ? this : nullptr;
}

void ScrollText::initialize() {
    ScrollContainer::initialize();
    _renderer = Toolkit::createTextRenderer();
    _renderer->setStyleName(DEFAULT_CHILD_STYLE_NAME_TEXT);
    _renderer->setWordWrap(true);
    _renderer->setTouchable(false);
    addContent(_renderer);
}

void ScrollText::draw() {
    _renderer->setText(_text);
    _renderer->setIsEnabled(isEnabled());
    if (_format) _renderer->setTextFormat(*_format);
    _renderer->setDisabledTextFormat(_disabledFormat);
    // The base layout measures the renderer, so it has to run after the text and formats are in
    // place.
    ScrollContainer::draw();
}

Point ScrollText::measureContent() {
    // Before the view's width is known the text is measured as wide as the explicit width allows.
    double room = needsWidth() ? std::numeric_limits<double>::infinity()
                               : std::max(0.0, explicitWidth() - padding().horizontal());
    // A NaN width means the renderer has not been sized yet. Once layoutContent() has sized it,
    // that width is used, so the second measurement in the base draw() yields the height of the
    // wrapped text.
    double wrapAt = std::isnan(_renderer->explicitWidth()) ? room : _renderer->explicitWidth();
    return _renderer->measureText(wrapAt);
}

void ScrollText::layoutContent(double viewWidth, double) {
    Point size = _renderer->measureText(viewWidth);
    _renderer->setPosition(0, 0);
    _renderer->setSize(viewWidth, size.y);
    _renderer->validate();
}

}  // namespace rt
