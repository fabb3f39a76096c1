#pragma once
// One game as stored: new (cards decided, no bet yet) -> dealt (ante and pair plus taken) -> settled.
#include <cstdint>
#include <string>

namespace hcserver {

struct GameRecord {
    enum class State { New, Dealt, Settled };

    std::int64_t gameId = 0;
    std::int64_t userId = 0;
    State state = State::New;
    std::string playerCards;
    std::string dealerCards;
    std::int64_t ante = 0;
    std::int64_t pairPlus = 0;
};

}  // namespace hcserver
