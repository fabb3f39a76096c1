/*
 * Finds each side bet's largest multiplier by scanning its fixed six-entry array, which is never
 * empty.
 */
#include "server/Paytable.h"

#include <algorithm>

namespace hcserver {

std::int64_t Paytable::largestAnteBonus() const {
    return *std::max_element(anteBonus.begin(), anteBonus.end());
}

std::int64_t Paytable::largestPairPlus() const {
    return *std::max_element(pairPlus.begin(), pairPlus.end());
}

}  // namespace hcserver
