#pragma once
// The interstitial ads, in the order the ad managers implement them.
class IAdsManager {
public:
    virtual ~IAdsManager() = default;

    virtual void destroyAd() = 0;
    virtual void showAd() = 0;
    virtual void hideAd() = 0;
    virtual void onCloseAd() = 0;
    virtual void onAdLoaded() = 0;
};
