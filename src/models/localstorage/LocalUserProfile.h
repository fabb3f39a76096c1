#pragma once
// The login profile kept on the device: who logged in last, how, and how often.
#include <string>

class LocalUserProfile {
public:
    // The defaults are the profile of a fresh install: nobody logged in.
    explicit LocalUserProfile(std::string loggedInID = {}, double loggedInAs = 0, double dID = 0,
                              double loggedInSource = 0, std::string extid = {}, double logInCount = 0);

    // The service user id of the first successful guest login.
    std::string loggedInID;
    // The login kind: 0 nobody, Constants::FB_LOGIN_OPTION or Constants::GUEST_LOGIN_OPTION.
    double loggedInAs = 0;
    double dID = 0;
    double loggedInSource = 0;
    // The external id of the last successful login.
    std::string extid;
    double logInCount = 0;
    // The guest's own external id, from the last successful guest login. It is kept apart from extid,
    // which a social login overwrites, so that a guest never signs in under a social account's id.
    std::string guestExtid;
    // The secret that proves this device's guest to the service, which keeps only its hash: made
    // once, sent with every guest login. It lives here, beside the guest's id, rather than in the
    // player record, which a sign-out removes: a guest who signs out and in again is the same guest.
    std::string guestSecret;

    bool operator==(const LocalUserProfile&) const = default;
};
