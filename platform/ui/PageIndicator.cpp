/*
 * Shows which page of a row is selected and lets a tap or an arrow key move one page either way.
 * Every new selection goes through setSelectedIndex(), which clamps it, so callers may ask for a
 * page beyond either end. Symbols are made in draw(), all of them anew when the page count, the
 * selection or a factory has changed, and then laid out as a centred row. A tap is compared with
 * the selected symbol's position, so it needs a drawn symbol to have an effect.
 */
#include "ui/PageIndicator.h"

#include <algorithm>

#include "display/Keyboard.h"
#include "display/KeyboardEvent.h"
#include "display/Quad.h"
#include "display/Stage.h"
#include "display/TouchEvent.h"
#include "ui/UiEvents.h"

namespace rt {
namespace {
constexpr double kDefaultSymbolSize = 8;
}

PageIndicator::PageIndicator() {
    addEventListener(Events::TOUCH, this, &PageIndicator::onTouch);
    addEventListener(Events::KEY_DOWN, this, &PageIndicator::onKey);
}

PageIndicator::~PageIndicator() = default;

void PageIndicator::setPageCount(int count) {
    count = std::max(0, count);
    if (count == _pageCount) return;
    _pageCount = count;
    invalidate(INVALIDATION_DATA);
    // The new count must already be stored, because this call clamps against it. With page 4 of
    // 0..4 selected, a count of 3 moves the selection to 2 and dispatches the change.
    setSelectedIndex(_selectedIndex);
}

void PageIndicator::setSelectedIndex(int index) {
    // The inner max keeps the upper bound at 0 when there are no pages.
    index = std::clamp(index, 0, std::max(0, _pageCount - 1));
    if (index == _selectedIndex) return;
    _selectedIndex = index;
    invalidate(INVALIDATION_SELECTED);
    dispatchEventWith(UiEvents::CHANGE);
}

void PageIndicator::setGap(double v) {
    _gap = v;
    invalidate(INVALIDATION_LAYOUT);
}

void PageIndicator::setPadding(const Padding& p) {
    _padding = p;
    invalidate(INVALIDATION_LAYOUT);
}

void PageIndicator::setNormalSymbolFactory(SymbolFactory factory) {
    _normalFactory = std::move(factory);
    // No selected index is ever negative, so -2 makes draw() rebuild the symbols even though count
    // and selection are the same.
    _symbolsSelected = -2;
    invalidate(INVALIDATION_STYLES);
}

void PageIndicator::setSelectedSymbolFactory(SymbolFactory factory) {
    _selectedFactory = std::move(factory);
    _symbolsSelected = -2;
    invalidate(INVALIDATION_STYLES);
}

DisplayObject* PageIndicator::symbolAt(size_t index) const {
    return index < _symbols.size() ? _symbols[index].get() : nullptr;
}

void PageIndicator::setIsEnabled(bool on) {
    // The followed touch is forgotten, so its end is not taken for a tap if the indicator is
    // enabled again meanwhile.
    if (!on) _touchId = -1;
    Control::setIsEnabled(on);
}

DisplayObject* PageIndicator::hitTest(const Point& local) {
    if (!visible() || !touchable()) return nullptr;
    // A hit on a child is reported as the indicator itself; the box test below adds the gaps and
    // the padding.
    if (Control::hitTest(local)) return this;
    return Rectangle(0, 0, actualWidth(), actualHeight()).contains(local) ? this : nullptr;
}

std::shared_ptr<DisplayObject> PageIndicator::makeSymbol(bool selected) const {
    const SymbolFactory& factory = selected ? _selectedFactory : _normalFactory;
    // An empty factory and one that returns null both lead to the default square.
    auto symbol = factory ? factory() : nullptr;
    if (!symbol) {
        symbol =
            std::make_shared<Quad>(kDefaultSymbolSize, kDefaultSymbolSize, selected ? 0xFFFFFF : 0x808080);
    }
    symbol->setTouchable(false);
    return symbol;
}

void PageIndicator::draw() {
    bool rebuild = _symbols.size() != static_cast<size_t>(_pageCount) || _symbolsSelected != _selectedIndex;
    if (rebuild) {
        for (auto& s : _symbols) s->removeFromParent(true);
        _symbols.clear();
        for (int i = 0; i < _pageCount; ++i) {
            _symbols.push_back(makeSymbol(i == _selectedIndex));
            addChild(_symbols.back());
        }
        _symbolsSelected = _selectedIndex;
    }
    double w = 0, h = 0;
    for (size_t i = 0; i < _symbols.size(); ++i) {
        // The gap counts only between symbols: three symbols 8 wide with a gap of 4 give 32.
        w += _symbols[i]->width() + (i > 0 ? _gap : 0);
        h = std::max(h, _symbols[i]->height());
    }
    setSizeInternal(w + _padding.horizontal(), h + _padding.vertical());
    double room = actualWidth() - _padding.horizontal();
    // Spare width is split evenly, so a row of 32 in a room of 100 starts 34 in. A row wider than
    // the room starts at the left padding.
    double x = _padding.left + std::max(0.0, room - w) / 2;
    double innerH = actualHeight() - _padding.vertical();
    for (auto& s : _symbols) {
        if (auto* c = dynamic_cast<Control*>(s.get())) c->validate();
        s->setPosition(x, _padding.top + (innerH - s->height()) / 2);
        x += s->width() + _gap;
    }
}

void PageIndicator::onTouch(TouchEvent& e) {
    if (!isEnabled() || _pageCount < 2) return;
    if (_touchId < 0) {
        // One touch is followed at a time; others are ignored until it ends.
        if (const Touch* t = e.getTouch(this, TouchPhase::Began)) _touchId = t->id();
        return;
    }
    const Touch* t = e.getTouch(this, std::nullopt, _touchId);
    if (!t || t->phase() != TouchPhase::Ended) return;
    // Cleared before the checks below, so the next touch can start whether or not this one counts
    // as a tap.
    _touchId = -1;
    // A drag that a scrolling container took over is no tap.
    if (isTouchClaimedAbove(this, t->id())) return;
    auto self = weak_from_this().lock();  // a listener of "change" may let go of the indicator
    if (Stage* s = stage()) s->setFocus(this);
    DisplayObject* selected = symbolAt(static_cast<size_t>(_selectedIndex));
    if (!selected) return;
    double x = t->getLocation(this).x;
    // The centre is taken before the selection changes, so at most one of the two tests holds.
    // With a centre of 50, a tap at 30 goes back one page, and one at exactly 50 does nothing.
    double centre = selected->x() + selected->width() / 2;
    if (x < centre) setSelectedIndex(_selectedIndex - 1);
    if (x > centre) setSelectedIndex(_selectedIndex + 1);
}

void PageIndicator::onKey(KeyboardEvent& e) {
    if (!isEnabled()) return;
    if (e.keyCode() == Keyboard::LEFT) setSelectedIndex(_selectedIndex - 1);
    if (e.keyCode() == Keyboard::RIGHT) setSelectedIndex(_selectedIndex + 1);
}

}  // namespace rt
