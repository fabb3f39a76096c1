#pragma once
// One player's account as stored.
#include <cstdint>
#include <string>

namespace hcserver {

struct Account {
    std::int64_t userId = 0;
    std::string externalId;
    std::string firstName;
    std::string gender;
    int loginKind = 0;  // 100 social login, 201 guest
    std::int64_t chips = 0;
    std::int64_t gold = 0;
    std::string pushDeviceId;
    std::string tokenHash;  // of the token of the last login, hex; empty before the first one
};

}  // namespace hcserver
