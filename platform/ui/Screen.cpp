/*
 * Sizes a screen to the far edges of its children and measures again when a child comes or goes.
 */
#include "ui/Screen.h"

#include <algorithm>

#include "display/Events.h"
#include "ui/DeviceInfo.h"

namespace rt {

Screen::Screen() {
    addEventListener(Events::ADDED, this, &Screen::onChildrenChanged);
    addEventListener(Events::REMOVED, this, &Screen::onChildrenChanged);
}

void Screen::onChildrenChanged(Event& e) {
    auto* child = dynamic_cast<DisplayObject*>(e.target());
    // Changes made while validating do not ask for another pass.
    if (child && child->parent() == this && !isValidating()) invalidate(INVALIDATION_SIZE);
}
Screen::~Screen() = default;

void Screen::setOriginalDPI(int dpi) {
    if (dpi <= 0) return;
    _originalDPI = dpi;
    invalidate(INVALIDATION_STYLES);
}

double Screen::dpiScale() const {
    return DeviceInfo::dpi() / _originalDPI;
}

void Screen::draw() {
    // Starting at 0 gives an empty screen no size; right edges at 100 and 250 give a width of 250.
    double w = 0, h = 0;
    for (const auto& child : children()) {
        Rectangle b = child->bounds();
        w = std::max(w, b.right());
        h = std::max(h, b.bottom());
    }
    setSizeInternal(w, h);
}

}  // namespace rt
