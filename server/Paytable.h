#pragma once
// What the side bets pay, to 1, per hand category of the player's hand. A category missing from
// the table (multiplier 0) pays nothing: the ante bonus then simply adds nothing, the pair plus loses.
#include <array>
#include <cstdint>

#include "server/HandRank.h"

namespace hcserver {

struct Paytable {
    // Indexed by HandCategory: high card, pair, flush, straight, three of a kind, straight flush.
    std::array<std::int64_t, 6> anteBonus{0, 0, 0, 1, 4, 5};
    std::array<std::int64_t, 6> pairPlus{0, 1, 4, 6, 30, 40};

    std::int64_t anteBonusFor(HandCategory c) const { return anteBonus[static_cast<size_t>(c)]; }
    std::int64_t pairPlusFor(HandCategory c) const { return pairPlus[static_cast<size_t>(c)]; }
    std::int64_t largestAnteBonus() const;
    std::int64_t largestPairPlus() const;
};

}  // namespace hcserver
