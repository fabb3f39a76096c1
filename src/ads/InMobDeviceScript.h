#pragma once
// The bridge to the maker's own banner-ads extension. Nothing makes one; construction throws
// std::runtime_error where the device has no such extension.
#include <memory>
#include <string>
#include <vector>

#include "net/Json.h"

namespace rt {
class ExtensionContext;
}

class InMobDeviceScript {
public:
    static inline const std::string EXTENSION_ID = "zuv.ezirivavav.inmobi";
    static inline const std::string NOT_SUPPORTED = "native extension is not supported on this platform.";

    InMobDeviceScript();

    void initialize(const std::string& publisherId);
    void showBannerBottomCenter();
    void showBannerTopCenter();
    void showBannerTopLeft();
    void showBannerBottomLeft();
    void setBannerRefreshInterval(int seconds);
    void setBannerVisible(bool visible);
    void destroyBanner();
    void initAdTracker(const std::string& publisherId);
    void showInterstitial(const std::string& publisherId);
    void trackCustomGoal(const std::string& goal);

private:
    rt::Json call(const std::string& function, const std::vector<rt::Json>& args = {});

    std::shared_ptr<rt::ExtensionContext> _context;
};
