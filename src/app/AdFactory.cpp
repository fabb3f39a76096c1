/*
 * Keeps one ad manager in a function-local static; getAdManager() fills it on first use, and later
 * createAdManager() calls leave it in place.
 */
#include "app/AdFactory.h"

#include "ads/CustomAdMobManager.h"

std::unique_ptr<IAdsManager>& AdFactory::held() {
    static std::unique_ptr<IAdsManager> manager;
    return manager;
}

IAdsManager& AdFactory::getAdManager() {
    if (!held()) createAdManager(ADMOB);
    return *held();
}

void AdFactory::createAdManager(const std::string& adType) {
    if (held() || adType != ADMOB) return;
    held() = std::make_unique<CustomAdMobManager>();
}

bool AdFactory::hasAdManager() {
    return held() != nullptr;
}
