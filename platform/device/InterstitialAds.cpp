#include "device/InterstitialAds.h"

#include <utility>

#include "core/Trace.h"
#include "device/ConfigReader.h"

namespace rt {

InterstitialAds::Config InterstitialAds::Config::fromConfig(const ConfigReader& r) {
    Config c;
    c.supported = r.boolean("supported", c.supported);
    c.loads = r.choice("load", c.loads ? "success" : "fail", {"success", "fail"}) == "success";
    c.loadMs = r.number("loadMs", c.loadMs);
    c.showMs = r.number("showMs", c.showMs);
    c.reloadAfterClose = r.boolean("reloadAfterClose", c.reloadAfterClose);
    c.answer = r.choice("answer", c.answer, {"close", "leave", "none"});
    return c;
}

InterstitialAds::InterstitialAds(Loop& loop) : InterstitialAds(loop, Config{}) {}

InterstitialAds::InterstitialAds(Loop& loop, Config config) : _config(std::move(config)), _later(loop) {}

void InterstitialAds::say(const std::string& line) const {
    trace("[ads] " + line);
}

void InterstitialAds::setAdUnitId(const std::string& id) {
    _adUnitId = id;
    if (_verbose) say("ad unit " + id);
}

void InterstitialAds::dispatchLater(const char* type) {
    _later.post([this, type] { dispatchEventWith(type); });
}

void InterstitialAds::createInterstitial(const nlohmann::json& options, bool flag) {
    (void)options;
    (void)flag;
    if (!_config.supported) {
        say("create ignored: no ads on this device");
        return;
    }
    if (_loading || _loaded || _showing) return;
    startLoading();
}

void InterstitialAds::startLoading() {
    _loading = true;
    say("loading an interstitial");
    _later.after(_config.loadMs, [this] {
        // Cleared before the event goes out, so a listener that asks for another interstitial
        // after a failure gets a new load.
        _loading = false;
        // The unit id is looked at when the load ends, so one set during the wait still counts.
        if (!_config.loads || _adUnitId.empty()) {
            say(_adUnitId.empty() ? "load failed: no ad unit id" : "load failed");
            dispatchEventWith(INTERSTITIAL_FAILED_TO_LOAD);
            return;
        }
        _loaded = true;
        dispatchEventWith(INTERSTITIAL_LOADED);
    });
}

void InterstitialAds::showInterstitial() {
    if (!_config.supported) {
        say("show ignored: no ads on this device");
        return;
    }
    if (_showing) return;
    if (!_loaded) {
        say("show asked with no interstitial loaded");
        return;
    }
    _loaded = false;
    _showing = true;
    int shown = ++_shown;
    say("showing an interstitial of ad unit " + _adUnitId);
    if (_overlay) _overlay(true);
    if (_config.answer == "none") return;
    _later.after(_config.showMs, [this, shown] {
        if (!_showing || _shown != shown) return;
        if (_config.answer == "leave") leaveApplication();
        closeInterstitial();
    });
}

void InterstitialAds::closeInterstitial() {
    if (!_showing) return;
    _showing = false;
    say("interstitial closed");
    if (_overlay) _overlay(false);
    dispatchLater(INTERSTITIAL_CLOSED);
    if (_config.reloadAfterClose) startLoading();
}

void InterstitialAds::leaveApplication() {
    if (!_showing) return;
    say("player left the application from the interstitial");
    dispatchLater(INTERSTITIAL_LEFT_APPLICATION);
}

}  // namespace rt
