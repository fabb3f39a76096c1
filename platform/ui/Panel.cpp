/*
 * Puts a titled header above the content of a scroll container. The header is made once, in
 * initialize(), and the chrome methods tell the base class how much room it needs and place it
 * there. The title is kept here and handed over on each draw, so it can be set before the header
 * exists.
 */
#include "ui/Panel.h"

#include <cmath>

#include "ui/Header.h"

namespace rt {

Panel::Panel() = default;
Panel::~Panel() = default;

void Panel::setTitle(const std::string& title) {
    _title = title;
    invalidate(INVALIDATION_DATA);
}

void Panel::setHeaderFactory(HeaderFactory factory) {
    _headerFactory = std::move(factory);
}
void Panel::setCustomHeaderStyleName(const std::string& name) {
    _customHeaderStyleName = name;
}

void Panel::initialize() {
    ScrollContainer::initialize();
    createHeader();
}

void Panel::createHeader() {
    _header = _headerFactory ? _headerFactory() : nullptr;
    if (!_header) _header = std::make_shared<Header>();
    _header->setStyleName(_customHeaderStyleName.empty() ? defaultHeaderStyleName() : _customHeaderStyleName);
    // A subclass's header is still a panel's header: a theme that styles panel headers reaches it
    // unless a styling of the subclass's own name comes first.
    if (_customHeaderStyleName.empty()) _header->addStyleName(DEFAULT_CHILD_STYLE_NAME_HEADER);
    addChild(_header);
}

void Panel::draw() {
    if (_header) _header->setTitle(_title);
    ScrollContainer::draw();
}

Padding Panel::chromeInsets() {
    // A hidden header takes no room.
    if (!_header || !_header->visible()) return {};
    // NaN drops the width set by layoutChrome(), so the header is measured at its natural size and
    // not at the panel's last width.
    _header->setWidth(NaN);
    return {_header->height(), 0, 0, 0};
}

Point Panel::measureChrome() {
    if (!_header || !_header->visible()) return {};
    return {_header->width(), _header->height()};
}

void Panel::layoutChrome(double width, double) {
    if (!_header) return;
    _header->setPosition(0, 0);
    _header->setWidth(width);
}

bool Panel::isChrome(const DisplayObject* child) const {
    // The header counts as chrome beside whatever the base class already treats so.
    return child == _header.get() || ScrollContainer::isChrome(child);
}

}  // namespace rt
