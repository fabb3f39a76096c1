#include "server/GameService.h"

#include <iostream>
#include <stdexcept>

#include "server/Schema.h"
#include "server/SecureDeckSource.h"
#include "server/SeededDeckSource.h"
#include "server/ServiceError.h"
#include "server/Transaction.h"

namespace hcserver {

namespace {

constexpr int kSocialLogin = 100;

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

}  // namespace

GameService::GameService(const ServiceSettings& settings, std::string baseUrl)
    : _settings(settings),
      _baseUrl(std::move(baseUrl)),
      _db(settings.dbPath),
      _accounts(_db, settings.maxBalance),
      _games(_db),
      _settler(settings.paytable),
      _decks(chooseDecks(settings)) {
    Schema::apply(_db);
}

Json GameService::error(std::string_view message) {
    return Json{{"status", "error"}, {"message", message}};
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

Json GameService::transact(std::int64_t userId, const std::function<Json()>& op) {
    std::lock_guard lock(_mutex);
    try {
        Transaction tx(_db);
        Json answer = op();
        tx.commit();
        return answer;
    } catch (const ServiceError& e) {
        Json answer = error(e.what());
        if (userId <= 0) return answer;
        if (auto account = _accounts.find(userId)) answer["chips"] = account->chips;
        return answer;
    } catch (const std::exception& e) {
        log(std::string("harrow-club-server: internal error: ") + e.what());
        return error("internal error");
    }
}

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

Json GameService::loginAnswer(const Account& a) const {
    // A social player's picture is the social network's picture of the social id (served here
    // too); a guest's, or one whose id cannot stand in a path, is the default picture of the gender.
    const bool female = a.gender == "Female" || a.gender == "female";
    const std::string icon = a.loginKind == kSocialLogin && isPictureId(a.externalId)
                                 ? _baseUrl + "/" + a.externalId + "/picture?width=100&height=100"
                                 : defaultPictureUrl(female ? "Female" : "Male");
    return Json{
        {"status", "ok"},   {"user_id", a.userId}, {"extid", a.externalId}, {"first_name", a.firstName},
        {"chips", a.chips}, {"gold", a.gold},      {"gender", a.gender},    {"bonus", 0},
        {"bonusid", 0},     {"bonuschips", 0},     {"challenges_level", 0}, {"pushnotifyid", a.pushDeviceId},
        {"icon", icon},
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

Json GameService::login(const LoginRequest& r) {
    return transact(0, [&] {
        auto account = _accounts.findByExternalId(r.externalId);
        if (!account) {
            const std::string name =
                r.firstName.empty() ? (r.loginOption == kSocialLogin ? "Player" : "Guest") : r.firstName;
            const std::string gender = r.gender.empty() ? "Male" : r.gender;
            return loginAnswer(
                _accounts.create(r.externalId, name, gender, r.loginOption, _settings.startingChips));
        }
        // A returning player keeps the account; a social login or a guest registration brings a
        // fresh name and gender, which replace the stored ones.
        const std::string name = r.firstName.empty() ? account->firstName : r.firstName;
        const std::string gender = r.gender.empty() ? account->gender : r.gender;
        _accounts.updateProfile(account->userId, name, gender, r.loginOption);
        return loginAnswer(*_accounts.find(account->userId));
    });
}

Json GameService::registerPush(std::int64_t userId, std::string_view deviceId, int fromDevice) {
    return transact(userId, [&] {
        requireAccount(userId);
        _accounts.setPushDevice(userId, deviceId, fromDevice);
        return Json{{"status", "ok"}};
    });
}

Account GameService::requireAccount(std::int64_t userId) {
    auto account = _accounts.find(userId);
    if (!account) throw ServiceError("unknown user");
    return *account;
}

GameRecord GameService::requireGame(std::int64_t userId, std::int64_t gameId, GameRecord::State state) {
    auto game = _games.find(gameId);
    // Another player's game is answered exactly like a missing one.
    if (!game || game->userId != userId) throw ServiceError("unknown game");
    if (game->state != state) throw ServiceError("game is not at this round");
    return *game;
}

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

std::int64_t GameService::credit(std::int64_t userId, std::int64_t chips, std::int64_t amount,
                                 std::string_view reason, std::string_view ref) {
    // A hand already dealt must still be able to pay its best outcome within the limit: a credit
    // that ate that headroom would have the play round refused and the hand folded at the next
    // start, turning a win into a loss.
    if (chips + amount + dealtStake(userId).largestCredit > _accounts.maxBalance()) {
        throw ServiceError("balance limit reached");
    }
    return _accounts.change(userId, amount, reason, std::nullopt, ref);
}

std::int64_t GameService::debit(std::int64_t userId, std::int64_t chips, std::int64_t amount,
                                std::string_view reason, std::string_view ref) {
    // The play bet of a dealt hand stays covered: spending it would leave a hand that can only be
    // played when it wins.
    if (chips - amount < dealtStake(userId).playBets) throw ServiceError("not enough chips");
    return _accounts.change(userId, -amount, reason, std::nullopt, ref);
}

int GameService::continueFlag(std::int64_t chips) const {
    return chips >= 2 * _settings.minimumAnte ? 1 : 0;
}

void GameService::settleLeftovers(std::int64_t userId) {
    for (const GameRecord& g : _games.unsettled(userId)) {
        if (g.state == GameRecord::State::New) {
            _games.settle(g.gameId, "abandoned", 0, HandSettlement{});
            continue;
        }
        const HandSettlement s =
            _settler.settle(toHand(g.playerCards), toHand(g.dealerCards), g.ante, g.pairPlus, false);
        _accounts.change(userId, s.creditAfterPlayBet(g.ante, g.pairPlus, false), "fold (left unplayed)",
                         g.gameId, "");
        _games.settle(g.gameId, "folded unplayed", 0, s);
    }
}

Json GameService::startGame(std::int64_t userId) {
    return transact(userId, [&] {
        requireAccount(userId);
        settleLeftovers(userId);
        const Account account = requireAccount(userId);
        if (account.chips < 2 * _settings.minimumAnte) {
            // The leftovers stay settled: that part of the work is right whatever follows.
            Json answer = error("not enough chips");
            answer["chips"] = account.chips;
            answer["minante"] = _settings.minimumAnte;
            return answer;
        }
        const std::vector<Card> deck = _decks->nextDeck();
        const std::string player = Card::join(std::span(deck).subspan(0, 3));
        const std::string dealer = Card::join(std::span(deck).subspan(3, 3));
        const std::int64_t gameId = _games.create(userId, player, dealer);
        return Json{{"status", "ok"},
                    {"gameid", std::to_string(gameId)},
                    {"minante", _settings.minimumAnte},
                    {"continue", continueFlag(account.chips)}};
    });
}

Json GameService::anteRound(std::int64_t userId, std::int64_t gameId, std::int64_t ante,
                            std::int64_t pairPlus) {
    return transact(userId, [&] {
        const Account account = requireAccount(userId);
        const GameRecord game = requireGame(userId, gameId, GameRecord::State::New);
        if (ante < _settings.minimumAnte) throw ServiceError("ante below the minimum");
        if (pairPlus < 0) throw ServiceError("bad pair plus");
        // The play bet equals the ante, so taking twice the ante's worth now guarantees it later.
        if (account.chips < 2 * ante + pairPlus) throw ServiceError("not enough chips");
        const Paytable& pt = _settler.paytable();
        const std::int64_t largestWin = ante * (2 + pt.largestAnteBonus()) + pairPlus * pt.largestPairPlus();
        if (account.chips + largestWin > _accounts.maxBalance()) throw ServiceError("bet too large");

        const std::int64_t chips = _accounts.change(userId, -(ante + pairPlus), "ante", gameId, "");
        _games.markDealt(gameId, ante, pairPlus);
        return Json{{"status", "ok"},  {"gameid", std::to_string(gameId)},
                    {"ante", ante},    {"pp", pairPlus},
                    {"ucards", game.playerCards}, {"chips", chips},
                    {"continue", 1}};
    });
}

Json GameService::playRound(std::int64_t userId, std::int64_t gameId, bool play) {
    return transact(userId, [&] {
        const Account account = requireAccount(userId);
        const GameRecord game = requireGame(userId, gameId, GameRecord::State::Dealt);
        // Checked before the hand is settled, so that a hand whose play bet is not there is refused
        // whatever its outcome, never settled only when it happens to win.
        if (play && account.chips < game.ante) throw ServiceError("not enough chips for the play bet");
        const HandSettlement s = _settler.settle(toHand(game.playerCards), toHand(game.dealerCards),
                                                 game.ante, game.pairPlus, play);
        const std::int64_t playBet = play ? game.ante : 0;
        // The play bet and what the hand pays back are one change of the balance.
        const std::int64_t delta = s.creditAfterPlayBet(game.ante, game.pairPlus, play) - playBet;
        const std::int64_t chips = _accounts.change(userId, delta, play ? "play" : "fold", gameId, "");
        _games.settle(gameId, play ? "played" : "folded", playBet, s);
        return Json{{"status", "ok"},
                    {"gameid", std::to_string(gameId)},
                    {"chips", chips},
                    {"dcards", game.dealerCards},
                    {"dqualify", s.dealerQualifies ? "1" : "0"},
                    {"winante", s.winAnte},
                    {"winplay", s.winPlay},
                    {"winpp", s.winPairPlus},
                    {"winantebonus", s.winAnteBonus},
                    {"ante", game.ante},
                    {"continue", continueFlag(chips)}};
    });
}

Json GameService::accessoryPurchase(std::int64_t userId, std::string_view item) {
    return transact(userId, [&] {
        const Account account = requireAccount(userId);
        auto accessory = _settings.catalogue.accessory(item);
        if (!accessory) throw ServiceError("unknown item");
        const std::int64_t chips = debit(userId, account.chips, accessory->cost, "accessory", item);
        return Json{{"status", "ok"}, {"chips", chips}, {"item", accessory->item}, {"cost", accessory->cost}};
    });
}

Json GameService::buyChips(std::int64_t userId, std::string_view productId, std::string_view transId) {
    return transact(userId, [&] {
        const Account account = requireAccount(userId);
        auto pack = _settings.catalogue.pack(productId);
        if (!pack) throw ServiceError("unknown product");
        if (auto owner = _accounts.orderOwner(transId)) {
            if (*owner != userId) throw ServiceError("order belongs to another player");
            // The store may report the same order again: it is credited once.
            return Json{{"status", "ok"}, {"chips", account.chips}, {"gold", account.gold}};
        }
        _accounts.recordOrder(transId, userId, pack->productId, pack->chips);
        const std::int64_t chips = credit(userId, account.chips, pack->chips, "chips pack", transId);
        return Json{{"status", "ok"}, {"chips", chips}, {"gold", account.gold}};
    });
}

Json GameService::freeChips(std::int64_t userId, std::string_view kind) {
    return transact(userId, [&] {
        const Account account = requireAccount(userId);
        auto reward = _settings.catalogue.reward(kind);
        if (!reward) throw ServiceError("unknown reward");
        if (reward->oncePerAccount && !_accounts.claimOnce(userId, reward->kind)) {
            throw ServiceError("reward already claimed");
        }
        const std::int64_t chips = credit(userId, account.chips, reward->chips, "free chips", reward->kind);
        return Json{{"status", "ok"}, {"chips", chips}, {"reward", reward->chips}};
    });
}

}  // namespace hcserver
