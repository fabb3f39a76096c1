/*
 * Turns touches into a button state, and that state into a skin, an icon and a label format. Skin,
 * format and layout setters store a value and invalidate; draw later picks the parts for the
 * current state, measures them and places them, in that order because each step uses what the one
 * before it left. _touchId holds the one touch being followed, or -1, and a tap counts only when
 * that touch ends over the button. Measuring and layout share the padding, the gap and the
 * right-hand room, so their arithmetic has to change together.
 */
#include "ui/UiButton.h"

#include <algorithm>
#include <cmath>

#include "display/Stage.h"
#include "display/TouchEvent.h"
#include "ui/TextRenderer.h"
#include "ui/Toolkit.h"
#include "ui/UiEvents.h"

namespace rt {
namespace {

// With start 10, room 100 and size 40 the result is 10 for left, 70 for right and 40 for center. A
// size larger than the room gives a position before start for right and center.
double alignH(double start, double room, double size, UiButton::HorizontalAlign a) {
    if (a == UiButton::HorizontalAlign::Left) return start;
    if (a == UiButton::HorizontalAlign::Right) return start + room - size;
    return start + (room - size) / 2;
}

double alignV(double start, double room, double size, UiButton::VerticalAlign a) {
    if (a == UiButton::VerticalAlign::Top) return start;
    if (a == UiButton::VerticalAlign::Bottom) return start + room - size;
    return start + (room - size) / 2;
}

}  // namespace

UiButton::UiButton(std::string label) : _label(std::move(label)) {
    addEventListener(Events::TOUCH, this, &UiButton::onTouch);
    addEventListener(Events::REMOVED_FROM_STAGE, this, &UiButton::onRemovedFromStage);
}

void UiButton::onRemovedFromStage(Event&) {
    // A press that was going on is over: its release will never reach the button.
    _touchId = -1;
    setState(ButtonState::Up);
}

UiButton::~UiButton() = default;

void UiButton::setLabel(const std::string& label) {
    if (_label == label) return;
    _label = label;
    invalidate(INVALIDATION_DATA);
}

ButtonState UiButton::currentState() const {
    // Disabled is laid over _state here and is not stored in it, so enabling the button again
    // shows _state, which setIsEnabled has put back to Up.
    return isEnabled() ? _state : ButtonState::Disabled;
}

void UiButton::setDefaultSkin(std::shared_ptr<DisplayObject> skin) {
    _skins.setDefault(Skin::of(std::move(skin)));
    invalidate(INVALIDATION_SKIN);
}
void UiButton::setUpSkin(std::shared_ptr<DisplayObject> skin) {
    _skins.set(ButtonState::Up, Skin::of(std::move(skin)));
    invalidate(INVALIDATION_SKIN);
}
void UiButton::setDownSkin(std::shared_ptr<DisplayObject> skin) {
    _skins.set(ButtonState::Down, Skin::of(std::move(skin)));
    invalidate(INVALIDATION_SKIN);
}
void UiButton::setHoverSkin(std::shared_ptr<DisplayObject> skin) {
    _skins.set(ButtonState::Hover, Skin::of(std::move(skin)));
    invalidate(INVALIDATION_SKIN);
}
void UiButton::setDisabledSkin(std::shared_ptr<DisplayObject> skin) {
    _skins.set(ButtonState::Disabled, Skin::of(std::move(skin)));
    invalidate(INVALIDATION_SKIN);
}

void UiButton::setDefaultLabelFormat(std::optional<TextFormat> format) {
    _labelFormats.setDefault(std::move(format));
    invalidate(INVALIDATION_STYLES);
}
void UiButton::setUpLabelFormat(std::optional<TextFormat> format) {
    _labelFormats.set(ButtonState::Up, std::move(format));
    invalidate(INVALIDATION_STYLES);
}
void UiButton::setDownLabelFormat(std::optional<TextFormat> format) {
    _labelFormats.set(ButtonState::Down, std::move(format));
    invalidate(INVALIDATION_STYLES);
}
void UiButton::setHoverLabelFormat(std::optional<TextFormat> format) {
    _labelFormats.set(ButtonState::Hover, std::move(format));
    invalidate(INVALIDATION_STYLES);
}
void UiButton::setDisabledLabelFormat(std::optional<TextFormat> format) {
    _labelFormats.set(ButtonState::Disabled, std::move(format));
    invalidate(INVALIDATION_STYLES);
}

const TextFormat* UiButton::currentLabelFormat() const {
    return _labelFormats.get(currentState(), isSelectedState());
}

void UiButton::setDefaultIcon(std::shared_ptr<DisplayObject> icon) {
    _icons.setDefault(Skin::of(std::move(icon)));
    invalidate(INVALIDATION_SKIN);
}
void UiButton::setUpIcon(std::shared_ptr<DisplayObject> icon) {
    _icons.set(ButtonState::Up, Skin::of(std::move(icon)));
    invalidate(INVALIDATION_SKIN);
}
void UiButton::setDownIcon(std::shared_ptr<DisplayObject> icon) {
    _icons.set(ButtonState::Down, Skin::of(std::move(icon)));
    invalidate(INVALIDATION_SKIN);
}
void UiButton::setHoverIcon(std::shared_ptr<DisplayObject> icon) {
    _icons.set(ButtonState::Hover, Skin::of(std::move(icon)));
    invalidate(INVALIDATION_SKIN);
}
void UiButton::setDisabledIcon(std::shared_ptr<DisplayObject> icon) {
    _icons.set(ButtonState::Disabled, Skin::of(std::move(icon)));
    invalidate(INVALIDATION_SKIN);
}

void UiButton::setPadding(const Padding& p) {
    if (_padding == p) return;
    _padding = p;
    invalidate(INVALIDATION_STYLES);
}
void UiButton::setPaddingTop(double v) {
    // The single-side setters go through setPadding, so an unchanged side invalidates nothing. The
    // order in the braces is top, right, bottom, left.
    setPadding({v, _padding.right, _padding.bottom, _padding.left});
}
void UiButton::setPaddingRight(double v) {
    setPadding({_padding.top, v, _padding.bottom, _padding.left});
}
void UiButton::setPaddingBottom(double v) {
    setPadding({_padding.top, _padding.right, v, _padding.left});
}
void UiButton::setPaddingLeft(double v) {
    setPadding({_padding.top, _padding.right, _padding.bottom, v});
}

void UiButton::setGap(double v) {
    // Infinity is a legal value: measure counts it as 0 and layoutContent replaces it with the
    // spare room.
    _gap = v;
    invalidate(INVALIDATION_STYLES);
}
void UiButton::setIconPosition(IconPosition p) {
    _iconPosition = p;
    invalidate(INVALIDATION_STYLES);
}
void UiButton::setHorizontalAlign(HorizontalAlign a) {
    _hAlign = a;
    invalidate(INVALIDATION_STYLES);
}
void UiButton::setVerticalAlign(VerticalAlign a) {
    _vAlign = a;
    invalidate(INVALIDATION_STYLES);
}

void UiButton::reserveRightRoom(double room) {
    if (_rightRoom == room) return;
    _rightRoom = room;
    invalidate(INVALIDATION_LAYOUT);
}

void UiButton::setLabelFactory(TextRendererFactory factory) {
    // Only initialize reads the factory, so one set after that does not replace the label renderer
    // already made.
    _labelFactory = std::move(factory);
}

void UiButton::setIsEnabled(bool on) {
    if (!on) {
        // Dropping the followed touch means its release cannot trigger the button, even if the
        // button is enabled again before the finger lifts.
        _touchId = -1;
        _state = ButtonState::Up;
    }
    Control::setIsEnabled(on);
}

DisplayObject* UiButton::hitTest(const Point& local) {
    return Control::hitTest(local) ? this : nullptr;
}

void UiButton::dispose() {
    if (isDisposed()) return;
    // Only the skin and icon chosen for the current state are on display, so disposing the
    // children alone would miss those kept for other states.
    auto disposeOne = [](const Skin& s) {
        if (s.object) s.object->dispose();
    };
    _skins.forEach(disposeOne);
    _icons.forEach(disposeOne);
    Control::dispose();
}

void UiButton::initialize() {
    _labelRenderer = _labelFactory ? _labelFactory() : nullptr;
    // A label factory that returns null falls back to the toolkit's. _labelRenderer is therefore
    // set from here on, and refreshLabel, measure and layoutContent use it without a check.
    if (!_labelRenderer) _labelRenderer = Toolkit::createTextRenderer();
    _labelRenderer->setStyleName(DEFAULT_CHILD_STYLE_NAME_LABEL);
    _labelRenderer->setTouchable(false);
    addChild(_labelRenderer);
}

void UiButton::onTouch(TouchEvent& e) {
    auto self = weak_from_this().lock();  // a listener of "triggered" may let go of the button
    if (!isEnabled()) {
        _touchId = -1;
        return;
    }
    // While one touch is followed, a second finger landing on the button can neither take over nor
    // change the state.
    if (_touchId >= 0) {
        if (const Touch* t = e.getTouch(this, std::nullopt, _touchId)) handleTrackedTouch(*t);
        return;
    }
    if (const Touch* t = e.getTouch(this, TouchPhase::Began)) {
        _touchId = t->id();
        setState(ButtonState::Down);
        return;
    }
    // With no press going on, an event that has no hover touch on the button puts it back to Up,
    // which is how a hover ends.
    setState(e.getTouch(this, TouchPhase::Hover) ? ButtonState::Hover : ButtonState::Up);
}

void UiButton::handleTrackedTouch(const Touch& touch) {
    // Checked before the phase, so a claimed touch is given up even when this very event is its
    // end, and no tap follows.
    if (isTouchClaimedAbove(this, touch.id())) {
        _touchId = -1;
        setState(ButtonState::Up);
        return;
    }
    if (touch.phase() == TouchPhase::Moved) {
        // Sliding off shows Up but keeps _touchId, so sliding back shows Down again and a release
        // there still counts.
        setState(isOver(touch) ? ButtonState::Down : ButtonState::Up);
        return;
    }
    if (touch.phase() != TouchPhase::Ended) return;
    // The touch is forgotten and the state reset before onTap and the event run, so their code
    // finds a button that is up and ready for another touch. onTap goes first, so listeners of the
    // event see what a subclass changed in it.
    _touchId = -1;
    bool over = isOver(touch);
    setState(ButtonState::Up);
    if (!over) return;
    onTap();
    dispatchEventWith(UiEvents::TRIGGERED);
}

bool UiButton::isOver(const Touch& touch) const {
    Stage* s = stage();
    if (!s) return false;
    // The whole stage is tested, not just the button's own area, so an object lying over the
    // button at that point makes the answer false.
    DisplayObject* hit = s->hitTest(touch.getLocation());
    return hit && contains(hit);
}

void UiButton::setState(ButtonState s) {
    // Moves that keep the same state stop here and cause no new validation.
    if (_state == s) return;
    _state = s;
    invalidate(INVALIDATION_STATE);
}

void UiButton::refreshSkin() {
    const Skin* chosen = _skins.get(currentState(), isSelectedState());
    showSkin(chosen, _shownSkin, _shownSkinInfo);
}

void UiButton::refreshIcon() {
    const Skin* chosen = _icons.get(currentState(), isSelectedState());
    // The index depends on whether a skin is shown beneath the icon, so refreshSkin has to run
    // first.
    showSkin(chosen, _shownIcon, _shownIconInfo, _shownSkin ? 1 : 0);
}

void UiButton::refreshLabel() {
    _labelRenderer->setText(_label);
    _labelRenderer->setIsEnabled(isEnabled());
    if (const TextFormat* f = currentLabelFormat()) _labelRenderer->setTextFormat(*f);
    _labelRenderer->setVisible(!_label.empty());
}

void UiButton::draw() {
    refreshSkin();
    refreshIcon();
    refreshLabel();
    measure();
    layoutContent();
}

void UiButton::measure() {
    bool hasLabel = !_label.empty();
    bool hasIcon = _shownIcon != nullptr;
    double iconW = hasIcon ? _shownIcon->width() : 0;
    double iconH = hasIcon ? _shownIcon->height() : 0;
    // An infinite gap would make the measured size infinite, so it takes no room here.
    double gap = std::isinf(_gap) ? 0 : _gap;
    bool beside = _iconPosition == IconPosition::Left || _iconPosition == IconPosition::Right;

    // The label's limit is the explicit width if there is one, else the maximum width, less
    // everything beside the label. With an explicit width of 200, padding of 10 on both sides, no
    // right-hand room, an icon 30 wide and a gap of 5, the label may take 145.
    double labelMax = needsWidth() ? maxWidth() : explicitWidth();
    labelMax -= _padding.horizontal() + _rightRoom;
    if (hasIcon && beside) labelMax -= iconW + gap;
    Point label = hasLabel ? _labelRenderer->measureText(std::max(0.0, labelMax)) : Point{};

    double contentW = label.x, contentH = label.y;
    // The gap counts only when both parts are there. Side by side, the widths add up and the
    // larger height wins; stacked, it is the other way round.
    if (hasIcon && hasLabel) {
        contentW = beside ? iconW + gap + label.x : std::max(iconW, label.x);
        contentH = beside ? std::max(iconH, label.y) : iconH + gap + label.y;
    } else if (hasIcon) {
        contentW = iconW;
        contentH = iconH;
    }
    // The skin's recorded size is the lower bound. With a skin 120 wide and 20 of padding in
    // total, a label of 80 gives 120 and a label of 110 gives 130.
    double w = std::max(_shownSkinInfo.width, contentW + _padding.horizontal() + _rightRoom);
    double h = std::max(_shownSkinInfo.height, contentH + _padding.vertical());
    setSizeInternal(w, h);
}

void UiButton::layoutContent() {
    double aw = actualWidth(), ah = actualHeight();
    if (_shownSkin) {
        _shownSkin->setPosition(0, 0);
        _shownSkin->setWidth(aw);
        _shownSkin->setHeight(ah);
    }
    double innerX = _padding.left, innerY = _padding.top;
    // Padding larger than the button leaves an empty box here, not a negative one.
    double innerW = std::max(0.0, aw - _padding.horizontal() - _rightRoom);
    double innerH = std::max(0.0, ah - _padding.vertical());
    bool hasLabel = !_label.empty();
    bool hasIcon = _shownIcon != nullptr;
    double iconW = hasIcon ? _shownIcon->width() : 0;
    double iconH = hasIcon ? _shownIcon->height() : 0;
    bool beside = _iconPosition == IconPosition::Left || _iconPosition == IconPosition::Right;

    double labelRoomW = innerW - (hasIcon && beside ? iconW + (std::isinf(_gap) ? 0 : _gap) : 0);
    // The final width can differ from the limit used in measure, so the label is measured again
    // for the room it really has and then capped to that room.
    Point label = hasLabel ? _labelRenderer->measureText(std::max(0.0, labelRoomW)) : Point{};
    label.x = std::min(label.x, std::max(0.0, labelRoomW));

    // These positions stand when only one part is there. With both, the branches below replace
    // them along the axis the parts share, and the other axis keeps its own alignment.
    double labelX = alignH(innerX, innerW, label.x, _hAlign);
    double labelY = alignV(innerY, innerH, label.y, _vAlign);
    double iconX = alignH(innerX, innerW, iconW, _hAlign);
    double iconY = alignV(innerY, innerH, iconH, _vAlign);
    if (hasIcon && hasLabel && beside) {
        // An infinite gap takes all the spare width: 180 of room with an icon of 30 and a label of
        // 50 gives 100. The block then fills the box, so the horizontal alignment no longer moves
        // it.
        double gap = std::isinf(_gap) ? std::max(0.0, innerW - iconW - label.x) : _gap;
        double blockW = iconW + gap + label.x;
        double blockX = alignH(innerX, innerW, blockW, _hAlign);
        bool iconFirst = _iconPosition == IconPosition::Left;
        iconX = iconFirst ? blockX : blockX + label.x + gap;
        labelX = iconFirst ? blockX + iconW + gap : blockX;
    } else if (hasIcon && hasLabel) {
        // The same along the vertical axis. An icon 20 high, a gap of 5 and a label 15 high make a
        // block of 40; in a box 100 high, Middle starts it 30 below the top padding, and with the
        // icon on top the label starts at 55.
        double gap = std::isinf(_gap) ? std::max(0.0, innerH - iconH - label.y) : _gap;
        double blockH = iconH + gap + label.y;
        double blockY = alignV(innerY, innerH, blockH, _vAlign);
        bool iconFirst = _iconPosition == IconPosition::Top;
        iconY = iconFirst ? blockY : blockY + label.y + gap;
        labelY = iconFirst ? blockY + iconH + gap : blockY;
    }
    if (hasIcon) _shownIcon->setPosition(iconX, iconY);
    _labelRenderer->setPosition(labelX, labelY);
    _labelRenderer->setSize(label.x, label.y);
    // Validated after its size is set, so the text is laid out for its final room within this
    // pass.
    _labelRenderer->validate();
    // The label stays on top of the skin and the icon.
    setChildIndex(_labelRenderer.get(), numChildren() - 1);
}

}  // namespace rt
