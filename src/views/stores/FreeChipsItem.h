#pragma once
// A free-chips offer without a logo: "Say Thank You to us", for a player down to 100 chips or fewer.
// The overlay builds it and keeps it, but does not show it.
#include <string>

#include "views/stores/FreeChipsLogoItem.h"

class FreeChipsItem : public FreeChipsLogoItem {
public:
    static inline const std::string TEXT = "Say Thank You to us, and get 500 Chips :)";
    static inline const std::string LABEL = "Thank You";
    static constexpr double MAX_CHIPS = 100;

    explicit FreeChipsItem(double chips);
};
