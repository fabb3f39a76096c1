/*
 * Shows content in a bubble beside an origin object, with an arrow pointing at it. show() builds
 * the callout, hands it to a pop-up manager and then positions it, which tries out directions by
 * laying the callout out with the arrow on each side. While on the stage it listens for touches
 * there, so that one beginning outside can close it. Every way off the stage ends that listening,
 * and close() announces itself before the callout is removed.
 */
#include "ui/Callout.h"

#include <algorithm>
#include <array>

#include "display/Quad.h"
#include "display/Stage.h"
#include "display/TouchEvent.h"
#include "ui/PopUpManager.h"
#include "ui/UiEvents.h"

namespace rt {
namespace {

// One value shared by all callouts, made on first use; the setter writes through the returned
// reference.
Padding& stagePaddingValue() {
    static Padding value;
    return value;
}

// Modal callouts block the screen without dimming it.
std::shared_ptr<DisplayObject> invisibleOverlay() {
    auto quad = std::make_shared<Quad>(100, 100, 0x000000);
    quad->setAlpha(0);
    return quad;
}

bool vertical(Callout::Direction d) {
    return d == Callout::Direction::Down || d == Callout::Direction::Up;
}

// The arrow sits on the side facing the origin, so a callout placed below it (Down) has its arrow
// on top. Any lands on Top as well.
Callout::ArrowPosition arrowFor(Callout::Direction d) {
    switch (d) {
        case Callout::Direction::Up:
            return Callout::ArrowPosition::Bottom;
        case Callout::Direction::Right:
            return Callout::ArrowPosition::Left;
        case Callout::Direction::Left:
            return Callout::ArrowPosition::Right;
        default:
            return Callout::ArrowPosition::Top;
    }
}

}  // namespace

const Padding& Callout::stagePadding() {
    return stagePaddingValue();
}
void Callout::setStagePadding(const Padding& padding) {
    stagePaddingValue() = padding;
}

// Positioning needs a stage and a parent, so it comes after addPopUp. Returns null when the
// manager does not take the callout.
std::shared_ptr<Callout> Callout::show(std::shared_ptr<DisplayObject> content, DisplayObject& origin,
                                       Direction direction, bool isModal, PopUpManager* manager) {
    auto callout = std::make_shared<Callout>();
    callout->setContent(std::move(content));
    callout->setOrigin(&origin);
    callout->setSupportedDirection(direction);
    callout->_manager = manager ? manager : &PopUpManager::instance();
    if (!callout->_manager->addPopUp(callout, isModal, false, &invisibleOverlay)) return nullptr;
    callout->_open = true;
    callout->positionRelativeToOrigin();
    return callout;
}

Callout::Callout() {
    addEventListener(Events::ADDED_TO_STAGE, this, &Callout::onAddedToStage);
    addEventListener(Events::REMOVED_FROM_STAGE, this, &Callout::onRemovedFromStage);
}

Callout::~Callout() {
    // The stage listener captures this, so it must be gone before the object is.
    watchStage(false);
}

void Callout::setContent(std::shared_ptr<DisplayObject> content) {
    // The old content may have been given to another parent since; then it is left where it is.
    if (_content && _content->parent() == this) removeChild(_content.get());
    _content = std::move(content);
    if (_content) addChild(_content);
    invalidate(INVALIDATION_DATA);
}

void Callout::setOrigin(DisplayObject* origin) {
    // Held weakly: the callout does not keep its origin alive, and positioning does nothing once
    // it has gone.
    _origin = origin ? origin->weak_from_this() : std::weak_ptr<DisplayObject>();
}

// Used the next time the callout is positioned; nothing is invalidated here.
void Callout::setSupportedDirection(Direction d) {
    _direction = d;
}

void Callout::setArrowPosition(ArrowPosition p) {
    _arrowPosition = p;
    invalidate(INVALIDATION_LAYOUT);
}

void Callout::setArrowOffset(double v) {
    _arrowOffset = v;
    invalidate(INVALIDATION_LAYOUT);
}

void Callout::setPadding(const Padding& p) {
    _padding = p;
    invalidate(INVALIDATION_STYLES);
}

void Callout::setBackgroundSkin(std::shared_ptr<DisplayObject> skin) {
    _background = Skin::of(std::move(skin));
    invalidate(INVALIDATION_SKIN);
}
void Callout::setTopArrowSkin(std::shared_ptr<DisplayObject> skin) {
    _topArrow = Skin::of(std::move(skin));
    invalidate(INVALIDATION_SKIN);
}
void Callout::setBottomArrowSkin(std::shared_ptr<DisplayObject> skin) {
    _bottomArrow = Skin::of(std::move(skin));
    invalidate(INVALIDATION_SKIN);
}
void Callout::setLeftArrowSkin(std::shared_ptr<DisplayObject> skin) {
    _leftArrow = Skin::of(std::move(skin));
    invalidate(INVALIDATION_SKIN);
}
void Callout::setRightArrowSkin(std::shared_ptr<DisplayObject> skin) {
    _rightArrow = Skin::of(std::move(skin));
    invalidate(INVALIDATION_SKIN);
}

const std::optional<Skin>& Callout::arrowSkinFor(ArrowPosition p) const {
    switch (p) {
        case ArrowPosition::Bottom:
            return _bottomArrow;
        case ArrowPosition::Left:
            return _leftArrow;
        case ArrowPosition::Right:
            return _rightArrow;
        default:
            return _topArrow;
    }
}

// The background goes in at index 0, beneath the content, and is swapped only when the object
// differs from the one shown.
void Callout::refreshSkins() {
    std::shared_ptr<DisplayObject> bg = _background ? _background->object : nullptr;
    if (bg != _shownBackground) {
        if (_shownBackground && _shownBackground->parent() == this) removeChild(_shownBackground.get());
        _shownBackground = bg;
        if (bg) addChildAt(bg, 0);
    }
    const std::optional<Skin>& arrow = arrowSkinFor(_arrowPosition);
    showSkin(arrow ? &*arrow : nullptr, _shownArrow, _arrowInfo, numChildren());  // on top
}

// The body is the larger of the background's size and the padded content, and the arrow adds to
// the size on its own side only. Content of 100 x 50 with padding 10 gives a body of 120 x 70; a
// top arrow 12 high makes the callout 120 x 82, with the body at y 12 and the content at (10, 22).
void Callout::draw() {
    refreshSkins();
    double cw = _content ? _content->width() : 0, ch = _content ? _content->height() : 0;
    double bgW = _background ? _background->width : 0, bgH = _background ? _background->height : 0;
    double bw = std::max(bgW, cw + _padding.horizontal()), bh = std::max(bgH, ch + _padding.vertical());
    double arrowW = _arrowInfo.width, arrowH = _arrowInfo.height;
    bool topOrBottom = _arrowPosition == ArrowPosition::Top || _arrowPosition == ArrowPosition::Bottom;
    setSizeInternal(topOrBottom ? bw : bw + arrowW, topOrBottom ? bh + arrowH : bh);

    double bodyX = _arrowPosition == ArrowPosition::Left ? arrowW : 0;
    double bodyY = _arrowPosition == ArrowPosition::Top ? arrowH : 0;
    if (_shownBackground) {
        _shownBackground->setPosition(bodyX, bodyY);
        _shownBackground->setWidth(bw);
        _shownBackground->setHeight(bh);
    }
    if (_content) _content->setPosition(bodyX + _padding.left, bodyY + _padding.top);
    if (!_shownArrow) return;
    if (topOrBottom) {
        // Centred, shifted by the offset and kept within the body: for a body 120 wide and an
        // arrow of 20, an offset of 80 gives 130, cut to 100. The inner max keeps the upper bound
        // from falling below 0, which std::clamp requires.
        double x = std::clamp(bw / 2 - arrowW / 2 + _arrowOffset, 0.0, std::max(0.0, bw - arrowW));
        _shownArrow->setPosition(x, _arrowPosition == ArrowPosition::Top ? 0 : bh);
    } else {
        double y = std::clamp(bh / 2 - arrowH / 2 + _arrowOffset, 0.0, std::max(0.0, bh - arrowH));
        _shownArrow->setPosition(_arrowPosition == ArrowPosition::Left ? 0 : bw, y);
    }
}

void Callout::positionRelativeToOrigin() {
    auto origin = _origin.lock();
    Stage* stage = this->stage();
    if (!origin || !stage || !parent()) return;
    Rectangle o = origin->getBounds(stage);
    const Padding& p = stagePadding();
    double sw = stage->stageWidth(), sh = stage->stageHeight();

    // Measuring changes the callout: the arrow moves to the side for d, and validate() lays it out
    // at once so that the actual size includes it.
    auto sizeFor = [this](Direction d) {
        setArrowPosition(arrowFor(d));
        validate();
        return Point{actualWidth(), actualHeight()};
    };
    // Room left over in a direction, negative when the callout would not fit. With a stage 600
    // high, bottom padding 10, the origin ending at 500 and a callout 120 high, Down gives 600 -
    // 10 - 500 - 120 = -30.
    auto spare = [&](Direction d) {
        Point size = sizeFor(d);
        switch (d) {
            case Direction::Down:
                return sh - p.bottom - o.bottom() - size.y;
            case Direction::Up:
                return o.top() - p.top - size.y;
            case Direction::Right:
                return sw - p.right - o.right() - size.x;
            default:
                return o.left() - p.left - size.x;
        }
    };
    Direction chosen = _direction;
    if (chosen == Direction::Any) {
        const std::array<Direction, 4> order{Direction::Down, Direction::Up, Direction::Right,
                                             Direction::Left};
        chosen = order[0];
        double best = spare(chosen);
        // The first direction that fits wins, even if a later one has more room. If none fits, the
        // one that overflows least is taken, the earlier one on a tie.
        for (Direction d : order) {
            double room = spare(d);
            if (room >= 0) {
                chosen = d;
                break;
            }
            if (room > best) {
                best = room;
                chosen = d;
            }
        }
    }
    // Measured again because the trials leave the arrow on the side tried last, which need not be
    // the chosen one.
    Point size = sizeFor(chosen);
    double x = 0, y = 0;
    if (vertical(chosen)) {
        x = std::clamp(o.center().x - size.x / 2, p.left, std::max(p.left, sw - p.right - size.x));
        y = chosen == Direction::Down ? o.bottom() : o.top() - size.y;
        // Makes up for the clamping so that the arrow still points at the origin's centre. With
        // that centre at 30, a callout 200 wide and left padding 10, x goes from -70 to 10 and the
        // offset is 30 - 110 = -80; an arrow 20 wide is then drawn at 10 in the callout, its
        // middle at 30 on the stage.
        setArrowOffset(o.center().x - (x + size.x / 2));
    } else {
        y = std::clamp(o.center().y - size.y / 2, p.top, std::max(p.top, sh - p.bottom - size.y));
        x = chosen == Direction::Right ? o.right() : o.left() - size.x;
        setArrowOffset(o.center().y - (y + size.y / 2));
    }
    // All the sums so far are in stage coordinates, while setPosition takes the parent's.
    Point local = parent()->globalToLocal({x, y});
    setPosition(local.x, local.y);
}

void Callout::close(bool dispose) {
    // A listener or the removal may drop the last owner; this keeps the callout alive until the
    // function returns.
    auto hold = weak_from_this().lock();
    // Having a parent counts as open too, for a callout added without show(). Once it is off the
    // display list and the flag is cleared, another call dispatches nothing.
    bool wasOpen = _open || parent() != nullptr;
    _open = false;
    watchStage(false);
    if (!wasOpen) return;
    dispatchEventWith(UiEvents::CLOSE);
    if (_manager && _manager->isPopUp(this)) {
        _manager->removePopUp(this, dispose);
    } else {
        removeFromParent(dispose);
    }
}

void Callout::dispose() {
    if (isDisposed()) return;
    watchStage(false);
    // Only one arrow is shown at a time, so the skins for the other sides are disposed here by
    // hand.
    for (auto* skin : {&_background, &_topArrow, &_bottomArrow, &_leftArrow, &_rightArrow}) {
        if (*skin && (*skin)->object) (*skin)->object->dispose();
    }
    Control::dispose();
}

void Callout::onAddedToStage(Event&) {
    watchStage(true);
}
void Callout::onRemovedFromStage(Event&) {
    watchStage(false);
}

// The old listener is removed first in either case, so repeated calls leave at most one. The stage
// is held weakly and may go before the callout does.
void Callout::watchStage(bool on) {
    if (auto watched = _watchedStage.lock()) watched->removeEventListener(_stageListener);
    _watchedStage.reset();
    _stageListener = 0;
    if (!on) return;
    Stage* s = stage();
    auto held = s ? s->weak_from_this().lock() : nullptr;
    if (!held) return;
    _stageListener = held->addEventListener(
        Events::TOUCH,
        [this](Event& e) {
            if (auto* touch = dynamic_cast<TouchEvent*>(&e)) onStageTouch(*touch);
        },
        this);
    _watchedStage = held;
}

void Callout::onStageTouch(TouchEvent& e) {
    if (!_closeOutside) return;
    for (const Touch* t : e.getTouches(nullptr, TouchPhase::Began)) {
        DisplayObject* target = t->target();
        // A touch without a target counts as outside. After close() the loop must end, since the
        // callout may already be disposed.
        if (!target || !contains(target)) {
            close(_disposeOnSelfClose);
            return;
        }
    }
}

}  // namespace rt
