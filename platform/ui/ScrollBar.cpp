/*
 * Shows a value within a range as a thumb on a track and lets the thumb be dragged. The setters
 * store the numbers and invalidate; draw() then measures the thumb, sizes it by the page's share
 * and places it by the value. A drag goes the other way, from touch movement to setValue(), which
 * dispatches "change" when the value differs.
 */
#include "ui/ScrollBar.h"

#include <algorithm>
#include <cmath>

#include "display/Quad.h"
#include "display/TouchEvent.h"
#include "ui/UiButton.h"
#include "ui/UiEvents.h"

namespace rt {
namespace {

constexpr double kDefaultThumbSize = 8;
constexpr std::uint32_t kDefaultThumbColor = 0x808080;
constexpr double kDefaultThumbAlpha = 0.6;

}  // namespace

ScrollBar::ScrollBar(Direction direction) : _direction(direction) {
    addEventListener(Events::REMOVED_FROM_STAGE, this, &ScrollBar::onRemovedFromStage);
}

ScrollBar::~ScrollBar() = default;

void ScrollBar::onRemovedFromStage(Event&) {
    // The end of the touch may not arrive once the bar is off the stage, and a leftover id would
    // keep later touches from starting a drag.
    _dragId = -1;
}

std::shared_ptr<UiButton> ScrollBar::defaultThumb() {
    auto thumb = std::make_shared<UiButton>();
    auto skin = std::make_shared<Quad>(kDefaultThumbSize, kDefaultThumbSize, kDefaultThumbColor);
    skin->setAlpha(kDefaultThumbAlpha);
    thumb->setDefaultSkin(skin);
    return thumb;
}

void ScrollBar::setDirection(Direction d) {
    _direction = d;
    invalidate(INVALIDATION_LAYOUT);
}

void ScrollBar::setMinimum(double v) {
    if (std::isnan(v)) return;
    _minimum = v;
    // Clamps the present value to the new range, which can dispatch "change".
    setValue(_value);
    invalidate(INVALIDATION_DATA);
}

void ScrollBar::setMaximum(double v) {
    if (std::isnan(v)) return;
    _maximum = v;
    setValue(_value);
    invalidate(INVALIDATION_DATA);
}

void ScrollBar::setValue(double v) {
    // NaN would come out of the clamp below as the minimum.
    if (std::isnan(v)) return;
    v = std::max(_minimum, std::min(v, _maximum));
    if (v == _value) return;
    _value = v;
    invalidate(INVALIDATION_DATA);
    dispatchEventWith(UiEvents::CHANGE);
}

void ScrollBar::setPage(double v) {
    if (std::isnan(v)) return;
    _page = std::max(0.0, v);
    invalidate(INVALIDATION_DATA);
}

void ScrollBar::setPadding(const Padding& p) {
    _padding = p;
    invalidate(INVALIDATION_STYLES);
}

void ScrollBar::setThumbFactory(ThumbFactory factory) {
    _thumbFactory = std::move(factory);
}
void ScrollBar::setCustomThumbStyleName(const std::string& name) {
    _thumbStyleName = name;
}

void ScrollBar::initialize() {
    // The factory and the style name are read only here, so later changes to them do not reach the
    // thumb.
    _thumb = _thumbFactory ? _thumbFactory() : nullptr;
    if (!_thumb) _thumb = defaultThumb();
    _thumb->setStyleName(_thumbStyleName);
    _thumb->addEventListener(Events::TOUCH, this, &ScrollBar::onThumbTouch);
    addChild(_thumb);
}

double ScrollBar::trackLength() const {
    bool vertical = _direction == Direction::Vertical;
    double along = vertical ? actualHeight() - _padding.vertical() : actualWidth() - _padding.horizontal();
    return std::max(0.0, along);
}

double ScrollBar::thumbLength() const {
    double track = trackLength();
    double range = _maximum - _minimum;
    double natural = _direction == Direction::Vertical ? _thumbNaturalH : _thumbNaturalW;
    // A track of 200, a page of 100 and a range of 300 give 200 * 100 / 400 = 50. A zero sum fills
    // the track, and the natural size is the least length unless the track is shorter.
    double share = range + _page > 0 ? track * _page / (range + _page) : track;
    return std::min(track, std::max(natural, share));
}

void ScrollBar::draw() {
    bool vertical = _direction == Direction::Vertical;
    // Clears the size given by the last draw, since thumbLength() needs the thumb's natural size.
    _thumb->setSize(NaN, NaN);
    _thumbNaturalW = _thumb->width();
    _thumbNaturalH = _thumb->height();
    double w = _thumbNaturalW + _padding.horizontal();
    double h = _thumbNaturalH + _padding.vertical();
    setSizeInternal(w, h);

    double len = thumbLength();
    double range = _maximum - _minimum;
    double ratio = range > 0 ? (_value - _minimum) / range : 0;
    // A track of 200, a thumb of 50 and a value halfway through the range give 75; the maximum
    // gives 150, where the thumb ends with the track.
    double offset = (trackLength() - len) * ratio;
    if (vertical) {
        _thumb->setSize(std::max(0.0, actualWidth() - _padding.horizontal()), len);
        _thumb->setPosition(_padding.left, _padding.top + offset);
    } else {
        _thumb->setSize(len, std::max(0.0, actualHeight() - _padding.vertical()));
        _thumb->setPosition(_padding.left + offset, _padding.top);
    }
    _thumb->setVisible(range > 0);
}

void ScrollBar::onThumbTouch(TouchEvent& e) {
    bool vertical = _direction == Direction::Vertical;
    if (_dragId < 0) {
        const Touch* t = e.getTouch(_thumb.get(), TouchPhase::Began);
        if (!t || !isEnabled()) return;
        Point p = t->getLocation(this);
        _dragId = t->id();
        _dragStart = vertical ? p.y : p.x;
        _dragStartValue = _value;
        return;
    }
    const Touch* t = e.getTouch(_thumb.get(), std::nullopt, _dragId);
    if (!t) return;
    if (t->phase() == TouchPhase::Ended) {
        _dragId = -1;
        return;
    }
    if (t->phase() != TouchPhase::Moved) return;
    Point p = t->getLocation(this);
    double room = trackLength() - thumbLength();
    if (room <= 0) return;
    double moved = (vertical ? p.y : p.x) - _dragStart;
    // Reckoned from the start of the drag, not the last move, so a finger that overshoots the end
    // and comes back stays in step with the thumb. Moving 30 with 150 of room and a range of 300
    // adds 60.
    setValue(_dragStartValue + moved / room * (_maximum - _minimum));
}

}  // namespace rt
