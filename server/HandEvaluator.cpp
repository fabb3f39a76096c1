#include "server/HandEvaluator.h"

#include <algorithm>
#include <functional>

namespace hcserver {

namespace {

constexpr int kQueen = 12;

// Values sorted high to low (ace high).
std::array<int, 3> sortedValues(const Hand& hand) {
    std::array<int, 3> v{hand[0].value(), hand[1].value(), hand[2].value()};
    std::sort(v.begin(), v.end(), std::greater<>());
    return v;
}

// The straight's values with the top card first, or all zero when the hand is no straight.
// A-2-3 is the lowest straight (the ace plays low), Q-K-A the highest; K-A-2 does not wrap.
std::array<int, 3> straightValues(const std::array<int, 3>& v) {
    if (v[0] == v[1] + 1 && v[1] == v[2] + 1) return v;
    if (v[0] == 14 && v[1] == 3 && v[2] == 2) return {3, 2, 1};
    return {0, 0, 0};
}

}  // namespace

HandRank HandEvaluator::evaluate(const Hand& hand) {
    const std::array<int, 3> v = sortedValues(hand);
    const bool flush = hand[0].suit == hand[1].suit && hand[1].suit == hand[2].suit;
    const std::array<int, 3> straight = straightValues(v);
    const bool isStraight = straight[0] != 0;

    if (isStraight && flush) return {HandCategory::StraightFlush, straight};
    if (v[0] == v[2]) return {HandCategory::ThreeOfAKind, v};
    if (isStraight) return {HandCategory::Straight, straight};
    if (flush) return {HandCategory::Flush, v};
    if (v[0] == v[1]) return {HandCategory::Pair, {v[0], v[0], v[2]}};
    if (v[1] == v[2]) return {HandCategory::Pair, {v[1], v[1], v[0]}};
    return {HandCategory::HighCard, v};
}

bool HandEvaluator::dealerQualifies(const HandRank& dealer) {
    return dealer.category != HandCategory::HighCard || dealer.values[0] >= kQueen;
}

}  // namespace hcserver
