#pragma once
// One player's bets of a hand, filled field by field.
#include <cstdint>

struct TcpPlayerObj {
    int32_t playerId = 0;
    int32_t ante = 0;
    int32_t minAnte = 0;
    // The pair-plus bet.
    int32_t ppAmount = 0;
    bool isPlayed = false;
};
