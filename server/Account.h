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
    // Of the secret a guest's device registered, hex; empty for a social account, and for a guest
    // account of an older database until its first login presents one.
    std::string guestSecretHash;
};

}  // namespace hcserver
