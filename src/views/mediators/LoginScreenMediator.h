#pragma once
// The login screen's mediator: stores the chosen login kind the moment a control is used, opens the
// guest-name popup, starts the login through the base mediator, shows the busy indicator while it
// runs and goes to the lobby when it succeeds. Both controls are disarmed from the press until the
// outcome, so only one login runs at a time; every login ends in success or failure (the managers
// see to that), and a failure arms them again.
//
// The name popup is taken off the screen after its own OK event has finished, never inside it.
#include <memory>
#include <string>

#include "core/Signal.h"
#include "models/localstorage/LocalUserProfile.h"
#include "mvc/EventMap.h"
#include "views/mediators/AbstractBaseMediator.h"

namespace rt {
class Event;
class KeyboardEvent;
class TouchEvent;
}  // namespace rt
class BusyIndicator;
class GenericPopup;
class LoginScreenView;
class RegisterGuestUser;

class LoginScreenMediator : public AbstractBaseMediator {
public:
    static inline const std::string CLASS_NAME = "LoginScreenMediator";
    static inline const std::string LEAVE_POPUP_NAME = "leavePopup";

    LoginScreenMediator();
    ~LoginScreenMediator() override;

    void registerViewHooks(rt::ViewHookRegistry& hooks) override;
    void viewAdded(LoginScreenView& view);
    void viewRemoved(LoginScreenView& view);

    void loginWithFBClicked(rt::Event& event);
    void loginAsGuestClicked(rt::TouchEvent& event);
    void onGuestLoginReqPopupClose(bool isAccepted);
    void onUserInfo();
    void onLoginFailureHandler();

    bool controlsArmed() const { return _armed; }
    bool isNewGuestUser() const { return _isNewGuestUser; }
    const std::shared_ptr<RegisterGuestUser>& namePopup() const { return _popup; }
    const std::shared_ptr<BusyIndicator>& busyIndicator() const { return _busy; }

protected:
    void onWebServiceLoginSuccess() override;
    // Held for the day the login screen installs the back key: the name popup closes, else the leave
    // confirmation opens (or closes when it is open).
    void onDeviceBackButtonTapped(rt::KeyboardEvent& event) override;

private:
    void startLogin();
    void armControls();
    void disarmControls();
    void showBusy();
    void hideBusy();
    // Takes the popup off the screen with its children, on the next frame when asked from inside it.
    void discardPopup(bool later);
    void onLeaveAnswer(rt::Event& event);

    std::shared_ptr<LoginScreenView> _screen;
    std::shared_ptr<RegisterGuestUser> _popup;
    std::shared_ptr<BusyIndicator> _busy;
    std::shared_ptr<GenericPopup> _leavePopup;
    bool _isNewGuestUser = false;
    bool _armed = false;
    LocalUserProfile _profile;
    rt::EventMap _eventMap;
    rt::Connection _userInfoListener;
    rt::Connection _successListener;
    rt::Connection _failureListener;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
