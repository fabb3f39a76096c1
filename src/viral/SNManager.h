#pragma once
// The social manager that does nothing: the base of the managers that implement only part of the
// social operations.
#include <string>

#include "viral/SNInterface.h"

class SNManager : public SNInterface {
public:
    // The packaged setting holding the social application id.
    static inline const std::string APP_ID_SETTING = "social_app_id";

    // The social application id of the packaged settings. The live id comes from the remote
    // configuration; nothing reads this one.
    static std::string APP_ID();

    void login(bool) override {}
    void logOut() override {}
    void Initialize() override {}
    void OnLoginResponse(const rt::Json&, const rt::Json&) override {}
    void OnInviteSent(const rt::Json&, const rt::Json&) override {}
    void inviteFriends() override {}
    void shareWithFriends(const std::string&, const std::string&, const std::string&) override {}
    void postFeedFacebook() override {}
    void tweeterShare() override {}
    void feedbackMail() override {}
};
