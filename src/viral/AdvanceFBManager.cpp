/*
 * Carries a social login through its steps: an open session, the profile, the login service, and
 * after success the friends lists. Each step is started from the callback of the one before, and
 * _attempt ties them together: the sign-in and profile callbacks are ignored unless it is pending,
 * and a failed step ends it. Callbacks given to the web service are bound to _life, which
 * disconnect replaces. Logout runs beside this and compares attempt counts, so that it does not
 * undo a newer login.
 */
#include "viral/AdvanceFBManager.h"

#include "app/Constants.h"
#include "app/Global.h"
#include "device/SocialEvent.h"
#include "device/SocialNetwork.h"
#include "models/MainModel.h"
#include "models/localstorage/LocalStorage.h"
#include "services/ServiceCallback.h"
#include "services/WebServiceInterface.h"
#include "signals/ProxySignals.h"
#include "utils/ErrorHandler.h"
#include "viral/LoginAnswer.h"

AdvanceFBManager::AdvanceFBManager() = default;

AdvanceFBManager::~AdvanceFBManager() = default;

void AdvanceFBManager::Initialize() {
    ViralWrapper::Initialize();
}

void AdvanceFBManager::login(bool isNewUser) {
    // Begun before the checks, so that the failures below have an attempt to end.
    _attempt.begin();
    if (!isInitialized()) {
        _attempt.failLater("no social-network extension on this device");
        return;
    }
    rt::SocialNetwork* social = extension();
    if (social && social->isSessionOpen()) {
        // An open session brings no logged-in event: go on with the profile at once.
        _isLoggedIn = true;
        askProfile();
        return;
    }
    // The base class starts the sign-in; the login goes on in onLoginSuccess or ends in
    // onLoginFailed.
    ViralWrapper::login(isNewUser);
}

void AdvanceFBManager::askProfile() {
    if (!checkLoggedInFacebook()) {
        _attempt.fail("no open session for the profile request");
        return;
    }
    getUserInfo();
}

void AdvanceFBManager::onLoginSuccess() {
    // A sign-in that this manager did not ask for (or whose attempt has ended) is not a login.
    if (!_attempt.pending()) return;
    askProfile();
}

void AdvanceFBManager::onLoginFailed(int32_t reason) {
    _attempt.fail(reason == CANCELLED ? "social login cancelled" : "social login failed");
}

void AdvanceFBManager::onGraphFailed(const std::string& graphPath) {
    // Only the profile request belongs to the login. A failure on another path leaves the attempt
    // as it is.
    if (graphPath == "me") _attempt.fail("profile request failed");
}

bool AdvanceFBManager::detailsOf(const rt::SocialEvent& profile, FbDetails& details) {
    // Returns before details is touched if there is no person or no first name. Only the first
    // person is read, and the fields other than the name are copied as they come.
    if (!profile.people || profile.people->empty()) return false;
    const rt::SocialPerson& me = profile.people->front();
    if (me.firstName.empty()) return false;
    details.first_name = LoginAnswer::cutFirstName(me.firstName);
    details.externalid = me.id;
    details.emailid = me.email;
    details.dob = me.birthday;
    details.gender = me.gender;
    return true;
}

void AdvanceFBManager::onFBResponseMyProfile(const rt::SocialEvent& event) {
    // A profile that arrives after the attempt has ended must not start a login request.
    if (!_attempt.pending()) return;
    FbDetails details;
    if (!detailsOf(event, details)) {
        _attempt.fail("the profile names nobody with a first name");
        return;
    }
    const auto url = Global::fbLoginUrl();
    if (!url || url->empty()) {
        _attempt.fail("no login address in the configuration");
        return;
    }
    // The service takes the profile only with the network's proof that it is the signed-in person's.
    if (rt::SocialNetwork* social = extension()) details.accessToken = social->accessToken();
    // Both callbacks capture a plain this, so the binding to _life is what keeps a late answer
    // from reaching the manager after disconnect.
    WebServiceInterface::getInstance().getLoginExternalServiceForFb(
        *url, details, ServiceCallback(_life, [this](rt::Event& e) { onLoginAnswer(e); }),
        ServiceCallback(_life, [this](rt::Event& e) { onLoginTransportFailure(e); }));
}

void AdvanceFBManager::onLoginTransportFailure(rt::Event& event) {
    _attempt.fail("login request failed: " + event.type());
}

void AdvanceFBManager::onLoginAnswer(rt::Event& event) {
    const auto answer = LoginAnswer::decodeFor(_attempt, event);
    if (!answer) return;
    if (!LoginAnswer::isSuccess(*answer)) {
        _attempt.fail("the login answer's status is " + LoginAnswer::status(*answer));
        return;
    }
    // The user is stored before the attempt succeeds, so whoever reacts to the success finds the
    // record in place. The friends are asked for last, when their failure can no longer fail the
    // login.
    LoginAnswer::remember(LoginAnswer::toUserInfo(*answer), std::nullopt);
    _attempt.succeed();
    getFacebookFriends();
}

void AdvanceFBManager::getFacebookFriends() {
    getFriendsFacebook();
}

void AdvanceFBManager::onFBFriendsReceived(const std::vector<FacebookFriend>& installed,
                                           const std::vector<FacebookFriend>& others) {
    // Only the friends outside the installed list are kept; FreeChipsVw draws its invitations from
    // them. They are stored before the signal, so a listener already sees the new list.
    Constants::FaceBook_Friends = others;
    ProxySignals::getInstance().onFacebookFriendsReceivedSignal(installed, others);
}

void AdvanceFBManager::logOut() {
    _logoutAsked = true;
    // Remembers how many attempts had started. If the count is 4 here and a login makes it 5
    // before onLogOut arrives, the numbers differ and the stored login kind is left to that login.
    // Both marks are set before the base call, in case it reports the logout at once.
    _logoutAfterAttempt = LoginAttempt::started();
    Constants::FaceBook_Friends.clear();
    ViralWrapper::logOut();
}

void AdvanceFBManager::onLogOut() {
    // A login started since the logout owns the stored login kind now.
    if (!_logoutAsked || LoginAttempt::started() != _logoutAfterAttempt) return;
    auto& storage = LocalStorage::getInstance();
    LocalUserProfile profile = storage.localuserprofile();
    // Another kind of login stored in the meantime is not this manager's to clear.
    if (profile.loggedInAs != Constants::FB_LOGIN_OPTION) return;
    profile.loggedInAs = 0;
    storage.setLocaluserprofile(profile);
}

void AdvanceFBManager::inviteFriends() {
    ViralWrapper::inviteFriends();
}

void AdvanceFBManager::shareWithFriends(const std::string& ticketNo, const std::string& subject,
                                        const std::string& message) {
    sendGenericMessage(ticketNo, subject, message);
}

void AdvanceFBManager::postFeedFacebook() {
    ViralWrapper::postFeedFacebook();
}

void AdvanceFBManager::tweeterShare() {
    postTwitter();
}

void AdvanceFBManager::feedbackMail() {
    sendFeedbackEmail();
}

void AdvanceFBManager::disconnect() {
    stopListening();
    _attempt.abandon();
    // Dropping the old token cuts off service answers still on their way. A fresh one takes its
    // place instead of null, so that later requests have something to bind to.
    _life = std::make_shared<int>(0);
}
