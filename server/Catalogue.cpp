#include "server/Catalogue.h"

#include <algorithm>

namespace hcserver {

namespace {

template <typename T, typename Key>
std::optional<T> findBy(const std::vector<T>& list, Key key, std::string_view wanted) {
    auto it = std::find_if(list.begin(), list.end(), [&](const T& e) { return e.*key == wanted; });
    if (it == list.end()) return std::nullopt;
    return *it;
}

}  // namespace

Catalogue Catalogue::standard() {
    Catalogue c;
    const std::string packPrefix = "zuv.ezadozavud.idevizadudorivovaduvivov.chipspack";
    c.chipsPacks = {
        {packPrefix + "1", 1000},  {packPrefix + "2", 2500},       {packPrefix + "3", 7500},
        {packPrefix + "4", 20000}, {"android.test.purchased", 10},
    };
    c.accessories = {
        {"cola", 0},
        {"beer", 100},
        {"cigar", 200},
        {"cigarette_pack", 200},
        {"coffee", 200},
        {"tea", 600},
        {"hookah_blue", 1000},
        {"mint_juice", 1000},
        {"orange_juice", 1000},
        {"pipe", 1000},
        {"martini", 1500},
        {"wine", 1500},
        {"hookah_green", 2000},
        {"champagne", 2000},
    };
    // The page like and the two app installs can be done once per player; an invite and a watched
    // video can be repeated, but a video takes its 30 s to watch and invitations come at a human pace.
    c.freeChips = {
        {"likeus", 500, true},         {"invitefriends", 100, false, 10, 3600},
        {"refill", 500, false, 1, 30}, {"downloadMV", 750, true},
        {"downloadBTP", 750, true},
    };
    return c;
}

std::optional<ChipsPack> Catalogue::pack(std::string_view productId) const {
    return findBy(chipsPacks, &ChipsPack::productId, productId);
}

std::optional<Accessory> Catalogue::accessory(std::string_view item) const {
    return findBy(accessories, &Accessory::item, item);
}

std::optional<FreeChipsReward> Catalogue::reward(std::string_view kind) const {
    return findBy(freeChips, &FreeChipsReward::kind, kind);
}

}  // namespace hcserver
