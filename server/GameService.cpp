#include "server/GameService.h"

#include <pthread.h>
#include <sodium.h>

#include <chrono>
#include <future>
#include <iostream>
#include <stdexcept>

#include "server/JsonFields.h"
#include "server/Schema.h"
#include "server/SecureDeckSource.h"
#include "server/SeededDeckSource.h"
#include "server/ServiceError.h"
#include "server/Transaction.h"

namespace hcserver {

namespace {

constexpr int kSocialLogin = 100;
constexpr int kGuestLogin = 201;
constexpr size_t kTokenBytes = 16;  // 128 bits
// A batch this large is written while the next one queues; larger batches only delay answers.
constexpr size_t kMaxBatch = 256;
constexpr const char* kNotSignedIn = "not signed in";
// A login without a valid proof of who signs in. The same answer whatever was wrong with it.
constexpr const char* kLoginRefused = "login refused";

// A refusal of a signed-in player's request: the answer carries the unchanged balance.
class PlayerRefusal : public ServiceError {
public:
    PlayerRefusal(const std::string& message, std::int64_t chips) : ServiceError(message), chips(chips) {}
    std::int64_t chips;
};

std::shared_ptr<DeckSource> chooseDecks(const ServiceSettings& s) {
    if (s.deckSource) return s.deckSource;
    if (s.seed) return std::make_shared<SeededDeckSource>(*s.seed);
    return std::make_shared<SecureDeckSource>();
}

Hand toHand(const std::string& cards) {
    auto list = Card::parseList(cards);
    if (!list || list->size() != 3) throw std::runtime_error("stored cards are damaged");
    return {(*list)[0], (*list)[1], (*list)[2]};
}

std::string toHex(const unsigned char* bytes, size_t size) {
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, size);
    hex.pop_back();
    return hex;
}

std::string newToken() {
    unsigned char bytes[kTokenBytes];
    randombytes_buf(bytes, sizeof bytes);
    return toHex(bytes, sizeof bytes);
}

bool sameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

GameService::GameService(const ServiceSettings& settings, std::string baseUrl)
    : _settings(settings),
      _baseUrl(std::move(baseUrl)),
      _db(settings.dbPath),
      _accounts(_db, settings.maxBalance),
      _games(_db),
      _settler(settings.paytable),
      _decks(chooseDecks(settings)),
      _socialTokens(settings.socialNetworkPublicKey) {
    if (sodium_init() < 0) throw std::runtime_error("no random source");
    Schema::apply(_db);
    if (settings.dbPath != ":memory:") {
        _checkpointer = std::make_unique<Checkpointer>(_db, settings.dbPath, settings.logLimits);
    }
    _writer = std::thread([this] {
        pthread_setname_np(pthread_self(), "hc-writer");
        writerLoop();
    });
}

GameService::~GameService() {
    {
        std::lock_guard lock(_queueMutex);
        _stopping = true;
    }
    _queued.notify_all();
    _writer.join();
    _checkpointer.reset();
}

Json GameService::error(std::string_view message) {
    return Json{{"status", "error"}, {"message", message}};
}

std::string GameService::hashToken(std::string_view token) {
    // Tokens are 128 random bits and guest secrets 256, so a plain cryptographic hash is as strong as a
    // slow one: there is nothing to guess by trying.
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()),
                       token.size(), nullptr, 0);
    return toHex(digest, sizeof digest);
}

void GameService::log(const std::string& line) const {
    // Worker threads log at once; one at a time keeps lines whole and spares the sink any locking.
    std::lock_guard lock(_logMutex);
    if (_settings.logSink) {
        _settings.logSink(line);
    } else {
        std::cerr << (line + '\n');
    }
}

std::int64_t GameService::nowMs() const {
    if (_settings.clockMs) return _settings.clockMs();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// --- the writer -------------------------------------------------------------------------------

void GameService::submit(Work work, Done done) {
    bool queued = false;
    {
        std::lock_guard lock(_queueMutex);
        if (!_stopping) {
            _queue.push_back(Job{std::move(work), std::move(done)});
            queued = true;
        }
    }
    if (!queued) return done([] { return error("service stopping"); });
    // Outside the lock: woken inside it, the writer would only wait for the lock next.
    _queued.notify_one();
}

void GameService::writerLoop() {
    std::unique_lock lock(_queueMutex);
    for (;;) {
        _queued.wait(lock, [this] { return _stopping || !_queue.empty(); });
        if (_queue.empty()) return;  // stopping, and everything queued is written
        std::deque<Job> batch;
        while (!_queue.empty() && batch.size() < kMaxBatch) {
            batch.push_back(std::move(_queue.front()));
            _queue.pop_front();
        }
        lock.unlock();
        writeBatch(batch);
        // Every answer of the batch is handed out and no transaction is open: the one moment a
        // start-over of the log holds up nobody's commit.
        if (_checkpointer) _checkpointer->betweenBatches();
        lock.lock();
    }
}

void GameService::writeBatch(std::deque<Job>& batch) {
    std::vector<Answer> answers(batch.size());
    try {
        Transaction tx(_db);
        for (size_t i = 0; i < batch.size(); ++i) {
            _db.run("SAVEPOINT request");
            try {
                answers[i] = batch[i].work();
                _db.resetCached();
                _db.run("RELEASE request");
            } catch (const std::exception& e) {
                _db.resetCached();
                _db.run("ROLLBACK TO request");
                _db.run("RELEASE request");
                if (const auto* refusal = dynamic_cast<const PlayerRefusal*>(&e)) {
                    answers[i] = [message = std::string(refusal->what()), chips = refusal->chips] {
                        Json answer = error(message);
                        answer["chips"] = chips;
                        return answer;
                    };
                } else if (dynamic_cast<const ServiceError*>(&e)) {
                    answers[i] = [message = std::string(e.what())] { return error(message); };
                } else {
                    log(std::string("harrow-club-server: internal error: ") + e.what());
                    answers[i] = [] { return error("internal error"); };
                }
            }
        }
        tx.commit();
    } catch (const std::exception& e) {
        // The commit (or the transaction around the savepoints) failed: nothing of the batch was
        // kept, so no request of it may be answered as done.
        log(std::string("harrow-club-server: internal error: ") + e.what());
        for (auto& a : answers) a = [] { return error("internal error"); };
    }
    for (size_t i = 0; i < batch.size(); ++i) {
        try {
            batch[i].done(std::move(answers[i]));
        } catch (const std::exception& e) {
            log(std::string("harrow-club-server: internal error: ") + e.what());
        }
    }
}

void GameService::forPlayer(Credentials who, PlayerWork work, Done done) {
    // Hashed by the caller's thread: the writer only compares.
    submit(
        [this, userId = who.userId, presented = hashToken(who.token), work = std::move(work)]() -> Answer {
            auto account = _accounts.find(userId);
            // An unknown id and a wrong token look alike, so that no id can be probed for.
            if (!account || account->tokenHash.empty() || !sameText(account->tokenHash, presented)) {
                throw ServiceError(kNotSignedIn);
            }
            const std::int64_t before = account->chips;
            try {
                return work(*account);
            } catch (const PlayerRefusal&) {
                throw;
            } catch (const ServiceError& e) {
                throw PlayerRefusal(e.what(), before);
            }
        },
        std::move(done));
}

// --- accounts ---------------------------------------------------------------------------------

Json GameService::configuration(std::string_view version, std::string_view appId) const {
    bool accepted = false;
    for (const auto& v : _settings.acceptedVersions) accepted = accepted || v == version;
    if (!accepted) return error("client version not accepted");
    if (appId != _settings.appId) return error("unknown application");

    const std::string& b = _baseUrl;
    Json info{
        {"APP_BASE_URL", b},
        {"APP_ID", _settings.socialAppId},
        {"APP_SECRET_KEY", ""},
        {"APP_NAME", _settings.appName},
        {"ANALYTICS_KEY", _settings.analyticsKey},
        {"GUEST_LOGIN_URL", b + "/auth/guestlogin"},
        {"FB_LOGIN_URL", b + "/auth/login"},
        {"AD_PROVIDER_URL", b + "/config/adprovider"},
        {"SFS_CONFIG_URL", b + "/config/sfs"},
        {"FLURRY_ANDROID_APPKEY", _settings.analyticsAndroidKey},
        {"FLURRY_IOS_APPKEY", _settings.analyticsIosKey},
        {"roomlisturl", b + "/lobby/rooms"},
        {"newguestuser", b + "/auth/newguest"},
        {"inventoryUrl", b + "/store/inventory"},
        {"pokerStoreUrl", b + "/store/pokerstores"},
        {"passportUrl", b + "/store/passport"},
        {"mandatoryUpdate", std::to_string(_settings.mandatoryUpdate)},
    };
    return Json{{"status", "ok"}, {"AppConfigInfo", Json::array({info})}};
}

std::string GameService::defaultPictureUrl(std::string_view gender) const {
    return _baseUrl + "/vadaduvoze/profilepic/" + std::string(gender) + ".jpg";
}

GameService::Answer GameService::loginAnswer(const Account& a, const std::string& token) const {
    // A social player's picture is the social network's picture of the social id (served here
    // too); a guest's, or one whose id cannot stand in a path, is the default picture of the gender.
    const bool female = a.gender == "Female" || a.gender == "female";
    std::string icon = a.loginKind == kSocialLogin && isPictureId(a.externalId)
                           ? _baseUrl + "/" + a.externalId + "/picture?width=100&height=100"
                           : defaultPictureUrl(female ? "Female" : "Male");
    return [a, token, icon = std::move(icon)] {
        return Json{
            {"status", "ok"},        {"user_id", a.userId},
            {"extid", a.externalId}, {"first_name", a.firstName},
            {"chips", a.chips},      {"gold", a.gold},
            {"gender", a.gender},    {"bonus", 0},
            {"bonusid", 0},          {"bonuschips", 0},
            {"challenges_level", 0}, {"pushnotifyid", a.pushDeviceId},
            {"icon", icon},          {"token", token},
        };
    };
}

bool GameService::isPictureId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id) {
        const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

bool GameService::guestMayEnter(const Account& account, const std::string& secretHash) {
    // A social player's account is entered only with the network's proof.
    if (account.loginKind != kGuestLogin) return false;
    return account.guestSecretHash.empty() || sameText(account.guestSecretHash, secretHash);
}

std::string GameService::freshGuestId() {
    std::string id = "guest-" + newToken();
    while (_accounts.findByExternalId(id)) id = "guest-" + newToken();
    return id;
}

void GameService::login(LoginRequest r, Done done) {
    const bool social = r.loginOption == kSocialLogin;
    // Checked here rather than on the writer: no other request should wait for a signature check.
    const bool proven = social ? _socialTokens.profileId(r.accessToken, nowMs() / 1000) == r.externalId
                               : !r.guestSecret.empty();
    if (!proven) {
        done([] { return error(kLoginRefused); });
        return;
    }
    std::string token = newToken();
    std::string hash = hashToken(token);
    std::string secretHash = social ? std::string() : hashToken(r.guestSecret);
    submit(
        [this, r = std::move(r), social, token = std::move(token), hash = std::move(hash),
         secretHash = std::move(secretHash)]() -> Answer {
            auto account = _accounts.findByExternalId(r.externalId);
            std::string externalId = r.externalId;
            if (!social && account && !guestMayEnter(*account, secretHash)) {
                // Never another device's (or a social player's) account: a returning guest is refused and
                // changes nothing; a registration becomes a new account under an id of the service's own.
                if (!r.registration) throw ServiceError(kLoginRefused);
                account.reset();
                externalId = freshGuestId();
            }
            if (!account) {
                const std::string name = r.firstName.empty() ? (social ? "Player" : "Guest") : r.firstName;
                const std::string gender = r.gender.empty() ? "Male" : r.gender;
                account = _accounts.create(externalId, name, gender, r.loginOption, _settings.startingChips,
                                           secretHash);
            } else {
                // A returning player keeps the account; a social login or a guest registration brings a
                // fresh name and gender, which replace the stored ones.
                if (!r.firstName.empty()) account->firstName = r.firstName;
                if (!r.gender.empty()) account->gender = r.gender;
                account->loginKind = r.loginOption;
                _accounts.updateProfile(account->userId, account->firstName, account->gender,
                                        account->loginKind);
                // A guest account of an older database takes the first secret presented.
                if (!social && account->guestSecretHash.empty()) {
                    _accounts.setGuestSecretHash(account->userId, secretHash);
                }
            }
            _accounts.setTokenHash(account->userId, hash);
            return loginAnswer(*account, token);
        },
        std::move(done));
}

Json GameService::login(const LoginRequest& request) {
    std::promise<Answer> answer;
    std::future<Answer> ready = answer.get_future();
    login(request, [&answer](Answer a) { answer.set_value(std::move(a)); });
    return ready.get()();
}

void GameService::registerPush(Credentials who, std::string deviceId, int fromDevice, Done done) {
    forPlayer(
        std::move(who),
        [this, deviceId = std::move(deviceId), fromDevice](Account& account) -> Answer {
            _accounts.setPushDevice(account.userId, deviceId, fromDevice);
            return [] { return Json{{"status", "ok"}}; };
        },
        std::move(done));
}

// --- hands ------------------------------------------------------------------------------------

GameRecord GameService::requireGame(std::int64_t userId, std::int64_t gameId, GameRecord::State state) {
    auto game = _games.find(gameId);
    // Another player's game is answered exactly like a missing one.
    if (!game || game->userId != userId) throw ServiceError("unknown game");
    if (game->state != state) throw ServiceError("game is not at this round");
    return *game;
}

int GameService::continueFlag(std::int64_t chips) const {
    return chips >= 2 * _settings.minimumAnte ? 1 : 0;
}

void GameService::settleLeftovers(Account& account) {
    for (const GameRecord& g : _games.unsettled(account.userId)) {
        if (g.state == GameRecord::State::New) {
            _games.settle(g.gameId, "abandoned", 0, HandSettlement{});
            continue;
        }
        const HandSettlement s =
            _settler.settle(toHand(g.playerCards), toHand(g.dealerCards), g.ante, g.pairPlus, false);
        _accounts.change(account, s.creditAfterPlayBet(g.ante, g.pairPlus, false), "fold (left unplayed)",
                         g.gameId, "");
        _games.settle(g.gameId, "folded unplayed", 0, s);
    }
}

void GameService::startGame(Credentials who, Done done) {
    // Shuffled before the writer is asked, so that no shuffle runs while the database is held.
    std::vector<Card> deck;
    std::string noDeck;
    try {
        deck = _decks->nextDeck();
    } catch (const std::exception& e) {
        noDeck = e.what();  // reported only to a signed-in player's request
    }
    // The writer gives a deck it did not deal back to its source, so that a refused start does not
    // shift the hands a test laid out.
    auto dealt = std::make_shared<bool>(false);
    auto giveBack = [this, dealt, deck, noDeck]() mutable {
        if (!*dealt && noDeck.empty()) _decks->giveBack(std::move(deck));
    };
    forPlayer(
        std::move(who),
        [this, deck, noDeck, dealt](Account& account) -> Answer {
            settleLeftovers(account);
            const std::int64_t chips = account.chips;
            const std::int64_t minAnte = _settings.minimumAnte;
            if (chips < 2 * minAnte) {
                // The leftovers stay settled: that part of the work is right whatever follows.
                return [chips, minAnte] {
                    Json refused = error("not enough chips");
                    refused["chips"] = chips;
                    refused["minante"] = minAnte;
                    return refused;
                };
            }
            if (!noDeck.empty()) throw std::runtime_error(noDeck);
            const std::string player = Card::join(std::span(deck).subspan(0, 3));
            const std::string dealer = Card::join(std::span(deck).subspan(3, 3));
            const std::int64_t gameId = _games.create(account.userId, player, dealer);
            *dealt = true;
            const int more = continueFlag(chips);
            return [gameId, minAnte, more] {
                return JsonFields(4)
                    .add("status", "ok")
                    .add("gameid", std::to_string(gameId))
                    .add("minante", minAnte)
                    .add("continue", more)
                    .take();
            };
        },
        [done = std::move(done), giveBack = std::move(giveBack)](Answer answer) mutable {
            giveBack();
            done(std::move(answer));
        });
}

void GameService::anteRound(Credentials who, std::int64_t gameId, std::int64_t ante, std::int64_t pairPlus,
                            Done done) {
    forPlayer(
        std::move(who),
        [this, gameId, ante, pairPlus](Account& account) -> Answer {
            const GameRecord game = requireGame(account.userId, gameId, GameRecord::State::New);
            if (ante < _settings.minimumAnte) throw ServiceError("ante below the minimum");
            if (pairPlus < 0) throw ServiceError("bad pair plus");
            // The play bet equals the ante, so taking twice the ante's worth now guarantees it later.
            if (account.chips < 2 * ante + pairPlus) throw ServiceError("not enough chips");
            const Paytable& pt = _settler.paytable();
            const std::int64_t largestWin =
                ante * (2 + pt.largestAnteBonus()) + pairPlus * pt.largestPairPlus();
            if (account.chips + largestWin > _accounts.maxBalance()) throw ServiceError("bet too large");

            const std::int64_t chips = _accounts.change(account, -(ante + pairPlus), "ante", gameId, "");
            _games.markDealt(gameId, ante, pairPlus);
            return [gameId, ante, pairPlus, cards = game.playerCards, chips] {
                return JsonFields(7)
                    .add("status", "ok")
                    .add("gameid", std::to_string(gameId))
                    .add("ante", ante)
                    .add("pp", pairPlus)
                    .add("ucards", cards)
                    .add("chips", chips)
                    .add("continue", 1)
                    .take();
            };
        },
        std::move(done));
}

void GameService::playRound(Credentials who, std::int64_t gameId, bool play, Done done) {
    forPlayer(
        std::move(who),
        [this, gameId, play](Account& account) -> Answer {
            const GameRecord game = requireGame(account.userId, gameId, GameRecord::State::Dealt);
            // Checked before the hand is settled, so that a hand whose play bet is not there is refused
            // whatever its outcome, never settled only when it happens to win.
            if (play && account.chips < game.ante) throw ServiceError("not enough chips for the play bet");
            const HandSettlement s = _settler.settle(toHand(game.playerCards), toHand(game.dealerCards),
                                                     game.ante, game.pairPlus, play);
            const std::int64_t playBet = play ? game.ante : 0;
            // The play bet and what the hand pays back are one change of the balance.
            const std::int64_t delta = s.creditAfterPlayBet(game.ante, game.pairPlus, play) - playBet;
            const std::int64_t chips = _accounts.change(account, delta, play ? "play" : "fold", gameId, "");
            _games.settle(gameId, play ? "played" : "folded", playBet, s);
            const int more = continueFlag(chips);
            return [gameId, chips, s, more, dealer = game.dealerCards, ante = game.ante] {
                return JsonFields(11)
                    .add("status", "ok")
                    .add("gameid", std::to_string(gameId))
                    .add("chips", chips)
                    .add("dcards", dealer)
                    .add("dqualify", s.dealerQualifies ? "1" : "0")
                    .add("winante", s.winAnte)
                    .add("winplay", s.winPlay)
                    .add("winpp", s.winPairPlus)
                    .add("winantebonus", s.winAnteBonus)
                    .add("ante", ante)
                    .add("continue", more)
                    .take();
            };
        },
        std::move(done));
}

// --- chips outside a hand ---------------------------------------------------------------------

std::int64_t GameService::largestPlayRoundCredit(const GameRecord& g) const {
    // The play round takes the play bet (the ante) and gives back every stake standing with its win:
    // ante and play at 1:1, the pair plus and the ante bonus at their best multipliers.
    const Paytable& pt = _settler.paytable();
    return 3 * g.ante + g.pairPlus * (1 + pt.largestPairPlus()) + g.ante * pt.largestAnteBonus();
}

GameService::DealtStake GameService::dealtStake(std::int64_t userId) {
    DealtStake stake;
    for (const GameRecord& g : _games.unsettled(userId)) {
        if (g.state != GameRecord::State::Dealt) continue;
        stake.playBets += g.ante;
        stake.largestCredit += largestPlayRoundCredit(g);
    }
    return stake;
}

std::int64_t GameService::credit(Account& account, std::int64_t amount, std::string_view reason,
                                 std::string_view ref) {
    // A hand already dealt must still be able to pay its best outcome within the limit: a credit
    // that ate that headroom would have the play round refused and the hand folded at the next
    // start, turning a win into a loss.
    if (account.chips + amount + dealtStake(account.userId).largestCredit > _accounts.maxBalance()) {
        throw ServiceError("balance limit reached");
    }
    return _accounts.change(account, amount, reason, std::nullopt, ref);
}

std::int64_t GameService::debit(Account& account, std::int64_t amount, std::string_view reason,
                                std::string_view ref) {
    // The play bet of a dealt hand stays covered: spending it would leave a hand that can only be
    // played when it wins.
    if (account.chips - amount < dealtStake(account.userId).playBets) throw ServiceError("not enough chips");
    return _accounts.change(account, -amount, reason, std::nullopt, ref);
}

void GameService::accessoryPurchase(Credentials who, std::string item, Done done) {
    forPlayer(
        std::move(who),
        [this, item = std::move(item)](Account& account) -> Answer {
            auto accessory = _settings.catalogue.accessory(item);
            if (!accessory) throw ServiceError("unknown item");
            const std::int64_t chips = debit(account, accessory->cost, "accessory", item);
            return [chips, a = *accessory] {
                return Json{{"status", "ok"}, {"chips", chips}, {"item", a.item}, {"cost", a.cost}};
            };
        },
        std::move(done));
}

void GameService::buyChips(Credentials who, std::string productId, std::string transId, Done done) {
    // Store orders are not verified with the store: the request carries no receipt to verify. An
    // order id is credited once, to the player who sent it first.
    forPlayer(
        std::move(who),
        [this, productId = std::move(productId), transId = std::move(transId)](Account& account) -> Answer {
            auto pack = _settings.catalogue.pack(productId);
            if (!pack) throw ServiceError("unknown product");
            const std::int64_t gold = account.gold;
            if (auto owner = _accounts.orderOwner(transId)) {
                if (*owner != account.userId) throw ServiceError("order belongs to another player");
                // The store may report the same order again: it is credited once.
                return [chips = account.chips, gold] {
                    return Json{{"status", "ok"}, {"chips", chips}, {"gold", gold}};
                };
            }
            _accounts.recordOrder(transId, account.userId, pack->productId, pack->chips);
            const std::int64_t chips = credit(account, pack->chips, "chips pack", transId);
            return [chips, gold] { return Json{{"status", "ok"}, {"chips", chips}, {"gold", gold}}; };
        },
        std::move(done));
}

void GameService::freeChips(Credentials who, std::string kind, Done done) {
    const std::int64_t now = nowMs();
    forPlayer(
        std::move(who),
        [this, kind = std::move(kind), now](Account& account) -> Answer {
            auto reward = _settings.catalogue.reward(kind);
            if (!reward) throw ServiceError("unknown reward");
            if (reward->oncePerAccount && !_accounts.claimOnce(account.userId, reward->kind)) {
                throw ServiceError("reward already claimed");
            }
            if (reward->perWindow > 0 &&
                !_accounts.claimWithinRate(account.userId, reward->kind, reward->perWindow,
                                           reward->windowSeconds * 1000, now)) {
                throw ServiceError("reward not ready yet");
            }
            const std::int64_t chips = credit(account, reward->chips, "free chips", reward->kind);
            return [chips, amount = reward->chips] {
                return Json{{"status", "ok"}, {"chips", chips}, {"reward", amount}};
            };
        },
        std::move(done));
}

}  // namespace hcserver
