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
};

}  // namespace hcserver
