#pragma once
// The interstitial ads of the device's ad service. Construction prepares the service with the ad
// unit id of the packaged settings and starts loading an interstitial. A show asked for while none
// is loaded waits for the next one, which is then shown at once, over whatever the caller opened
// meanwhile; an interstitial that loads with no show waiting stays for the next call (the device
// loads the next one by itself after each close, and none of them must pop up unasked).
#include <string>

#include "ads/IAdsManager.h"

namespace rt {
class DeviceServices;
class Event;
class InterstitialAds;
}  // namespace rt

class CustomAdMobManager : public IAdsManager {
public:
    static inline const std::string CLASS_NAME = "CustomAdMobManager";
    static inline const std::string AD_UNIT_SETTING = "interstitial_ad_unit_id";

    CustomAdMobManager();
    ~CustomAdMobManager() override;
    CustomAdMobManager(const CustomAdMobManager&) = delete;
    CustomAdMobManager& operator=(const CustomAdMobManager&) = delete;

    static std::string interstitialAdUnitId();

    void destroyAd() override {}
    // Asks the service to show the interstitial it holds, or the next one to load.
    void showAd() override;
    void hideAd() override {}
    void onCloseAd() override;
    void onAdLoaded() override {}

private:
    rt::InterstitialAds* ads() const;
    void onInterstitialLoaded(rt::Event& event);
    void onInterstitialFailed(rt::Event& event);
    void onInterstitialClosed(rt::Event& event);
    void onInterstitialLeft(rt::Event& event);

    rt::DeviceServices* _services = nullptr;
    bool _showPending = false;
};
