/*
 * Prepares the device's interstitial service in the constructor and then reacts to its events. The
 * service is reached through ads(), which looks it up again on each call, so a device that goes
 * away shows up as null rather than as a stale pointer. showAd() and onInterstitialLoaded() share
 * _showPending: the first records that a request found nothing loaded, the second repeats the
 * request when a load finishes.
 */
#include "ads/CustomAdMobManager.h"

#include "app/ConfigSettings.h"
#include "core/Trace.h"
#include "device/DeviceAccess.h"
#include "device/DeviceServices.h"

CustomAdMobManager::CustomAdMobManager() : _services(rt::DeviceAccess::services()) {
    auto* service = ads();
    if (!service || !service->isSupported()) return;
    service->setOperationMode(true);
    service->setAdUnitId(interstitialAdUnitId());
    service->createInterstitial(nullptr, true);
    rt::trace(CLASS_NAME + ": interstitial loaded: " + (service->isInterstitialLoaded() ? "yes" : "no"));
    service->setVerbose(true);
    // A closed listener stands for the whole set of four: when the service already has one, none
    // is added here.
    if (service->hasEventListener(rt::InterstitialAds::INTERSTITIAL_CLOSED)) return;
    service->addEventListener(rt::InterstitialAds::INTERSTITIAL_LOADED, this,
                              &CustomAdMobManager::onInterstitialLoaded);
    service->addEventListener(rt::InterstitialAds::INTERSTITIAL_FAILED_TO_LOAD, this,
                              &CustomAdMobManager::onInterstitialFailed);
    service->addEventListener(rt::InterstitialAds::INTERSTITIAL_CLOSED, this,
                              &CustomAdMobManager::onInterstitialClosed);
    service->addEventListener(rt::InterstitialAds::INTERSTITIAL_LEFT_APPLICATION, this,
                              &CustomAdMobManager::onInterstitialLeft);
}

CustomAdMobManager::~CustomAdMobManager() {
    // The device may be gone already: only a service that is still attached is unhooked.
    if (auto* service = ads()) service->removeEventListenersOf(this);
}

std::string CustomAdMobManager::interstitialAdUnitId() {
    return ConfigSettings::getInstance().getValue(AD_UNIT_SETTING);
}

rt::InterstitialAds* CustomAdMobManager::ads() const {
    // The services pointer from construction is only a key for this check; callers must be ready
    // for null.
    auto* services = rt::DeviceAccess::stillAttached(_services);
    return services ? &services->ads() : nullptr;
}

void CustomAdMobManager::showAd() {
    auto* service = ads();
    if (!service) {
        rt::trace(CLASS_NAME + ": no ad service on this device");
        return;
    }
    // Set afresh on each call. With nothing loaded it turns true, and the loaded event leads back
    // here; once the service reports a loaded interstitial it turns false, so the next load is not
    // shown unasked.
    _showPending = !service->isInterstitialLoaded();
    service->showInterstitial();
}

void CustomAdMobManager::onCloseAd() {
    rt::trace("Interstitial ad closed");
}

void CustomAdMobManager::onInterstitialLoaded(rt::Event&) {
    if (!_showPending) return;
    showAd();
}

void CustomAdMobManager::onInterstitialFailed(rt::Event&) {
    rt::trace("Interstitial ad fail to load");
}

void CustomAdMobManager::onInterstitialClosed(rt::Event&) {
    onCloseAd();
}

void CustomAdMobManager::onInterstitialLeft(rt::Event&) {
    rt::trace("Interstitial  left");
}
