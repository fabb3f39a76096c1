#pragma once
// Ranks three-card hands and tells whether the dealer's hand qualifies.
#include "server/Card.h"
#include "server/HandRank.h"

namespace hcserver {

class HandEvaluator {
public:
    static HandRank evaluate(const Hand& hand);
    // Queen high or better.
    static bool dealerQualifies(const HandRank& dealer);
};

}  // namespace hcserver
