/*
 * Gives each hand category its lower-case English name; without a default case, compilers can warn
 * about a category left out.
 */
#include "server/HandRank.h"

namespace hcserver {

std::string_view categoryName(HandCategory category) {
    switch (category) {
        case HandCategory::HighCard:
            return "high card";
        case HandCategory::Pair:
            return "pair";
        case HandCategory::Flush:
            return "flush";
        case HandCategory::Straight:
            return "straight";
        case HandCategory::ThreeOfAKind:
            return "three of a kind";
        case HandCategory::StraightFlush:
            return "straight flush";
    }
    // Reached only by a value that is no enumerator.
    return "unknown";
}

}  // namespace hcserver
