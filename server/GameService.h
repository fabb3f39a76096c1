#pragma once
// The game's web service behind the HTTP layer: accounts, the configuration, Three Card Poker
// games and every chips movement. Each operation is one SQLite transaction under one lock, so it is
// safe to call from the HTTP server's worker threads; a refused operation changes nothing.
//
// Every answer is a JSON object whose "status" is "ok" or "error"; an "error" carries "message"
// (what was wrong) and, when the player is known, "chips" (the balance, unchanged).
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "server/AccountStore.h"
#include "server/Database.h"
#include "server/DeckSource.h"
#include "server/GameStore.h"
#include "server/LoginRequest.h"
#include "server/ServiceSettings.h"
#include "server/Settler.h"

namespace hcserver {

using Json = nlohmann::ordered_json;

class GameService {
public:
    // Opens the database (creating the schema) and chooses the deck source. baseUrl is the URL the
    // configuration names for the service's own paths. Throws when the database cannot be opened.
    GameService(const ServiceSettings& settings, std::string baseUrl);

    Json configuration(std::string_view version, std::string_view appId) const;
    Json login(const LoginRequest& request);
    Json registerPush(std::int64_t userId, std::string_view deviceId, int fromDevice);

    Json startGame(std::int64_t userId);
    Json anteRound(std::int64_t userId, std::int64_t gameId, std::int64_t ante, std::int64_t pairPlus);
    Json playRound(std::int64_t userId, std::int64_t gameId, bool play);

    Json accessoryPurchase(std::int64_t userId, std::string_view item);
    Json buyChips(std::int64_t userId, std::string_view productId, std::string_view transId);
    Json freeChips(std::int64_t userId, std::string_view kind);

    const std::string& baseUrl() const { return _baseUrl; }
    std::string defaultPictureUrl(std::string_view gender) const;

    // Writes one line to the settings' log sink, or to stderr when there is none.
    void log(const std::string& line) const;

    static Json error(std::string_view message);
    // Whether a social id can stand in the picture path "/<id>/picture".
    static bool isPictureId(std::string_view id);

private:
    // Runs op in one transaction under the lock; a ServiceError rolls back and becomes an "error"
    // answer (with the balance of userId when there is one), any other failure too.
    Json transact(std::int64_t userId, const std::function<Json()>& op);
    Json loginAnswer(const Account& account) const;
    void settleLeftovers(std::int64_t userId);
    int continueFlag(std::int64_t chips) const;

    // What the player's dealt hands hold on to: their play bets, still to be taken, and the most
    // their play rounds can credit.
    struct DealtStake {
        std::int64_t playBets = 0;
        std::int64_t largestCredit = 0;
    };
    DealtStake dealtStake(std::int64_t userId);
    std::int64_t largestPlayRoundCredit(const GameRecord& game) const;
    // Chips moved outside a hand (stores, free chips); chips is the balance before.
    std::int64_t credit(std::int64_t userId, std::int64_t chips, std::int64_t amount, std::string_view reason,
                        std::string_view ref);
    std::int64_t debit(std::int64_t userId, std::int64_t chips, std::int64_t amount, std::string_view reason,
                       std::string_view ref);
    Account requireAccount(std::int64_t userId);
    GameRecord requireGame(std::int64_t userId, std::int64_t gameId, GameRecord::State state);

    ServiceSettings _settings;
    std::string _baseUrl;
    std::mutex _mutex;
    mutable std::mutex _logMutex;
    Database _db;
    AccountStore _accounts;
    GameStore _games;
    Settler _settler;
    std::shared_ptr<DeckSource> _decks;
};

}  // namespace hcserver
