#pragma once
// What the service sells and gives away. Amounts are the service's own: the client's figures for a
// pack's chips or an accessory's price are never used.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hcserver {

struct ChipsPack {
    std::string productId;
    std::int64_t chips = 0;
};

struct Accessory {
    std::string item;
    std::int64_t cost = 0;
};

struct FreeChipsReward {
    std::string kind;  // the last path segment: "likeus", "invitefriends", ...
    std::int64_t chips = 0;
    bool oncePerAccount = false;
    // At most perWindow claims in any windowSeconds; 0: no limit of rate.
    int perWindow = 0;
    std::int64_t windowSeconds = 0;
};

struct Catalogue {
    std::vector<ChipsPack> chipsPacks;
    std::vector<Accessory> accessories;
    std::vector<FreeChipsReward> freeChips;

    // The game's packs (and the billing service's reserved test product), its fourteen table
    // accessories and its five free-chips offers.
    static Catalogue standard();

    std::optional<ChipsPack> pack(std::string_view productId) const;
    std::optional<Accessory> accessory(std::string_view item) const;
    std::optional<FreeChipsReward> reward(std::string_view kind) const;
};

}  // namespace hcserver
