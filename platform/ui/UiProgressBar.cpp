/*
 * Keeps a value inside a range and shows it as a fill skin stretched over a background. The
 * setters store and invalidate; draw then picks the two skins for the enabled state, derives the
 * bar's size from them and the padding, and sizes the fill from ratio. The fill grows from its
 * skin's recorded length at ratio 0 to the full inner length at 1.
 */
#include "ui/UiProgressBar.h"

#include <algorithm>
#include <cmath>

namespace rt {

UiProgressBar::UiProgressBar() = default;
UiProgressBar::~UiProgressBar() = default;

void UiProgressBar::setDirection(Direction d) {
    _direction = d;
    invalidate(INVALIDATION_LAYOUT);
}

void UiProgressBar::setMinimum(double v) {
    if (std::isnan(v)) return;
    _minimum = v;
    setValue(_value);
    invalidate(INVALIDATION_DATA);
}

void UiProgressBar::setMaximum(double v) {
    if (std::isnan(v)) return;
    _maximum = v;
    // Fits the stored value to the new range. The fitted value replaces the old one: 80 becomes 50
    // when the maximum drops to 50, and stays 50 if the maximum rises again.
    setValue(_value);
    invalidate(INVALIDATION_DATA);
}

void UiProgressBar::setValue(double v) {
    // NaN would pass through std::clamp unchanged, since comparisons with it are false, and then
    // spoil the ratio and the fill's size.
    if (std::isnan(v)) return;
    // Bounds can be crossed for a while, as when the minimum is set to 10 while the maximum is
    // still 1. The value is then the minimum, because std::clamp is undefined for such a range.
    _value = _maximum < _minimum ? _minimum : std::clamp(v, _minimum, _maximum);
    invalidate(INVALIDATION_DATA);
}

double UiProgressBar::ratio() const {
    double range = _maximum - _minimum;
    // An empty or crossed range counts as unfilled, which also avoids dividing by zero.
    return range > 0 ? (_value - _minimum) / range : 0;
}

void UiProgressBar::setPadding(const Padding& p) {
    _padding = p;
    invalidate(INVALIDATION_STYLES);
}

void UiProgressBar::setBackgroundSkin(std::shared_ptr<DisplayObject> skin) {
    _background = Skin::of(std::move(skin));
    invalidate(INVALIDATION_SKIN);
}
void UiProgressBar::setBackgroundDisabledSkin(std::shared_ptr<DisplayObject> skin) {
    _backgroundDisabled = Skin::of(std::move(skin));
    invalidate(INVALIDATION_SKIN);
}
void UiProgressBar::setFillSkin(std::shared_ptr<DisplayObject> skin) {
    _fill = Skin::of(std::move(skin));
    invalidate(INVALIDATION_SKIN);
}
void UiProgressBar::setFillDisabledSkin(std::shared_ptr<DisplayObject> skin) {
    _fillDisabled = Skin::of(std::move(skin));
    invalidate(INVALIDATION_SKIN);
}

void UiProgressBar::dispose() {
    if (isDisposed()) return;
    for (auto* skin : {&_background, &_backgroundDisabled, &_fill, &_fillDisabled}) {
        if (*skin && (*skin)->object) (*skin)->object->dispose();
    }
    Control::dispose();
}

void UiProgressBar::show(std::shared_ptr<DisplayObject>& shown, const std::optional<Skin>& normal,
                         const std::optional<Skin>& disabled, Skin& info, int index) {
    // Without a disabled skin the normal one stays in use while disabled.
    const std::optional<Skin>& chosen = !isEnabled() && disabled ? disabled : normal;
    showSkin(chosen ? &*chosen : nullptr, shown, info, index);
}

void UiProgressBar::draw() {
    show(_shownBackground, _background, _backgroundDisabled, _backgroundInfo, 0);
    show(_shownFill, _fill, _fillDisabled, _fillInfo, _shownBackground ? 1 : 0);
    double w = std::max(_backgroundInfo.width, _fillInfo.width + _padding.horizontal());
    double h = std::max(_backgroundInfo.height, _fillInfo.height + _padding.vertical());
    setSizeInternal(w, h);

    double aw = actualWidth(), ah = actualHeight();
    if (_shownBackground) {
        _shownBackground->setPosition(0, 0);
        _shownBackground->setWidth(aw);
        _shownBackground->setHeight(ah);
    }
    if (!_shownFill) return;
    double innerW = std::max(0.0, aw - _padding.horizontal());
    double innerH = std::max(0.0, ah - _padding.vertical());
    double r = ratio();
    if (_direction == Direction::Horizontal) {
        // With 200 of inner width, a fill skin 20 wide and a ratio of 0.5 this gives 20 + 90 =
        // 110. The cap matters when the skin is wider than the inner room.
        double fillW = std::min(innerW, _fillInfo.width + (innerW - _fillInfo.width) * r);
        _shownFill->setPosition(_padding.left, _padding.top);
        _shownFill->setWidth(std::max(0.0, fillW));
        _shownFill->setHeight(innerH);
    } else {
        double fillH = std::min(innerH, _fillInfo.height + (innerH - _fillInfo.height) * r);
        // The top edge moves up as the fill grows, which keeps the bottom edge fixed: top padding
        // 5, inner height 100 and a fill of 30 put it at 75.
        _shownFill->setPosition(_padding.left, _padding.top + innerH - fillH);
        _shownFill->setWidth(innerW);
        _shownFill->setHeight(std::max(0.0, fillH));
    }
}

}  // namespace rt
