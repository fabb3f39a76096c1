/*
 * Shows content held in a view port sprite through a clip rectangle, and scrolls it by dragging or
 * with two scroll bars. draw() measures the content, settles the container's size, gets the view
 * from what the insets leave and then places the view port, the chrome and the bars. Drags, bar
 * changes and the position setters all go through scrollTo(), which limits the position and
 * reports it; draw() corrects the position directly and dispatches no SCROLL itself. The bars do
 * not exist until initialize() has run.
 */
#include "ui/ScrollContainer.h"

#include <algorithm>
#include <cmath>

#include "display/TouchEvent.h"
#include "ui/UiEvents.h"

namespace rt {

ScrollContainer::ScrollContainer() : _viewPort(std::make_shared<Sprite>()) {
    addChild(_viewPort);
    addEventListener(Events::TOUCH, this, &ScrollContainer::onTouch);
    addEventListener(Events::REMOVED_FROM_STAGE, this, &ScrollContainer::onRemovedFromStage);
    addEventListener(Events::ADDED, this, &ScrollContainer::onChildrenChanged);
    addEventListener(Events::REMOVED, this, &ScrollContainer::onChildrenChanged);
}

// The end of a touch may not reach a container that has left the stage. A stale _touchId would
// keep onTouch() from accepting the next touch.
void ScrollContainer::onRemovedFromStage(Event&) {
    _touchId = -1;
    _dragging = false;
}

void ScrollContainer::onChildrenChanged(Event& e) {
    // Content or a child of the container's own came or went; what the container's own layout adds
    // is accounted for already.
    auto* child = dynamic_cast<DisplayObject*>(e.target());
    if (!child || isValidating()) return;
    bool content = child->parent() == _viewPort.get();
    bool raw = child->parent() == this && !isChrome(child);
    if (content || raw) invalidate(INVALIDATION_LAYOUT | INVALIDATION_SIZE);
}

ScrollContainer::~ScrollContainer() = default;

void ScrollContainer::setHorizontalScrollPolicy(ScrollPolicy p) {
    _hPolicy = p;
    invalidate(INVALIDATION_SCROLL);
}

void ScrollContainer::setVerticalScrollPolicy(ScrollPolicy p) {
    _vPolicy = p;
    invalidate(INVALIDATION_SCROLL);
}

// The width is read only for its side effect. Content 500 wide in a view of 300 gives 200; content
// narrower than the view gives 0.
double ScrollContainer::maxHorizontalScrollPosition() const {
    actualWidth();  // lays out first
    return std::max(0.0, _contentW - _viewW);
}

double ScrollContainer::maxVerticalScrollPosition() const {
    actualHeight();
    return std::max(0.0, _contentH - _viewH);
}

void ScrollContainer::setHorizontalScrollPosition(double v) {
    scrollTo(v, _vPos);
}
void ScrollContainer::setVerticalScrollPosition(double v) {
    scrollTo(_hPos, v);
}

void ScrollContainer::scrollTo(double h, double v) {
    // std::clamp lets NaN through, and since NaN never equals itself the check for an unchanged
    // position would fail too.
    if (std::isnan(h) || std::isnan(v)) return;
    if (isInvalid()) validate();  // the limits come from the layout
    h = std::clamp(h, 0.0, std::max(0.0, _contentW - _viewW));
    v = std::clamp(v, 0.0, std::max(0.0, _contentH - _viewH));
    if (h == _hPos && v == _vPos) return;
    // Both positions are stored before either bar is told. A bar answers a new value with
    // "change", which comes back here through onScrollBarChange(); it then finds nothing different
    // and stops at the check above.
    _hPos = h;
    _vPos = v;
    placeViewPort();
    if (_hBar) _hBar->setValue(_hPos);
    if (_vBar) _vBar->setValue(_vPos);
    dispatchEventWith(UiEvents::SCROLL);
}

void ScrollContainer::setPadding(const Padding& p) {
    _padding = p;
    invalidate(INVALIDATION_STYLES);
}

void ScrollContainer::setBackgroundSkin(std::shared_ptr<DisplayObject> skin) {
    _skin = Skin::of(std::move(skin));
    invalidate(INVALIDATION_SKIN);
}

void ScrollContainer::setBackgroundDisabledSkin(std::shared_ptr<DisplayObject> skin) {
    _disabledSkin = Skin::of(std::move(skin));
    invalidate(INVALIDATION_SKIN);
}

// Read only by initialize(), so a factory set later does not replace a bar that has been made.
void ScrollContainer::setHorizontalScrollBarFactory(ScrollBarFactory factory) {
    _hBarFactory = std::move(factory);
}
void ScrollContainer::setVerticalScrollBarFactory(ScrollBarFactory factory) {
    _vBarFactory = std::move(factory);
}

// True only once the finger has moved far enough to count as a drag; a touch that is merely
// pressed is not claimed.
bool ScrollContainer::claimsTouch(int touchId) const {
    return _dragging && touchId == _touchId;
}

void ScrollContainer::dispose() {
    if (isDisposed()) return;
    // Only one of the two skins is shown at a time, so the other is not reached through the
    // children and both are disposed here.
    for (auto* skin : {&_skin, &_disabledSkin}) {
        if (*skin && (*skin)->object) (*skin)->object->dispose();
    }
    Control::dispose();
}

void ScrollContainer::initialize() {
    // A missing factory and one that returns null both end in the plain bar. Direction and style
    // name are set afterwards, so they override what the factory chose.
    _hBar = _hBarFactory ? _hBarFactory() : nullptr;
    if (!_hBar) _hBar = std::make_shared<ScrollBar>(ScrollBar::Direction::Horizontal);
    _hBar->setDirection(ScrollBar::Direction::Horizontal);
    _hBar->setStyleName(DEFAULT_CHILD_STYLE_NAME_HORIZONTAL_SCROLL_BAR);
    _vBar = _vBarFactory ? _vBarFactory() : nullptr;
    if (!_vBar) _vBar = std::make_shared<ScrollBar>(ScrollBar::Direction::Vertical);
    _vBar->setDirection(ScrollBar::Direction::Vertical);
    _vBar->setStyleName(DEFAULT_CHILD_STYLE_NAME_VERTICAL_SCROLL_BAR);
    for (auto* bar : {_hBar.get(), _vBar.get()}) {
        bar->addEventListener(UiEvents::CHANGE, this, &ScrollContainer::onScrollBarChange);
        bar->setVisible(false);
    }
    addChild(_hBar);
    addChild(_vBar);
}

// Measured from the view port's own origin to the right and bottom edges, so the scroll position
// has no effect. A child at x = 20 and 100 wide gives 120; one at x = -30 gives 70, as the part
// left of the origin cannot be scrolled to.
Point ScrollContainer::measureContent() {
    Rectangle b = _viewPort->getBounds(_viewPort.get());
    if (_viewPort->numChildren() == 0) return {};
    return {std::max(0.0, b.right()), std::max(0.0, b.bottom())};
}

void ScrollContainer::layoutContent(double, double) {}
Padding ScrollContainer::chromeInsets() {
    return {};
}
Point ScrollContainer::measureChrome() {
    return {};
}
void ScrollContainer::layoutChrome(double, double) {}

// A subclass that adds chrome has to report it here as well. Otherwise it counts as a raw child,
// enlarging the container and invalidating the layout when it comes or goes.
bool ScrollContainer::isChrome(const DisplayObject* child) const {
    return child == _viewPort.get() || child == _hBar.get() || child == _vBar.get() ||
           child == _shownSkin.get();
}

// Raw children sit directly on the container: they can make it larger but do not scroll, and
// padding does not shift them.
Point ScrollContainer::rawChildrenExtent() const {
    Point extent;
    for (const auto& child : children()) {
        if (isChrome(child.get())) continue;
        Rectangle b = child->bounds();
        extent.x = std::max(extent.x, b.right());
        extent.y = std::max(extent.y, b.bottom());
    }
    return extent;
}

void ScrollContainer::refreshSkin() {
    const std::optional<Skin>* chosen = &_skin;
    // Without a disabled skin, a disabled container keeps the normal one.
    if (!isEnabled() && _disabledSkin) chosen = &_disabledSkin;
    showSkin(*chosen ? &**chosen : nullptr, _shownSkin, _shownSkinInfo);
}

void ScrollContainer::draw() {
    refreshSkin();
    Point content = measureContent();
    Padding chrome = chromeInsets();
    _insets = Padding(chrome.top + _padding.top, chrome.right + _padding.right,
                      chrome.bottom + _padding.bottom, chrome.left + _padding.left);
    Point chromeSize = measureChrome();
    Point raw = rawChildrenExtent();
    // The natural size is the largest of the four needs, not their sum: content 200 wide with
    // insets of 10 on each side and a skin of 150 gives 220.
    double w = std::max({_shownSkinInfo.width, content.x + _insets.horizontal(), chromeSize.x, raw.x});
    double h = std::max({_shownSkinInfo.height, content.y + _insets.vertical(), chromeSize.y, raw.y});
    setSizeInternal(w, h);

    double aw = actualWidth(), ah = actualHeight();
    _viewW = std::max(0.0, aw - _insets.horizontal());
    _viewH = std::max(0.0, ah - _insets.vertical());
    layoutContent(_viewW, _viewH);
    // Measured again because layoutContent() may have changed the content's size to suit the view.
    content = measureContent();
    _contentW = content.x;
    _contentH = content.y;
    // Content may have shrunk since the last layout: at position 220, content now 200 high in a
    // view of 80 pulls it back to 120.
    _hPos = std::clamp(_hPos, 0.0, std::max(0.0, _contentW - _viewW));
    _vPos = std::clamp(_vPos, 0.0, std::max(0.0, _contentH - _viewH));
    if (!canScrollHorizontally()) _hPos = 0;
    if (!canScrollVertically()) _vPos = 0;

    if (_shownSkin) {
        _shownSkin->setPosition(0, 0);
        _shownSkin->setWidth(aw);
        _shownSkin->setHeight(ah);
    }
    placeViewPort();
    layoutChrome(aw, ah);
    layoutScrollBars();
}

void ScrollContainer::placeViewPort() {
    // The clip rectangle is in the view port's coordinates, so it moves against the view port and
    // the window stays still. With a top inset of 10 and a position of 40, the view port lies at
    // -30 and the clip starts at 40, which is 10 in the container.
    _viewPort->setPosition(_insets.left - _hPos, _insets.top - _vPos);
    _viewPort->setClipRect(Rectangle(_hPos, _vPos, _viewW, _viewH));
}

void ScrollContainer::layoutScrollBars() {
    double aw = actualWidth(), ah = actualHeight();
    bool showV = _vPolicy == ScrollPolicy::On || (_vPolicy == ScrollPolicy::Auto && _contentH > _viewH);
    bool showH = _hPolicy == ScrollPolicy::On || (_hPolicy == ScrollPolicy::Auto && _contentW > _viewW);
    _vBar->setVisible(showV);
    _hBar->setVisible(showH);
    // The range goes in before the value, because the bar limits its value to the range it has at
    // that moment.
    _vBar->setMinimum(0);
    _vBar->setMaximum(std::max(0.0, _contentH - _viewH));
    _vBar->setPage(_viewH);
    _vBar->setValue(_vPos);
    _hBar->setMinimum(0);
    _hBar->setMaximum(std::max(0.0, _contentW - _viewW));
    _hBar->setPage(_viewW);
    _hBar->setValue(_hPos);
    // A bar that fits in the padding on its side stands there, clear of the content (a scroll text
    // keeps its lines out from under it); with less padding it lies over the view's edge.
    if (showV) {
        _vBar->setHeight(_viewH);
        // The bar's width is needed for its position, so it is validated first.
        _vBar->validate();
        // With right padding 12, no chrome and a bar 8 wide, the bar stands at aw - 8, inside the
        // padding. With padding 4 it stands at aw - 12, over the view's last 8 points.
        const double right =
            _padding.right >= _vBar->width() ? _insets.right - _padding.right : _insets.right;
        _vBar->setPosition(aw - right - _vBar->width(), _insets.top);
    }
    if (showH) {
        _hBar->setWidth(_viewW);
        _hBar->validate();
        const double bottom =
            _padding.bottom >= _hBar->height() ? _insets.bottom - _padding.bottom : _insets.bottom;
        _hBar->setPosition(_insets.left, ah - bottom - _hBar->height());
    }
    // Chrome added by subclasses stays under the bars.
    setChildIndex(_hBar.get(), numChildren() - 1);
    // Moved last, the vertical bar lies over the horizontal one where they meet.
    setChildIndex(_vBar.get(), numChildren() - 1);
}

bool ScrollContainer::canScrollHorizontally() const {
    return _hPolicy != ScrollPolicy::Off && _contentW > _viewW;
}

bool ScrollContainer::canScrollVertically() const {
    return _vPolicy != ScrollPolicy::Off && _contentH > _viewH;
}

void ScrollContainer::onScrollBarChange(Event& e) {
    if (e.target() == _vBar.get()) scrollTo(_hPos, _vBar->value());
    if (e.target() == _hBar.get()) scrollTo(_hBar->value(), _vPos);
}

void ScrollContainer::onTouch(TouchEvent& e) {
    if (!isEnabled()) return;
    if (_touchId < 0) {
        const Touch* t = e.getTouch(this, TouchPhase::Began);
        if (!t || !(canScrollHorizontally() || canScrollVertically())) return;
        DisplayObject* target = t->target();
        // A touch on a bar is left to the bar, which drags its own thumb.
        bool onBar = target && (_hBar->contains(target) || _vBar->contains(target));
        if (onBar) return;
        _touchId = t->id();
        _dragging = false;
        // Moves are measured from this start, not added up. From position 50, dragging down by 80
        // asks for -30 and gets 0; coming back to 30 gives 20, so the content stays with the
        // finger.
        _touchStart = t->getLocation(this);
        _startH = _hPos;
        _startV = _vPos;
        return;
    }
    const Touch* t = e.getTouch(this, std::nullopt, _touchId);
    if (!t) return;
    if (t->phase() == TouchPhase::Ended) {
        _touchId = -1;
        _dragging = false;
        return;
    }
    if (t->phase() != TouchPhase::Moved) return;
    Point p = t->getLocation(this);
    double dx = p.x - _touchStart.x, dy = p.y - _touchStart.y;
    if (!_dragging) {
        // Only movement along an axis that can scroll starts a drag; a sideways swipe over content
        // that scrolls only vertically does not.
        bool vertical = canScrollVertically() && std::abs(dy) >= DRAG_THRESHOLD;
        bool horizontal = canScrollHorizontally() && std::abs(dx) >= DRAG_THRESHOLD;
        if (!vertical && !horizontal) return;
        _dragging = true;
    }
    scrollTo(canScrollHorizontally() ? _startH - dx : _hPos, canScrollVertically() ? _startV - dy : _vPos);
}

}  // namespace rt
