#pragma once
// Login outcome names kept from the event-based login; the outcomes travel on the signal hubs, so
// nothing sends or hears these.
#include <any>
#include <string>

#include "core/Event.h"

class LoginEvent : public rt::Event {
public:
    static inline const std::string LOGIN_TYPE = "loginType";
    static inline const std::string ON_FB_LOGIN_SUCCESS = "loginsuccess";
    static inline const std::string ON_FB_LOGIN_FAIL = "onFbLoginFail";
    static inline const std::string ON_FB_SIGN_OUT = "onFbSignOut";
    static inline const std::string ON_GUEST_LOGIN_SUCCESS = "onGuestLoginSuccess";
    static inline const std::string ON_GUEST_LOGIN_FAIL = "onGuestLoginFail";
    static inline const std::string ON_GUEST_SIGN_OUT = "onGuestSignOut";
    // The same text as the social login's success.
    static inline const std::string ON_WS_LOGIN_SUCCESS = "loginsuccess";

    explicit LoginEvent(std::string type, std::any data = {}, bool bubbles = true);

    const std::any& dataObject() const { return _dataObject; }

private:
    std::any _dataObject;
};
