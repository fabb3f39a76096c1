#pragma once
// The login state of the current run: which login the player chose, from which device family, and
// how the guest login went. Only statics; nothing here is stored on the device.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

class AppInfo {
public:
    AppInfo() = delete;

    // -1 until a login button is pressed; then Constants::FB_LOGIN_OPTION or GUEST_LOGIN_OPTION.
    static double loginOption;
    // -1 until start-up sets Constants::ANDROID_LOGIN_SOURCE or IOS_LOGIN_SOURCE.
    static double loginSource;
    // 2 after an "ok" guest login answer, -1 after an "error" one.
    static double dLoginState;
    static std::string localUserImage;
    static bool runInLocalMode;

    // Kept for older code; nothing uses them. The stage is referred to, never owned.
    static std::weak_ptr<void> stage;
    static int32_t buildType;
    static std::map<std::string, std::string> launchVars;
    static bool AppRated;
    static std::string debugUserId;
};
