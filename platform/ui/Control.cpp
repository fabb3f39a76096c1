/*
 * Keeps a control's size and layout up to date on demand. A changed size, limit or enabled state
 * marks flags through invalidate(), which also tells the nearest control above; validate() later
 * runs initialize() once and then draw() while flags are pending. Reading a size or the bounds,
 * hit-testing and rendering all bring that validation about first. setSizeInternal() turns a
 * measured size into the actual one, and width() and height() are that size times the scale.
 */
#include "ui/Control.h"

#include <algorithm>

#include "display/DisplayObjectContainer.h"

namespace rt {
namespace {

const std::string kNoName;
// A validation that keeps invalidating itself stops after this many passes.
constexpr int kMaxDrawPasses = 3;

double scaleOrOne(double s) {
    // A scale of 0 would break the division in the size setters, so it counts as 1; a negative one
    // counts by its magnitude.
    return s != 0 ? std::abs(s) : 1;
}

}  // namespace

Control::Control() = default;
Control::~Control() = default;

const std::string& Control::styleName() const {
    return _styleNames.empty() ? kNoName : _styleNames.front();
}

void Control::setStyleName(const std::string& name) {
    _styleNames.clear();
    if (!name.empty()) _styleNames.push_back(name);
}

void Control::addStyleName(const std::string& name) {
    if (name.empty() || hasStyleName(name)) return;
    _styleNames.push_back(name);
}

void Control::removeStyleName(const std::string& name) {
    std::erase(_styleNames, name);
}

bool Control::hasStyleName(const std::string& name) const {
    return std::find(_styleNames.begin(), _styleNames.end(), name) != _styleNames.end();
}

void Control::setIsEnabled(bool on) {
    if (_enabled == on) return;
    _enabled = on;
    invalidate(INVALIDATION_STATE);
}

double Control::width() const {
    return actualWidth() * std::abs(scaleX());
}
double Control::height() const {
    return actualHeight() * std::abs(scaleY());
}

void Control::setWidth(double w) {
    // The size is stored unscaled: at scale 2, setting 100 stores 50, and width() then gives 50 *
    // 2 = 100.
    double local = std::isnan(w) ? NaN : w / scaleOrOne(scaleX());
    // NaN never equals itself, so without the second test each repeated return to measuring would
    // invalidate again.
    if (local == _explicitWidth || (std::isnan(local) && std::isnan(_explicitWidth))) return;
    _explicitWidth = local;
    invalidate(INVALIDATION_SIZE);
}

void Control::setHeight(double h) {
    double local = std::isnan(h) ? NaN : h / scaleOrOne(scaleY());
    if (local == _explicitHeight || (std::isnan(local) && std::isnan(_explicitHeight))) return;
    _explicitHeight = local;
    invalidate(INVALIDATION_SIZE);
}

void Control::setSize(double w, double h) {
    setWidth(w);
    setHeight(h);
}

double Control::actualWidth() const {
    ensureValid();
    return _actualWidth;
}

double Control::actualHeight() const {
    ensureValid();
    return _actualHeight;
}

void Control::setMinWidth(double v) {
    if (_minWidth == v) return;
    _minWidth = v;
    invalidate(INVALIDATION_SIZE);
}

void Control::setMinHeight(double v) {
    if (_minHeight == v) return;
    _minHeight = v;
    invalidate(INVALIDATION_SIZE);
}

void Control::setMaxWidth(double v) {
    if (_maxWidth == v) return;
    _maxWidth = v;
    invalidate(INVALIDATION_SIZE);
}

void Control::setMaxHeight(double v) {
    if (_maxHeight == v) return;
    _maxHeight = v;
    invalidate(INVALIDATION_SIZE);
}

void Control::setMinTouchWidth(double v) {
    _minTouchWidth = v;
}
void Control::setMinTouchHeight(double v) {
    _minTouchHeight = v;
}

void Control::invalidate(unsigned flags) {
    _invalid |= flags;
    // A control that lays this one out must do it again: a theme may restyle a part of a control
    // long after that control was laid out. Changes made by an ancestor's own layout are in hand.
    for (DisplayObjectContainer* p = parent(); p; p = p->parent()) {
        auto* owner = dynamic_cast<Control*>(p);
        if (!owner) continue;
        // Stops where layout is already under way or pending; otherwise the call repeats from
        // owner, climbing one control at a time.
        if (owner->_validating || (owner->_invalid & INVALIDATION_LAYOUT)) return;
        owner->invalidate(INVALIDATION_LAYOUT);
        return;
    }
}

bool Control::isInvalid(unsigned flags) const {
    // validate() empties _invalid before draw(), so the flags being drawn are looked up in
    // _drawing as well.
    return ((_invalid | _drawing) & flags) != 0;
}

void Control::validate() {
    // The guard lets initialize() and draw() read this control's sizes without starting a nested
    // validation.
    if (isDisposed() || _validating) return;
    _validating = true;
    if (!_initialized) {
        _initialized = true;
        initialize();
    }
    for (int pass = 0; pass < kMaxDrawPasses && _invalid != 0; ++pass) {
        _drawing = _invalid;
        // Cleared before draw() so that flags raised while drawing survive and cause another pass;
        // those left after the last pass wait for the next validation.
        _invalid = 0;
        draw();
    }
    _drawing = 0;
    _validating = false;
}

void Control::ensureValid() const {
    // Asking for a size is a read; laying out first keeps the answer current.
    if (!_validating && (_invalid != 0 || !_initialized)) const_cast<Control*>(this)->validate();
}

void Control::showSkin(const Skin* chosen, std::shared_ptr<DisplayObject>& shown, Skin& shownInfo,
                       int index) {
    std::shared_ptr<DisplayObject> next = chosen ? chosen->object : nullptr;
    // Refreshed even when the object stays the same, since the size recorded with it may differ.
    shownInfo = chosen ? *chosen : Skin();
    if (next == shown) return;
    if (shown && shown->parent() == this) removeChild(shown.get());
    shown = next;
    if (next) addChildAt(next, std::min(index, numChildren()));
}

bool Control::setSizeInternal(double w, double h) {
    if (!std::isnan(_explicitWidth)) w = _explicitWidth;
    if (!std::isnan(_explicitHeight)) h = _explicitHeight;
    if (std::isnan(w)) w = 0;
    if (std::isnan(h)) h = 0;
    // An explicit size wins over the limits; a measured one keeps within them.
    if (std::isnan(_explicitWidth)) w = std::min(std::max(w, _minWidth), std::max(_maxWidth, _minWidth));
    // A minimum above the maximum wins: measured 30 with minimum 50 and maximum 40 gives min(50,
    // 50) = 50.
    if (std::isnan(_explicitHeight)) h = std::min(std::max(h, _minHeight), std::max(_maxHeight, _minHeight));
    bool changed = w != _actualWidth || h != _actualHeight;
    _actualWidth = w;
    _actualHeight = h;
    return changed;
}

Rectangle Control::getBounds(const DisplayObject* targetSpace) const {
    ensureValid();
    // Built from the actual size alone, so children reaching past it do not widen the bounds.
    return getTransformationMatrix(targetSpace).transformBounds({0, 0, _actualWidth, _actualHeight});
}

DisplayObject* Control::hitTest(const Point& local) {
    if (!visible() || !touchable()) return nullptr;
    validate();
    if (auto* hit = DisplayObjectContainer::hitTest(local)) return hit;
    if (clipRect()) return nullptr;
    double w = std::max(_actualWidth, _minTouchWidth);
    double h = std::max(_actualHeight, _minTouchHeight);
    if (w <= _actualWidth && h <= _actualHeight) return nullptr;
    // A 20 by 20 control with a minimum of 44 takes touches from -12 to 32 on both axes.
    Rectangle area((_actualWidth - w) / 2, (_actualHeight - h) / 2, w, h);
    return area.contains(local) ? this : nullptr;
}

void Control::render(RenderSupport& support) {
    validate();
    DisplayObjectContainer::render(support);
}

bool Control::claimsTouch(int) const {
    return false;
}

bool Control::isTouchClaimedAbove(const DisplayObject* object, int touchId) {
    // Starts at the parent, so a claim by the object itself does not count.
    for (const DisplayObject* o = object ? object->parent() : nullptr; o; o = o->parent()) {
        auto* control = dynamic_cast<const Control*>(o);
        if (control && control->claimsTouch(touchId)) return true;
    }
    return false;
}

}  // namespace rt
