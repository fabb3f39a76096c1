#pragma once
// The strength of a three-card hand: its category, then the card values that break ties between
// hands of the same category, most significant first.
#include <array>
#include <compare>
#include <string_view>

namespace hcserver {

// In ascending strength. A three-card straight is rarer than a flush, so it ranks above it.
enum class HandCategory { HighCard = 0, Pair, Flush, Straight, ThreeOfAKind, StraightFlush };

std::string_view categoryName(HandCategory category);

struct HandRank {
    HandCategory category = HandCategory::HighCard;
    // Values 1..14 (ace 14, or 1 as the low end of A-2-3). For a pair: the pair's value twice, then
    // the kicker; for straights the top card leads, so A-2-3 compares lowest.
    std::array<int, 3> values{};

    auto operator<=>(const HandRank&) const = default;
};

}  // namespace hcserver
