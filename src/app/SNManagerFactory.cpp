#include "app/SNManagerFactory.h"

#include <exception>
#include <map>

#include "app/AppRatingExtensionScript.h"
#include "app/ConfigSettings.h"
#include "app/Constants.h"
#include "core/Trace.h"
#include "device/DeviceAccess.h"
#include "device/DeviceServices.h"
#include "models/localstorage/LocalStorage.h"
#include "tcp/model/impl/AppInfo.h"

namespace {

struct Held {
    std::shared_ptr<SNInterface> manager;
    std::map<double, SNManagerFactory::Maker> makers;
    SNManagerFactory::FacebookInviter inviter;
};

// Built on the first call, so a registration made during static initialization of another source
// file still finds it ready.
Held& held() {
    static Held instance;
    return instance;
}

}  // namespace

void SNManagerFactory::registerManager(double loginOption, Maker maker) {
    held().makers[loginOption] = std::move(maker);
}

void SNManagerFactory::setFacebookInviter(FacebookInviter inviter) {
    held().inviter = std::move(inviter);
}

// A null result is not kept: the next call tries again, so a maker registered late is still picked
// up.
std::shared_ptr<SNInterface> SNManagerFactory::getSNManager() {
    if (!held().manager) held().manager = createSNManager();
    return held().manager;
}

void SNManagerFactory::resetSNManager() {
    // The slot is emptied before disconnect() runs, so a getSNManager() call made during the
    // disconnect cannot get the manager being dropped.
    auto dropped = std::move(held().manager);
    held().manager.reset();
    if (dropped) dropped->disconnect();
}

std::shared_ptr<SNInterface> SNManagerFactory::createSNManager() {
    const double option = AppInfo::loginOption;
    const bool known =
        option == Constants::FB_LOGIN_OPTION ||
        (option == Constants::GUEST_LOGIN_OPTION && AppInfo::loginSource == Constants::ANDROID_LOGIN_SOURCE);
    if (!known) return nullptr;
    auto maker = held().makers.find(option);
    // An empty maker counts as unregistered, because calling an empty std::function throws.
    if (maker == held().makers.end() || !maker->second) {
        rt::trace("SNManagerFactory: no social manager is registered for the login option " +
                  std::to_string(static_cast<int>(option)));
        return nullptr;
    }
    return maker->second();
}

std::string SNManagerFactory::inviteMessage() {
    // Any login source other than the iOS one gets the Android store link.
    const bool ios = AppInfo::loginSource == Constants::IOS_LOGIN_SOURCE;
    return INVITE_MESSAGE +
           ConfigSettings::getInstance().getValue(ios ? STORE_LINK_IOS_SETTING : STORE_LINK_ANDROID_SETTING);
}

void SNManagerFactory::inviteFriends(const std::string&) {
    // This reads the login stored in the local profile, whereas createSNManager() goes by
    // AppInfo::loginOption.
    if (LocalStorage::getInstance().localuserprofile().loggedInAs == Constants::FB_LOGIN_OPTION) {
        faceBookInvite();
    } else {
        messangerInvite();
    }
}

void SNManagerFactory::faceBookInvite() {
    inviteFBFriend({});
}

void SNManagerFactory::messangerInvite() {
    auto manager = getSNManager();
    if (!manager) {
        rt::trace("SNManagerFactory: no social manager to share the invitation through");
        return;
    }
    manager->shareWithFriends("", INVITE_SUBJECT, inviteMessage());
}

void SNManagerFactory::inviteFBFriend(const std::string& extID) {
    if (!held().inviter) {
        rt::trace("SNManagerFactory: the social network's request dialog is not available");
        return;
    }
    held().inviter(extID);
}

void SNManagerFactory::vibrate(double n) {
    auto* services = rt::DeviceAccess::services();
    // Device support is tested first, so the stored player setting is read only when vibration is
    // possible.
    if (!services || !services->vibration().isSupported()) return;
    if (!LocalStorage::getInstance().usersettings().isVibrationOn) return;
    services->vibration().vibrate(n);
}

void SNManagerFactory::initAppRating() {
    try {
        AppRatingExtensionScript rating;
        rating.showRateDialogScript(RATING_APP_NAME, RATING_PACKAGE_ID);
    } catch (const std::exception& e) {
        rt::trace(std::string("SNManagerFactory: ") + e.what(), rt::TraceLevel::Error);
    }
}
