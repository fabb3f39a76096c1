#pragma once
// The game's web service behind the HTTP layer: accounts, the configuration, Three Card Poker
// games and every chips movement.
//
// One writer thread owns the database. Requests queue for it, and every request that queues while
// a batch is being written joins the next batch: one transaction per batch, each request in a
// savepoint of its own, so a refused request changes nothing while the others of its batch stand,
// and no answer leaves before the commit that holds it. Nobody waits for the writer: each operation
// returns at once and hands its answer to `done` once its batch is committed (on the writer's
// thread). The answer comes as a builder, run by whoever sends it, so that decks are shuffled and
// answers built outside the writer. Safe to call from any number of threads.
//
// Every request that moves chips or changes an account carries the player's id and the token of
// their last login. A missing, wrong or foreign token, and an unknown id, all get the same "error"
// answer, without a balance.
//
// Every answer is a JSON object whose "status" is "ok" or "error"; an "error" carries "message"
// (what was wrong) and, once the player is signed in, "chips" (the balance, unchanged).
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <thread>

#include "server/AccountStore.h"
#include "server/Checkpointer.h"
#include "server/Database.h"
#include "server/DeckSource.h"
#include "server/GameStore.h"
#include "server/LoginRequest.h"
#include "server/ServiceSettings.h"
#include "server/Settler.h"
#include "server/SocialTokenVerifier.h"

namespace hcserver {

using Json = nlohmann::ordered_json;

// Who a request speaks for: the account id and the login token it carries.
struct Credentials {
    std::int64_t userId = 0;
    std::string token;
};

class GameService {
public:
    // Builds the JSON answer of one operation.
    using Answer = std::function<Json()>;
    // Receives an operation's answer, exactly once.
    using Done = std::function<void(Answer)>;

    // Opens the database (creating the schema), chooses the deck source and starts the writer.
    // baseUrl is the URL the configuration names for the service's own paths. Throws when the
    // database cannot be opened.
    GameService(const ServiceSettings& settings, std::string baseUrl);
    // Writes what is queued (answering it), then stops the writer and closes the database.
    ~GameService();
    GameService(const GameService&) = delete;
    GameService& operator=(const GameService&) = delete;

    Json configuration(std::string_view version, std::string_view appId) const;
    // The answer carries a new login token; the one before it no longer counts. A social login must
    // carry the social network's valid access token for its external id; a guest login the secret the
    // guest's device registered with the account (the first one presented, for an account that has
    // none). Without its proof a login is refused and changes nothing; a guest registration whose id
    // belongs to another device's account becomes a new account under an id the service makes.
    void login(LoginRequest request, Done done);
    // The same, waiting for the answer: for tools and tests that prepare accounts, never for a
    // thread that serves connections.
    Json login(const LoginRequest& request);
    void registerPush(Credentials who, std::string deviceId, int fromDevice, Done done);

    void startGame(Credentials who, Done done);
    void anteRound(Credentials who, std::int64_t gameId, std::int64_t ante, std::int64_t pairPlus, Done done);
    void playRound(Credentials who, std::int64_t gameId, bool play, Done done);

    void accessoryPurchase(Credentials who, std::string item, Done done);
    void buyChips(Credentials who, std::string productId, std::string transId, Done done);
    void freeChips(Credentials who, std::string kind, Done done);

    const std::string& baseUrl() const { return _baseUrl; }
    // Whether startGame() may run on a thread serving connections: its deck comes at once.
    bool decksComeAtOnce() const { return _decks->instant(); }
    std::string defaultPictureUrl(std::string_view gender) const;

    // Writes one line to the settings' log sink, or to stderr when there is none.
    void log(const std::string& line) const;

    static Json error(std::string_view message);
    // Whether a social id can stand in the picture path "/<id>/picture".
    static bool isPictureId(std::string_view id);
    // The stored form of a login token or a guest secret.
    static std::string hashToken(std::string_view token);

private:
    // Runs on the writer inside its own savepoint. A ServiceError rolls the savepoint back.
    using Work = std::function<Answer()>;
    // The work of a signed-in player, given the account as read once at its start.
    using PlayerWork = std::function<Answer(Account&)>;

    struct Job {
        Work work;
        Done done;
    };

    // Queues work for the writer; done gets its answer once its batch is committed.
    void submit(Work work, Done done);
    void forPlayer(Credentials who, PlayerWork work, Done done);
    void writerLoop();
    void writeBatch(std::deque<Job>& batch);

    Answer loginAnswer(const Account& account, const std::string& token) const;
    static bool guestMayEnter(const Account& account, const std::string& secretHash);
    // An external id no account has, for a guest registered under an id that is taken.
    std::string freshGuestId();
    void settleLeftovers(Account& account);
    int continueFlag(std::int64_t chips) const;
    GameRecord requireGame(std::int64_t userId, std::int64_t gameId, GameRecord::State state);
    std::int64_t nowMs() const;

    // What the player's dealt hands hold on to: their play bets, still to be taken, and the most
    // their play rounds can credit.
    struct DealtStake {
        std::int64_t playBets = 0;
        std::int64_t largestCredit = 0;
    };
    DealtStake dealtStake(std::int64_t userId);
    std::int64_t largestPlayRoundCredit(const GameRecord& game) const;
    // Chips moved outside a hand (stores, free chips).
    std::int64_t credit(Account& account, std::int64_t amount, std::string_view reason, std::string_view ref);
    std::int64_t debit(Account& account, std::int64_t amount, std::string_view reason, std::string_view ref);

    ServiceSettings _settings;
    std::string _baseUrl;
    mutable std::mutex _logMutex;
    Database _db;
    AccountStore _accounts;
    GameStore _games;
    Settler _settler;
    std::shared_ptr<DeckSource> _decks;
    SocialTokenVerifier _socialTokens;
    std::unique_ptr<Checkpointer> _checkpointer;

    std::mutex _queueMutex;
    std::condition_variable _queued;
    std::deque<Job> _queue;
    bool _stopping = false;
    std::thread _writer;  // last: started once everything it uses exists
};

}  // namespace hcserver
