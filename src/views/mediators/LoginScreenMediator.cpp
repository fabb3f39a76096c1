/*
 * Turns a press on one of the two login controls into a stored login kind and a login attempt, and
 * carries that attempt to the lobby or back to usable controls. Success comes in two steps: the
 * web service's signal makes onWebServiceLoginSuccess ask for the user's data, and only the
 * user-info signal that follows ends the busy indicator and changes the screen. The _armed flag
 * and the listener map change together, so they show whether a press may start anything. Callbacks
 * handed to popups carry a weak copy of _alive, because a popup can outlive the mediator that made
 * it.
 */
#include "views/mediators/LoginScreenMediator.h"

#include "app/Constants.h"
#include "app/DeviceSpecificFactory.h"
#include "app/FlurryManagerFactory.h"
#include "app/SNManagerFactory.h"
#include "core/Loop.h"
#include "core/Trace.h"
#include "display/Button.h"
#include "display/Events.h"
#include "display/TouchEvent.h"
#include "models/MainModel.h"
#include "models/localstorage/LocalStorage.h"
#include "mvc/ViewHookRegistry.h"
#include "signals/GameProxySignals.h"
#include "signals/ProxySignals.h"
#include "tcp/model/impl/AppInfo.h"
#include "ui/PopUpManager.h"
#include "utils/BusyIndicator.h"
#include "utils/CustomTextfield.h"
#include "utils/TextHandler.h"
#include "views/ScreenIds.h"
#include "views/login/LoginScreenView.h"
#include "views/login/RegisterGuestUser.h"
#include "views/popup/GenericPopup.h"

namespace {

// The copy is read again first: a login of this visit may have changed the stored profile since the
// screen came up, and writing an older copy back would undo that.
void storeLoginKind(LocalUserProfile& profile, double kind) {
    auto& storage = LocalStorage::getInstance();
    // The parameter is the mediator's own _profile, so this refreshes the member as well as what
    // is written back; only the login kind differs from the stored record.
    profile = storage.localuserprofile();
    profile.loggedInAs = kind;
    storage.setLocaluserprofile(profile);
}

}  // namespace

LoginScreenMediator::LoginScreenMediator() = default;

// The success and user-info listeners end themselves after their first signal, and viewRemoved
// ends the failure one; whichever are still connected must go here, since they call into this
// object.
LoginScreenMediator::~LoginScreenMediator() {
    _userInfoListener.disconnect();
    _successListener.disconnect();
    _failureListener.disconnect();
    _eventMap.unmapListeners();
}

void LoginScreenMediator::registerViewHooks(rt::ViewHookRegistry& hooks) {
    hooks.onViewAdded(ScreenIds::LoginScreenView, this, &LoginScreenMediator::viewAdded);
    hooks.onViewRemoved(ScreenIds::LoginScreenView, this, &LoginScreenMediator::viewRemoved);
}

// The screen must be held before armControls runs, which does nothing without one.
void LoginScreenMediator::viewAdded(LoginScreenView& view) {
    _screen = std::static_pointer_cast<LoginScreenView>(view.shared_from_this());
    MainModel::getInstance().CurrentView = _screen;
    armControls();
    auto& proxy = ProxySignals::getInstance();
    _userInfoListener =
        GameProxySignals::getInstance().UserInfoSignal.add(this, &LoginScreenMediator::onUserInfo);
    _successListener =
        proxy.webServiceLoginSuccessSignal.add(this, &LoginScreenMediator::onWebServiceLoginSuccess);
    _failureListener = proxy.onLoginFailureSignal.add(this, &LoginScreenMediator::onLoginFailureHandler);
    _profile = LocalStorage::getInstance().localuserprofile();
}

void LoginScreenMediator::viewRemoved(LoginScreenView&) {
    // Dropped first, so that a failure arriving during the teardown cannot reach the handler that
    // arms the controls.
    _failureListener.disconnect();
    hideBusy();
    disarmControls();
    discardPopup(false);
    closePopup(_leavePopup);
    _screen.reset();
}

void LoginScreenMediator::armControls() {
    // Both a failed login and the back key lead here, so a second call must not map the buttons
    // twice. With the screen already gone there is nothing to map.
    if (!_screen || _armed) return;
    _eventMap.mapListener(_screen->fbLoginBtn, rt::Events::TRIGGERED, this,
                          &LoginScreenMediator::loginWithFBClicked);
    _eventMap.mapListener(_screen->GuestLoginBtn, rt::Events::TOUCH, this,
                          &LoginScreenMediator::loginAsGuestClicked);
    _armed = true;
}

void LoginScreenMediator::disarmControls() {
    _eventMap.unmapListeners();
    _armed = false;
}

void LoginScreenMediator::showBusy() {
    // An indicator left from an earlier call is taken down before its pointer is overwritten;
    // otherwise nothing would be left to dismiss it by.
    hideBusy();
    _busy = std::make_shared<BusyIndicator>();
    _busy->setName("busyIndicator");
    _busy->show();
    rt::PopUpManager::instance().addPopUp(_busy, true, false);
}

void LoginScreenMediator::hideBusy() {
    BusyIndicator::dismiss(_busy);
}

void LoginScreenMediator::loginWithFBClicked(rt::Event&) {
    if (!_armed) return;
    showBusy();
    disarmControls();
    storeLoginKind(_profile, Constants::FB_LOGIN_OPTION);
    // Must be set before startLogin, which drops the factory's current manager so that the next
    // one obtained matches this option.
    AppInfo::loginOption = Constants::FB_LOGIN_OPTION;
    FlurryManagerFactory::flurryManager().logEvent("FBLoginClicked", "clicked");
    startLogin();
}

void LoginScreenMediator::loginAsGuestClicked(rt::TouchEvent& event) {
    if (!_armed || !_screen) return;
    // Touch events also come for the press and for moves; only the lifted finger counts as a
    // click, so the earlier phases leave the controls armed.
    if (!event.getTouch(_screen->GuestLoginBtn.get(), rt::TouchPhase::Ended)) return;
    disarmControls();
    FlurryManagerFactory::flurryManager().logEvent("GuestLoginClicked", "Clicked");
    storeLoginKind(_profile, Constants::GUEST_LOGIN_OPTION);
    AppInfo::loginOption = Constants::GUEST_LOGIN_OPTION;
    _isNewGuestUser = true;
    discardPopup(false);
    // The popup keeps this callback, so it must test that the mediator still exists before using
    // the captured pointer.
    std::weak_ptr<int> alive = _alive;
    _popup = std::make_shared<RegisterGuestUser>([this, alive](bool accepted) {
        if (alive.lock()) onGuestLoginReqPopupClose(accepted);
    });
    _screen->addChild(_popup);
}

void LoginScreenMediator::onGuestLoginReqPopupClose(bool isAccepted) {
    if (!isAccepted) return;
    // Asked from inside the popup's own OK or Enter event: it goes when that event has finished.
    discardPopup(true);
    // The guest path shows the indicator only now, because the name popup has to be answered
    // before any login runs.
    showBusy();
    startLogin();
}

void LoginScreenMediator::startLogin() {
    // The factory may still hold the manager another screen obtained (the lobby's, for a sign-out of
    // the other login kind): the login starts with the manager of the option just chosen.
    SNManagerFactory::resetSNManager();
    startLoginProcess(_isNewGuestUser);
    // No social manager for this login: nothing will answer, so the attempt fails at once.
    if (!_snManagerObj) onLoginFailureHandler();
}

void LoginScreenMediator::discardPopup(bool later) {
    // The member is emptied before anything else, so the back key and namePopup() see no popup
    // even while its removal is still waiting. The copy inside the lambda keeps the object alive
    // until then. Without a running loop the removal happens at once, whatever was asked.
    auto popup = std::move(_popup);
    _popup.reset();
    if (!popup) return;
    auto discard = [popup] {
        popup->removeFromParent();
        popup->dispose();
    };
    rt::Loop* loop = rt::Loop::current();
    if (later && loop) {
        // Out of sight at once, gone after the event.
        popup->setVisible(false);
        popup->setTouchable(false);
        loop->post(discard);
    } else {
        discard();
    }
}

void LoginScreenMediator::onWebServiceLoginSuccess() {
    AbstractBaseMediator::onWebServiceLoginSuccess();
    DeviceSpecificFactory::getPushNotifier();
    // Disconnected before the request goes out, so a repeated success signal does not ask for the
    // user's data a second time.
    _successListener.disconnect();
    GameProxySignals::getInstance().userInfo();
}

void LoginScreenMediator::onUserInfo() {
    hideBusy();
    _userInfoListener.disconnect();
    transitionView(ScreenIds::LobbyScreenVw);
}

// Reached from the failure signal and also directly from startLogin when there is no manager. The
// listener stays connected, so the next attempt's failure is heard too.
void LoginScreenMediator::onLoginFailureHandler() {
    FlurryManagerFactory::flurryManager().logEvent("Login", "LoginFailure");
    hideBusy();
    armControls();
}

// Each press undoes one thing. Closing the name popup arms the controls again because the guest
// press had disarmed them and no login was started; the leave popup never disarmed them.
void LoginScreenMediator::onDeviceBackButtonTapped(rt::KeyboardEvent&) {
    if (_popup) {
        discardPopup(false);
        armControls();
        return;
    }
    if (_leavePopup) {
        closePopup(_leavePopup);
        return;
    }
    auto& texts = TextHandler::getInstance();
    std::weak_ptr<int> alive = _alive;
    _leavePopup = openPopup(LEAVE_POPUP_NAME, texts.getText("areyouSure"), texts.getText("leaveGameMsg"), {},
                            true, [this, alive](rt::Event& e) {
                                if (alive.lock()) onLeaveAnswer(e);
                            });
}

void LoginScreenMediator::onLeaveAnswer(rt::Event& event) {
    // The answer is taken from the event while the popup it came from is still in place.
    const bool leave = isOkPressed(event);
    closePopup(_leavePopup);
    if (leave) exitApplication();
}
