/*
 * Holds one process-wide density and derives inches, the diagonal and the tablet test from it on
 * each call, so a new density takes effect at once.
 */
#include "ui/DeviceInfo.h"

#include <cmath>

#include "display/Stage.h"

namespace rt {
namespace {

double& dpiValue() {
    static double value = DeviceInfo::DEFAULT_DPI;
    return value;
}

}  // namespace

double DeviceInfo::dpi() {
    return dpiValue();
}

void DeviceInfo::setDpi(double dpi) {
    // Written as a negated comparison so that NaN, which fails every comparison, is turned away
    // too.
    if (!(dpi > 0) || !std::isfinite(dpi)) return;
    dpiValue() = dpi;
}

void DeviceInfo::resetDpi() {
    dpiValue() = DEFAULT_DPI;
}

double DeviceInfo::screenInchesX(double widthPixels) {
    return widthPixels / dpi();
}
double DeviceInfo::screenInchesY(double heightPixels) {
    return heightPixels / dpi();
}

double DeviceInfo::screenDiagonalInches(double widthPixels, double heightPixels) {
    // At 240 dots per inch, 720 by 960 pixels is 3 by 4 inches, a diagonal of 5.
    return std::hypot(screenInchesX(widthPixels), screenInchesY(heightPixels));
}

bool DeviceInfo::isTablet(double widthPixels, double heightPixels) {
    return screenDiagonalInches(widthPixels, heightPixels) >= TABLET_MINIMUM_DIAGONAL;
}

bool DeviceInfo::isTablet(const Stage& stage) {
    return isTablet(stage.stageWidth(), stage.stageHeight());
}

}  // namespace rt
