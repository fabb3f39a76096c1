#include "app/DeviceSpecificFactory.h"

#include <memory>

#include "notifications/PushGCM.h"

namespace {
std::unique_ptr<IPushNotifications>& held() {
    static std::unique_ptr<IPushNotifications> notifier;
    return notifier;
}
}  // namespace

IPushNotifications& DeviceSpecificFactory::getPushNotifier() {
    if (!held()) {
        held() = std::make_unique<PushGCM>();
        // Once the notifier is whole: a call from its base's constructor would not reach it.
        held()->initialize();
    }
    return *held();
}

bool DeviceSpecificFactory::hasPushNotifier() {
    return held() != nullptr;
}
