/*
 * Turns each public method into one call by name on a native extension context, with the arguments
 * packed as a list of JSON values. The constructor obtains that context or throws, so a
 * constructed object has one and the methods use it without a check. What the extension answers is
 * dropped by the public methods, which return nothing.
 */
#include "ads/InMobDeviceScript.h"

#include <stdexcept>

#include "device/DeviceAccess.h"
#include "device/DeviceServices.h"
#include "device/ExtensionContext.h"

InMobDeviceScript::InMobDeviceScript() {
    if (auto* services = rt::DeviceAccess::services())
        _context = services->createExtensionContext(EXTENSION_ID);
    // Covers two cases at once: no device services, and services that gave no context.
    if (!_context) throw std::runtime_error(NOT_SUPPORTED);
}

rt::Json InMobDeviceScript::call(const std::string& function, const std::vector<rt::Json>& args) {
    // The function text selects the operation by name and the arguments go by position, so both
    // must agree with the extension.
    return _context->call(function, args);
}

void InMobDeviceScript::initialize(const std::string& publisherId) {
    call("initialize", {publisherId});
}
void InMobDeviceScript::showBannerBottomCenter() {
    call("showBannerBottomCenter");
}
void InMobDeviceScript::showBannerTopCenter() {
    call("showBannerTopCenter");
}
void InMobDeviceScript::showBannerTopLeft() {
    call("showBannerTopLeft");
}
void InMobDeviceScript::showBannerBottomLeft() {
    call("showBannerBottomLeft");
}
void InMobDeviceScript::setBannerRefreshInterval(int seconds) {
    call("setBannerRefreshInterval", {seconds});
}
void InMobDeviceScript::setBannerVisible(bool visible) {
    call("setBannerVisible", {visible});
}
void InMobDeviceScript::destroyBanner() {
    call("destroyBanner");
}
void InMobDeviceScript::initAdTracker(const std::string& publisherId) {
    call("initAdTracker", {publisherId});
}
void InMobDeviceScript::showInterstitial(const std::string& publisherId) {
    call("showInterstitial", {publisherId});
}
void InMobDeviceScript::trackCustomGoal(const std::string& goal) {
    call("trackCustomGoal", {goal});
}
