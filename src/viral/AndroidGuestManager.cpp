/*
 * Signs a guest in with one request to the service and hands sharing on to a social-network
 * wrapper. login picks an identity and an address and sends the request; the reply comes back
 * through one of two callbacks, which end the attempt that login began. A successful answer
 * updates the stored profile and becomes the signed-in player. The wrapper and the device-mail
 * bridge are made on first need and then kept.
 */
#include "viral/AndroidGuestManager.h"

#include <chrono>
#include <exception>

#include "app/Global.h"
#include "models/MainModel.h"
#include "models/UserInfo.h"
#include "models/localstorage/LocalStorage.h"
#include "services/ServiceCallback.h"
#include "services/WebServiceInterface.h"
#include "tcp/model/impl/AppInfo.h"
#include "utils/ErrorHandler.h"
#include "viral/DeviceMailIDScriptSample.h"
#include "viral/FBViralInterface.h"
#include "viral/LoginAnswer.h"

namespace {

int64_t epochMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void log(const std::string& message) {
    ErrorHandler::log(AndroidGuestManager::CLASS_NAME, message);
}

}  // namespace

AndroidGuestManager::AndroidGuestManager() : AndroidGuestManager(epochMs()) {}

AndroidGuestManager::AndroidGuestManager(int64_t madeAtMs) : _madeAtMs(madeAtMs) {}

AndroidGuestManager::~AndroidGuestManager() = default;

std::string AndroidGuestManager::fallbackIdentity() const {
    return "androidguest@" + std::to_string(_madeAtMs) + ".com";
}

// A stored guest id returns before the bridge is touched, so a returning guest can log in even
// where the bridge cannot be made. After a throw _deviceID is still null, and the next call tries
// again.
std::optional<std::string> AndroidGuestManager::getDeviceMailID() {
    const LocalUserProfile profile = LocalStorage::getInstance().localuserprofile();
    if (!profile.guestExtid.empty()) return profile.guestExtid;
    try {
        if (!_deviceID) _deviceID = std::make_unique<DeviceMailIDScriptSample>();
    } catch (const std::exception& e) {
        log(e.what());
        return std::nullopt;
    }
    // An empty address is no address: it would make every such device one and the same guest.
    const auto mail = _deviceID->showDeviceMailID();
    if (mail && !mail->empty()) return *mail;
    return fallbackIdentity();
}

void AndroidGuestManager::login(bool isNewUser) {
    _attempt.begin();
    const auto identity = getDeviceMailID();
    if (!identity) {
        _attempt.failLater("no device-mail extension on this device");
        return;
    }
    const auto url = isNewUser ? Global::NewGuestUserUrl() : Global::fbLoginUrl();
    if (!url || url->empty()) {
        _attempt.failLater("no guest login address in the configuration");
        return;
    }
    _identity = *identity;
    WebServiceInterface::getInstance().getLoginExternalService(
        *url, _identity, LocalStorage::getInstance().guestSecret(),
        ServiceCallback(_life, [this](rt::Event& e) { onLoginAnswer(e); }), isNewUser,
        ServiceCallback(_life, [this](rt::Event& e) { onLoginTransportFailure(e); }));
}

void AndroidGuestManager::onLoginTransportFailure(rt::Event& event) {
    _attempt.fail("guest login request failed: " + event.type());
}

void AndroidGuestManager::onLoginAnswer(rt::Event& event) {
    const auto answer = LoginAnswer::decodeFor(_attempt, event);
    if (!answer) return;
    // Set before the status is looked at, so a refused login replaces the picture too.
    AppInfo::localUserImage = rt::jsonTextOr(*answer, "icon");
    if (!LoginAnswer::isSuccess(*answer)) {
        AppInfo::dLoginState = -1;
        _attempt.fail("the guest login answer's status is " + LoginAnswer::status(*answer));
        return;
    }
    auto& storage = LocalStorage::getInstance();
    LocalUserProfile profile = storage.localuserprofile();
    // An id already stored is kept, even when this answer names another user_id. The copy is
    // stored before remember runs, because remember updates the stored profile itself and writing
    // this older copy afterwards would undo that.
    if (profile.loggedInID.empty()) {
        profile.loggedInID = rt::jsonTextOr(*answer, "user_id");
        storage.setLocaluserprofile(profile);
    }
    AppInfo::dLoginState = 2;
    auto user = LoginAnswer::toUserInfo(*answer);
    // The guest's own id is the one the service keys the account by; an answer without one keeps
    // the identity sent, so the next login finds the same account.
    LoginAnswer::remember(user, user->externalID().empty() ? _identity : user->externalID());
    // Raised last, so whoever hears the success finds the player and the profile already in place.
    _attempt.succeed();
}

// Clears only the login kind; guestExtid stays, so the next login sends the same identity.
void AndroidGuestManager::logOut() {
    auto& storage = LocalStorage::getInstance();
    LocalUserProfile profile = storage.localuserprofile();
    profile.loggedInAs = 0;
    storage.setLocaluserprofile(profile);
}

// Both arguments count only on the call that makes the wrapper; later calls get the existing one
// back, whatever they pass.
FBViralInterface& AndroidGuestManager::sharer(int32_t pendingRequest, bool signIn) {
    if (!_viralInterface) {
        _viralInterface = std::make_shared<FBViralInterface>(pendingRequest);
        _viralInterface->Initialize();
        if (signIn) _viralInterface->login(false);
    }
    return *_viralInterface;
}

void AndroidGuestManager::inviteFriends() {
    // Must be read before sharer fills _viralInterface. A new wrapper shows its pending dialog
    // itself once signed in, so asking here as well would request it twice.
    const bool fresh = !_viralInterface;
    FBViralInterface& viral = sharer(FBViralInterface::INVITE_PENDING, true);
    if (!fresh) viral.inviteFriends();
}

void AndroidGuestManager::postFeedFacebook() {
    const bool fresh = !_viralInterface;
    FBViralInterface& viral = sharer(FBViralInterface::FEED_PENDING, true);
    if (!fresh) viral.postFeedFacebook();
}

void AndroidGuestManager::shareWithFriends(const std::string& ticketNo, const std::string& subject,
                                           const std::string& message) {
    sharer(FBViralInterface::NOTHING_PENDING, false).sendGenericMessage(ticketNo, subject, message);
}

void AndroidGuestManager::tweeterShare() {
    sharer(FBViralInterface::NOTHING_PENDING, false).postTwitter();
}

void AndroidGuestManager::feedbackMail() {
    sharer(FBViralInterface::NOTHING_PENDING, false).sendFeedbackEmail();
}

// The attempt goes first, without an outcome; the new _life then replaces the token the service
// callbacks were made with.
void AndroidGuestManager::disconnect() {
    _attempt.abandon();
    _life = std::make_shared<int>(0);
    _viralInterface.reset();
}
