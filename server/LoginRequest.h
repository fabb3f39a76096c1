#pragma once
// A login as the client sends it, already validated.
#include <string>

namespace hcserver {

struct LoginRequest {
    std::string externalId;
    int loginOption = 201;  // `did`: 100 social login, 201 guest
    // Empty when the request carried none; then an existing account keeps what it has.
    std::string firstName;
    std::string gender;
    // The proof of who signs in: a guest's the secret its device registered with the account, a
    // social player's the social network's access token for the profile.
    std::string guestSecret;
    std::string accessToken;
    // A new guest's registration (rather than a returning player's login).
    bool registration = false;
};

}  // namespace hcserver
