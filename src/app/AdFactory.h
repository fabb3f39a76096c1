#pragma once
// Where the game gets its ad manager: the "admob" kind, made on first use (which starts loading an
// interstitial) and kept for the run.
#include <memory>
#include <string>

#include "ads/IAdsManager.h"

class AdFactory {
public:
    static inline const std::string ADMOB = "admob";

    AdFactory() = delete;

    static IAdsManager& getAdManager();
    // Makes the manager of that kind when none is held; any kind but "admob" leaves none.
    static void createAdManager(const std::string& adType);
    static bool hasAdManager();

private:
    static std::unique_ptr<IAdsManager>& held();
};
