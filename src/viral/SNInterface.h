#pragma once
// The social manager: the login of one kind (the social network, a guest identity) and the sharing
// that goes through it. The operations are in the order the managers implement them.
#include <string>

#include "net/Json.h"

class SNInterface {
public:
    virtual ~SNInterface() = default;

    // isNewUser asks for a first, registering login where the manager tells one apart.
    virtual void login(bool isNewUser) = 0;
    virtual void logOut() = 0;
    // Called once after the manager is obtained and before login.
    virtual void Initialize() = 0;
    virtual void OnLoginResponse(const rt::Json& result, const rt::Json& fail) = 0;
    virtual void OnInviteSent(const rt::Json& result, const rt::Json& fail) = 0;
    virtual void inviteFriends() = 0;
    // ticketNo is carried along and not used.
    virtual void shareWithFriends(const std::string& ticketNo, const std::string& subject,
                                  const std::string& message) = 0;
    virtual void postFeedFacebook() = 0;
    virtual void tweeterShare() = 0;
    virtual void feedbackMail() = 0;

    // Stops listening to the device's social network at once. The factory calls it when it drops
    // the manager, whoever may still hold a reference; a manager that listens to nothing has
    // nothing to do.
    virtual void disconnect() {}
};
