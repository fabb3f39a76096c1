#pragma once
// The social-network login manager: signs in through the device's social network, sends the profile to
// the game's service and makes its answer the signed-in player, then fetches the friends list (those
// without the game are kept for the invite offer). Made anew for each login attempt.
//
// Only the login this manager asked for leads to a service login: a sign-in that another wrapper
// started (a guest's invite) does not. Every login ends in success or failure (LoginAttempt).
#include <memory>
#include <string>
#include <vector>

#include "services/FbDetails.h"
#include "viral/LoginAttempt.h"
#include "viral/SNInterface.h"
#include "viral/ViralWrapper.h"

namespace rt {
class Event;
}

class AdvanceFBManager : public ViralWrapper, public SNInterface {
public:
    static inline const std::string CLASS_NAME = "AdvanceFBManager";

    AdvanceFBManager();
    ~AdvanceFBManager() override;

    void login(bool isNewUser) override;
    void logOut() override;
    void Initialize() override;
    void OnLoginResponse(const rt::Json& /*result*/, const rt::Json& /*fail*/) override {}
    void OnInviteSent(const rt::Json& /*result*/, const rt::Json& /*fail*/) override {}
    void inviteFriends() override;
    void shareWithFriends(const std::string& ticketNo, const std::string& subject,
                          const std::string& message) override;
    void postFeedFacebook() override;
    void tweeterShare() override;
    void feedbackMail() override;
    // Let go of for a new login: hears nothing more from the device or the service.
    void disconnect() override;
    void getFacebookFriends();

    // The login details of the signed-in person of a profile answer (the first name cut to ten UTF-16
    // units); false when the answer names nobody or the person has no first name.
    static bool detailsOf(const rt::SocialEvent& profile, FbDetails& details);

protected:
    void onLoginFailed(int32_t reason) override;
    void onLoginSuccess() override;
    void onLogOut() override;
    void onFBResponseMyProfile(const rt::SocialEvent& event) override;
    void onFBFriendsReceived(const std::vector<FacebookFriend>& installed,
                             const std::vector<FacebookFriend>& others) override;
    void onGraphFailed(const std::string& graphPath) override;

private:
    void askProfile();
    void onLoginAnswer(rt::Event& event);
    void onLoginTransportFailure(rt::Event& event);

    LoginAttempt _attempt;
    // The run's attempt count when this manager asked to log out; none asked while 0.
    uint64_t _logoutAfterAttempt = 0;
    bool _logoutAsked = false;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};
