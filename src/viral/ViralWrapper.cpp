/*
 * Passes social requests to the device's extension and turns the events that come back into hook
 * calls for subclasses. Requests return at once without a result; the outcome arrives later
 * through onEvent, which guards handle, which in turn sends graph answers on to onRawResponse.
 * Nothing is heard until Initialize has registered the handlers. The extension is looked up afresh
 * for each operation, and its absence turns a request into a no-op or a log line.
 */
#include "viral/ViralWrapper.h"

#include <exception>

#include "app/ConfigSettings.h"
#include "app/Constants.h"
#include "app/Global.h"
#include "device/DeviceAccess.h"
#include "device/DeviceServices.h"
#include "device/SocialEvent.h"
#include "device/SocialNetwork.h"
#include "models/localstorage/LocalStorage.h"
#include "utils/ErrorHandler.h"

namespace {

const char* const kClass = "ViralWrapper";

void log(const std::string& message) {
    ErrorHandler::log(kClass, message);
}

// Initialize registers one handler for each type listed here, so a type missing from the list
// never reaches handle. The share, mail and tweet types have no branch of their own there and end
// up in its final else, which logs the type.
const char* const kEventTypes[] = {
    rt::SocialEvent::LOGGED_IN,     rt::SocialEvent::LOGGED_OUT,      rt::SocialEvent::LOGIN_CANCELLED,
    rt::SocialEvent::LOGIN_FAILED,  rt::SocialEvent::DIALOG_FINISHED, rt::SocialEvent::DIALOG_CANCELLED,
    rt::SocialEvent::DIALOG_FAILED, rt::SocialEvent::GRAPH_RESPONSE,  rt::SocialEvent::GRAPH_FAILED,
    rt::SocialEvent::SHARE_SHARED,  rt::SocialEvent::SHARE_CANCELLED, rt::SocialEvent::SHARE_FINISHED,
    rt::SocialEvent::MAIL_SENT,     rt::SocialEvent::MAIL_SAVED,      rt::SocialEvent::MAIL_CANCELLED,
    rt::SocialEvent::MAIL_FAILED,   rt::SocialEvent::TWEET_FINISHED,  rt::SocialEvent::TWEET_CANCELLED,
};

std::string setting(const std::string& id) {
    return ConfigSettings::getInstance().getValue(id);
}

}  // namespace

ViralWrapper::ViralWrapper() = default;

ViralWrapper::~ViralWrapper() {
    detach();
}

void ViralWrapper::stopListening() {
    detach();
    // A later Initialize registers the handlers again.
    _initialized = false;
}

// Shared by the destructor, stopListening and Initialize. It can run repeatedly: once
// _registeredOn is null, a further call does nothing.
void ViralWrapper::detach() {
    // The extension may already be gone with the shell; only the one still attached is touched.
    if (_registeredOn && _registeredOn == extension()) _registeredOn->removeEventListenersOf(this);
    _registeredOn = nullptr;
}

void ViralWrapper::Initialize() {
    if (_initialized) return;
    try {
        rt::SocialNetwork* social = extension();
        if (!social || !social->isSupported()) {
            log("Extension is not supported on this platform.");
            return;
        }
        _initialized = true;
        // A device without the network still gets the handlers below, since share, mail and tweet
        // outcomes come through the same extension.
        if (social->isNetworkSupported()) {
            social->init(Global::appId().value_or(std::string()), "");
        } else {
            log("Warning: Facebook not supported on this device.");
        }
        // Drops a registration that is still recorded, so one event cannot reach this object
        // twice.
        detach();
        for (const char* type : kEventTypes) {
            // The handler captures a bare this, so it must come off before the object dies. The
            // last argument marks the owner, by which detach removes all of these handlers in one
            // call.
            social->addEventListener(
                type, [this](rt::Event& e) { onEvent(e); }, this);
        }
        _registeredOn = social;
    } catch (const std::exception& e) {
        log(std::string("Initialize: ") + e.what());
    }
}

// The outcome comes as a LOGGED_IN, LOGIN_CANCELLED or LOGIN_FAILED event. With a session already
// open nothing is requested, so this call leads to no login hook.
void ViralWrapper::login(bool /*isNewUser*/) {
    rt::SocialNetwork* social = extension();
    if (!social) return;
    if (!social->isSessionOpen()) social->openSessionWithReadPermissions(READ_PERMISSIONS);
}

void ViralWrapper::logOut() {
    if (rt::SocialNetwork* social = extension()) social->closeSession();
}

// A true result also proves that extension() is not null, which is why callers that pass this
// check use the pointer without testing it again.
bool ViralWrapper::checkLoggedInFacebook() {
    rt::SocialNetwork* social = extension();
    if (social && social->isSessionOpen()) return true;
    log(NOT_LOGGED_IN);
    return false;
}

// The answer reaches onFBResponseMyProfile by way of onRawResponse, which matches the path "me"
// exactly. The stored login kind is updated as soon as the request is sent, without waiting for
// that answer.
void ViralWrapper::getUserInfo() {
    if (!checkLoggedInFacebook()) return;
    extension()->requestGraph("me");
    auto& storage = LocalStorage::getInstance();
    LocalUserProfile profile = storage.localuserprofile();
    // Only an unset kind is filled in; a kind stored by another login, such as the guest's, stays.
    if (profile.loggedInAs == 0) {
        profile.loggedInAs = Constants::FB_LOGIN_OPTION;
        storage.setLocaluserprofile(profile);
    }
}

void ViralWrapper::inviteFriends() {
    if (rt::SocialNetwork* social = extension())
        social->dialog("apprequests", {{"message", INVITE_MESSAGE}, {"title", INVITE_TITLE}});
}

void ViralWrapper::inviteFriend(const std::string& externalID) {
    if (rt::SocialNetwork* social = extension())
        social->dialog("apprequests",
                       {{"message", INVITE_MESSAGE}, {"title", INVITE_TITLE}, {"to", externalID}});
}

void ViralWrapper::postFeedFacebook() {
    if (!checkLoggedInFacebook()) return;
    extension()->dialog("feed", {{"name", "Let's join - Harrow Club 3-card Poker in train"},
                                 {"caption", "Harrow Club 3-card Poker"},
                                 {"description", "Harrow Club 3-card Poker"},
                                 {"message", "Let's have fun at Harrow Club 3-card Poker"},
                                 {"link", setting(FEED_LINK_SETTING)},
                                 {"picture", setting(FEED_PICTURE_SETTING)}});
}

// The "installed" field asked for here is what splitFriends later divides the people by. The path
// must stay equal to the one onRawResponse compares with, or the answer is only logged.
void ViralWrapper::getFriendsFacebook() {
    if (!checkLoggedInFacebook()) return;
    extension()->requestGraph("me/friends", {{"fields", "installed,first_name"}});
}

void ViralWrapper::sendGenericMessage(const std::string& /*ticketNo*/, const std::string& subject,
                                      const std::string& message) {
    rt::SocialNetwork* social = extension();
    if (!social || !social->isShareAvailable()) {
        log("Generic share doesn't work on this platform.");
        return;
    }
    social->share(subject, message);
}

void ViralWrapper::sendFeedbackEmail() {
    rt::SocialNetwork* social = extension();
    if (!social || !social->isMailAvailable()) {
        log("Email is not set up on this device.");
        return;
    }
    // Both addresses travel in the single recipient argument, joined by a comma: "a" and "b"
    // become "a,b".
    social->composeMail(MAIL_SUBJECT, setting(MAIL_TO_SETTING) + "," + setting(MAIL_CC_SETTING), MAIL_BODY,
                        false);
}

void ViralWrapper::postTwitter() {
    rt::SocialNetwork* social = extension();
    if (!social || !social->isTweetAvailable()) {
        log("Twitter not available on this device.");
        return;
    }
    social->tweet(TWEET_TEXT);
}

void ViralWrapper::sendGenericMessageWithImage() {
    rt::SocialNetwork* social = extension();
    log(social && social->isShareAvailable() ? "Generic share with an image is available."
                                             : "Generic share doesn't work on this platform.");
}

// Events of any other class are ignored. Exceptions stop here, including those thrown by a
// subclass's hook, so they do not travel up into the extension's dispatch.
void ViralWrapper::onEvent(rt::Event& event) {
    const auto* social = dynamic_cast<const rt::SocialEvent*>(&event);
    if (!social) return;
    try {
        handle(*social);
    } catch (const std::exception& e) {
        log(std::string("error while handling ") + event.type() + ": " + e.what());
    } catch (...) {
        // A thrown object that is not a std::exception offers no message, so only the event type
        // is logged.
        log("error while handling " + event.type());
    }
}

void ViralWrapper::handle(const rt::SocialEvent& event) {
    const std::string& type = event.type();
    if (type == rt::SocialEvent::LOGGED_IN) {
        // The hook runs before the flag changes: during a first login, isLoggedIn() is still false
        // inside onLoginSuccess, and it stays false if the hook throws.
        onLoginSuccess();
        _isLoggedIn = true;
    } else if (type == rt::SocialEvent::LOGIN_CANCELLED) {
        onLoginFailed(CANCELLED);
    } else if (type == rt::SocialEvent::LOGIN_FAILED) {
        onLoginFailed(FAILED);
    } else if (type == rt::SocialEvent::DIALOG_CANCELLED) {
        // Before a login has succeeded, a closed dialog counts as a cancelled login. Afterwards it
        // is just an invitation or feed post given up, and no hook is called.
        if (!_isLoggedIn) onLoginFailed(CANCELLED);
    } else if (type == rt::SocialEvent::DIALOG_FAILED) {
        if (!_isLoggedIn) onLoginFailed(FAILED);
    } else if (type == rt::SocialEvent::DIALOG_FINISHED) {
        if (event.dialogType != "apprequests") return;
        std::string ids;
        // The values are joined in the order of the result data, whatever their keys: "12" and
        // "34" give "12,34".
        for (const auto& [key, value] : event.resultData) ids += (ids.empty() ? "" : ",") + value;
        log("invited " + ids);
    } else if (type == rt::SocialEvent::LOGGED_OUT) {
        onLogOut();
    } else if (type == rt::SocialEvent::GRAPH_FAILED) {
        log("graph request failed: " + event.graphPath + " " + event.error);
        onGraphFailed(event.graphPath);
    } else if (type == rt::SocialEvent::GRAPH_RESPONSE) {
        onRawResponse(event);
    } else {
        log(type);
    }
}

// Answers without a people list, and those for a path not known here, are logged raw. The profile
// and friends hooks therefore run only when event.people is set.
void ViralWrapper::onRawResponse(const rt::SocialEvent& event) {
    if (!event.people) {
        log("graph answer " + event.graphPath + ": " + event.rawAnswer);
        return;
    }
    if (event.graphPath == "me") {
        onFBResponseMyProfile(event);
    } else if (event.graphPath == "me/friends") {
        std::vector<FacebookFriend> installed;
        std::vector<FacebookFriend> others;
        splitFriends(event, installed, others);
        onFBFriendsReceived(installed, others);
    } else {
        log("graph answer " + event.graphPath + ": " + event.rawAnswer);
    }
}

void ViralWrapper::splitFriends(const rt::SocialEvent& answer, std::vector<FacebookFriend>& installed,
                                std::vector<FacebookFriend>& others) {
    // This function is public and static, so it checks the list itself instead of relying on
    // onRawResponse. Both output vectors are appended to, never cleared.
    if (!answer.people) return;
    for (const auto& person : *answer.people) {
        (person.installed ? installed : others).push_back(FacebookFriend{person.name, person.id});
    }
}

// The shell can let the services go while a wrapper lives, so callers fetch the pointer when they
// need it. The one that is stored, _registeredOn, is compared with a fresh result before use.
rt::SocialNetwork* ViralWrapper::extension() {
    rt::DeviceServices* device = rt::DeviceAccess::services();
    return device ? &device->social() : nullptr;
}
