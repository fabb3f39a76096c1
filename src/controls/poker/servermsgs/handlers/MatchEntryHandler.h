#pragma once
// Messages about the start of a match: the ante call, the deal, the countdown's end.
#include <cstdint>

#include "controls/poker/servermsgs/handlers/AbstractBaseHandler.h"

class MatchEntryHandler : public AbstractBaseHandler {
public:
    MatchEntryHandler() = default;

    std::vector<Route> routes() override;

    // (ante, timer)
    void tcpante(const ServerMessage& params);
    void shuffleanddeal();
    void stopcountdown();
    // (seatId, timeout): no use at a single-player table.
    void matchstarted(const ServerMessage& params);
    void matchstarting(const ServerMessage& params);
    void startante(const ServerMessage& params);
    void anterecieved(const ServerMessage& params);

private:
    // Keeps a player's ante and pair plus in the model's list of the hand's bets.
    static void recordPlayerBets(std::int32_t playerId, std::int32_t ante, std::int32_t ppAmount);
    static bool hasPlayerBets(std::int32_t playerId);
};
