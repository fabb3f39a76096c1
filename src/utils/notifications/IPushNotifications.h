#pragma once
// Push notifications, in the order the notifiers implement them.
#include <cstdint>
#include <string>

class IPushNotifications {
public:
    virtual ~IPushNotifications() = default;

    virtual void initialize() = 0;
    virtual void remoteMessage(int32_t userid, const std::string& msgBody, const std::string& msgTitle) = 0;
    virtual void localMessage(int32_t when, const std::string& title, const std::string& message) = 0;
};
