#pragma once
// Where the game gets its push notifier: the device's push service, made and initialised on first
// use (which registers the device) and kept for the run.
#include "utils/notifications/IPushNotifications.h"

class DeviceSpecificFactory {
public:
    DeviceSpecificFactory() = delete;

    static IPushNotifications& getPushNotifier();
    static bool hasPushNotifier();
};
