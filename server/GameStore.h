#pragma once
// The games of every player. Every method runs inside the caller's transaction.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "server/Database.h"
#include "server/GameRecord.h"
#include "server/HandSettlement.h"

namespace hcserver {

class GameStore {
public:
    explicit GameStore(Database& db) : _db(db) {}

    // A new game under a random id no other game has (see RandomId).
    std::int64_t create(std::int64_t userId, std::string_view playerCards, std::string_view dealerCards);
    std::optional<GameRecord> find(std::int64_t gameId);
    // The user's games that are not settled yet, oldest first.
    std::vector<GameRecord> unsettled(std::int64_t userId);
    void markDealt(std::int64_t gameId, std::int64_t ante, std::int64_t pairPlus);
    // outcome: "played", "folded", "folded unplayed" (left dealt until the next game) or
    // "abandoned" (never dealt; no settlement).
    void settle(std::int64_t gameId, std::string_view outcome, std::int64_t playBet, const HandSettlement& s);

private:
    Database& _db;
};

}  // namespace hcserver
