#pragma once
// One friend of the signed-in social-network player, as the friends answer names them.
#include <string>

struct FacebookFriend {
    std::string name;
    std::string id;

    bool operator==(const FacebookFriend&) const = default;
};
