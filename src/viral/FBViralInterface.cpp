/*
 * Carries one request code from construction to the sign-in outcome: success opens the matching
 * dialog, and failure discards the code.
 */
#include "viral/FBViralInterface.h"

#include "device/SocialNetwork.h"

FBViralInterface::FBViralInterface(int32_t requestCode) : _requestCode(requestCode) {}

void FBViralInterface::onLoginSuccess() {
    const int32_t pending = _requestCode;
    // Cleared before the dialog opens, so another sign-in event cannot show it again.
    _requestCode = NOTHING_PENDING;
    if (pending == INVITE_PENDING) inviteFriends();
    if (pending == FEED_PENDING) postFeedFacebook();
}

void FBViralInterface::onLoginFailed(int32_t /*reason*/) {
    _requestCode = NOTHING_PENDING;
}

void FBViralInterface::login(bool isNewUser) {
    rt::SocialNetwork* social = extension();
    if (social && social->isSessionOpen()) {
        _isLoggedIn = true;
        onLoginSuccess();
        return;
    }
    ViralWrapper::login(isNewUser);
}
