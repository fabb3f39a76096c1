/*
 * Lays out a bar with a row of items at each end and a title between them. Setters store values
 * and invalidate; initialize() makes the title renderer, which draw() relies on without a check.
 * draw() picks the skin, measures both rows and the title, settles the size, and then places left
 * items, right items and title in that order. The title comes last because its room is what the
 * two rows leave over.
 */
#include "ui/Header.h"

#include <algorithm>
#include <limits>

#include "ui/TextRenderer.h"
#include "ui/Toolkit.h"

namespace rt {

Header::Header(std::string title) : _title(std::move(title)) {}
Header::~Header() = default;

void Header::setTitle(const std::string& title) {
    if (_title == title) return;
    _title = title;
    invalidate(INVALIDATION_DATA);
}

void Header::setTitleFormat(const std::optional<TextFormat>& format) {
    _titleFormat = format;
    invalidate(INVALIDATION_STYLES);
}

void Header::setDisabledTitleFormat(const std::optional<TextFormat>& format) {
    _disabledTitleFormat = format;
    invalidate(INVALIDATION_STYLES);
}

void Header::setTitleAlign(TitleAlign a) {
    _titleAlign = a;
    invalidate(INVALIDATION_LAYOUT);
}

// Swaps one group of items. An old item is removed only if it is still a child of this header,
// since it may have been given to another parent meanwhile. Removal comes before adding, so an
// item present in both lists ends up as a child. Null entries are dropped, which lets the layout
// code use each item without a check.
void Header::replaceItems(Items& current, Items next) {
    for (auto& item : current) {
        if (item && item->parent() == this) removeChild(item.get());
    }
    current = std::move(next);
    std::erase(current, nullptr);
    for (auto& item : current) addChild(item);
    invalidate(INVALIDATION_LAYOUT);
}

void Header::setLeftItems(Items items) {
    replaceItems(_left, std::move(items));
}
void Header::setRightItems(Items items) {
    replaceItems(_right, std::move(items));
}

void Header::setPadding(const Padding& p) {
    _padding = p;
    invalidate(INVALIDATION_STYLES);
}

void Header::setGap(double v) {
    _gap = v;
    invalidate(INVALIDATION_LAYOUT);
}

void Header::setTitleGap(double v) {
    _titleGap = v;
    invalidate(INVALIDATION_LAYOUT);
}

void Header::setBackgroundSkin(std::shared_ptr<DisplayObject> skin) {
    _skin = Skin::of(std::move(skin));
    invalidate(INVALIDATION_SKIN);
}

void Header::setBackgroundDisabledSkin(std::shared_ptr<DisplayObject> skin) {
    _disabledSkin = Skin::of(std::move(skin));
    invalidate(INVALIDATION_SKIN);
}

// Only stored; initialize() reads it once, so a factory set after that has no effect on the title
// renderer.
void Header::setTitleFactory(TextRendererFactory factory) {
    _titleFactory = std::move(factory);
}

void Header::dispose() {
    if (isDisposed()) return;
    // Both skins are disposed of here because at most one of them is on show at a time.
    for (auto* skin : {&_skin, &_disabledSkin}) {
        if (*skin && (*skin)->object) (*skin)->object->dispose();
    }
    Control::dispose();
}

void Header::initialize() {
    _titleRenderer = _titleFactory ? _titleFactory() : nullptr;
    // A factory that returns null falls back to the toolkit's renderer, so the title renderer is
    // set either way.
    if (!_titleRenderer) _titleRenderer = Toolkit::createTextRenderer();
    _titleRenderer->setStyleName(DEFAULT_CHILD_STYLE_NAME_TITLE);
    _titleRenderer->setTouchable(false);
    addChild(_titleRenderer);
}

void Header::refreshSkin() {
    const std::optional<Skin>* chosen = &_skin;
    // A disabled header without a disabled skin keeps the normal one.
    if (!isEnabled() && _disabledSkin) chosen = &_disabledSkin;
    showSkin(*chosen ? &**chosen : nullptr, _shownSkin, _shownSkinInfo);
}

// Gaps count only between items: three items of 40 with a gap of 10 give 140, and an empty row
// gives 0.
double Header::rowWidth(const Items& items, double gap) {
    double w = 0;
    for (size_t i = 0; i < items.size(); ++i) w += items[i]->width() + (i > 0 ? gap : 0);
    return w;
}

double Header::rowHeight(const Items& items) {
    double h = 0;
    for (const auto& item : items) h = std::max(h, item->height());
    return h;
}

void Header::draw() {
    refreshSkin();
    _titleRenderer->setText(_title);
    _titleRenderer->setIsEnabled(isEnabled());
    if (_titleFormat) _titleRenderer->setTextFormat(*_titleFormat);
    if (_disabledTitleFormat) _titleRenderer->setDisabledTextFormat(_disabledTitleFormat);
    _titleRenderer->setVisible(!_title.empty());

    double leftW = rowWidth(_left, _gap), rightW = rowWidth(_right, _gap);
    Point title =
        _title.empty() ? Point{} : _titleRenderer->measureText(std::numeric_limits<double>::infinity());
    // Each group that takes up width adds one title gap, so a header with left items only adds a
    // single gap.
    double groupsGap = (leftW > 0 ? _titleGap : 0) + (rightW > 0 ? _titleGap : 0);
    double w = std::max(_shownSkinInfo.width, _padding.horizontal() + leftW + rightW + title.x + groupsGap);
    double h = std::max({_shownSkinInfo.height, _padding.vertical() + rowHeight(_left),
                         _padding.vertical() + rowHeight(_right), _padding.vertical() + title.y});
    setSizeInternal(w, h);

    double aw = actualWidth(), ah = actualHeight();
    if (_shownSkin) {
        _shownSkin->setPosition(0, 0);
        _shownSkin->setWidth(aw);
        _shownSkin->setHeight(ah);
    }
    double innerH = std::max(0.0, ah - _padding.vertical());
    double x = _padding.left;
    for (const auto& item : _left) {
        item->setPosition(x, _padding.top + (innerH - item->height()) / 2);
        x += item->width() + _gap;
    }
    x = aw - _padding.right;
    // Walks backwards from the right padding, so the last item touches that edge and the row still
    // reads in list order from left to right.
    for (auto it = _right.rbegin(); it != _right.rend(); ++it) {
        x -= (*it)->width();
        (*it)->setPosition(x, _padding.top + (innerH - (*it)->height()) / 2);
        x -= _gap;
    }
    if (_title.empty()) return;

    double roomLeft = _padding.left + leftW + (leftW > 0 ? _titleGap : 0);
    double roomRight = aw - _padding.right - rightW - (rightW > 0 ? _titleGap : 0);
    // Groups that meet or overlap leave a room of 0, and the title is then cut to no width.
    double room = std::max(0.0, roomRight - roomLeft);
    double titleW = std::min(title.x, room);
    double titleX = roomLeft + (room - titleW) / 2;
    if (_titleAlign == TitleAlign::PreferLeft) titleX = roomLeft;
    if (_titleAlign == TitleAlign::PreferRight) titleX = roomRight - titleW;
    // Centring on the whole header applies only if the title clears both groups. With a width of
    // 400, paddings of 10, rows of 100 and 50 and title gaps of 10, the room runs from 120 to 330.
    // A title of 80 goes to 160; one of 200 would start at 100, so it stays centred in the room,
    // at 125.
    if (_titleAlign == TitleAlign::Center) {
        double centred = (aw - titleW) / 2;
        if (centred >= roomLeft && centred + titleW <= roomRight) titleX = centred;
    }
    _titleRenderer->setPosition(titleX, _padding.top + (innerH - title.y) / 2);
    _titleRenderer->setSize(titleW, title.y);
    _titleRenderer->validate();
}

}  // namespace rt
