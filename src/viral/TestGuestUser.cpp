/*
 * Logs in a guest whose identity is the mail address in the packaged settings. login sends that
 * address to the service, and the callbacks end the attempt; a successful answer also fills in the
 * player's bonus and product numbers before the player is remembered.
 */
#include "viral/TestGuestUser.h"

#include "app/ConfigSettings.h"
#include "app/Constants.h"
#include "app/Global.h"
#include "models/MainModel.h"
#include "models/UserInfo.h"
#include "models/localstorage/LocalStorage.h"
#include "services/ServiceCallback.h"
#include "services/WebServiceInterface.h"
#include "tcp/model/impl/AppInfo.h"
#include "viral/LoginAnswer.h"

std::string TestGuestUser::testMail() {
    return ConfigSettings::getInstance().getValue(MAIL_SETTING);
}

void TestGuestUser::login(bool isNewUser) {
    _attempt.begin();
    _identity = testMail();
    // Set before the checks below, so MailId changes even when the login then fails, to an empty
    // text if the setting is empty.
    MainModel::getInstance().MailId = _identity;
    const auto url = isNewUser ? Global::NewGuestUserUrl() : Global::fbLoginUrl();
    if (_identity.empty() || !url || url->empty()) {
        _attempt.failLater("no test mail address or no guest login address");
        return;
    }
    auto failed = [this](rt::Event& e) { _attempt.fail("test guest login request failed: " + e.type()); };
    WebServiceInterface::getInstance().getLoginExternalService(
        *url, _identity, LocalStorage::getInstance().guestSecret(),
        ServiceCallback(_life, [this](rt::Event& e) { onLoginAnswer(e); }), isNewUser,
        ServiceCallback(_life, failed));
}

void TestGuestUser::onLoginAnswer(rt::Event& event) {
    const auto answer = LoginAnswer::decodeFor(_attempt, event);
    if (!answer) return;
    AppInfo::loginOption = Constants::GUEST_LOGIN_OPTION;
    AppInfo::localUserImage = "icon";
    if (!LoginAnswer::isSuccess(*answer)) {
        AppInfo::dLoginState = -1;
        _attempt.fail("the test guest login answer's status is " + LoginAnswer::status(*answer));
        return;
    }
    AppInfo::dLoginState = 2;
    // The flag percent-decodes the external id once, so "a%40b" is remembered as "a@b".
    auto user = LoginAnswer::toUserInfo(*answer, true);
    user->bonusId = rt::jsonInt32(*answer, "bonusId").value_or(0);
    user->bonusChips = rt::jsonInt32(*answer, "bonusChips").value_or(0);
    user->skuID = rt::jsonInt32(*answer, "sku_id").value_or(0);
    auto& storage = LocalStorage::getInstance();
    // The login kind is stored before remember, which makes its own changes to the stored profile;
    // this copy written later would overwrite them.
    LocalUserProfile profile = storage.localuserprofile();
    profile.loggedInAs = Constants::GUEST_LOGIN_OPTION;
    storage.setLocaluserprofile(profile);
    LoginAnswer::remember(user, user->externalID().empty() ? _identity : user->externalID());
    _attempt.succeed();
}
