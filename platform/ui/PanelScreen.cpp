/*
 * Keeps a panel screen's reference density, refusing zero and negative values because dpiScale()
 * divides by it.
 */
#include "ui/PanelScreen.h"

#include "ui/DeviceInfo.h"

namespace rt {

PanelScreen::PanelScreen() = default;
PanelScreen::~PanelScreen() = default;

void PanelScreen::setOriginalDPI(int dpi) {
    if (dpi <= 0) return;
    _originalDPI = dpi;
    invalidate(INVALIDATION_STYLES);
}

double PanelScreen::dpiScale() const {
    return DeviceInfo::dpi() / _originalDPI;
}

}  // namespace rt
