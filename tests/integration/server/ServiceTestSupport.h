#pragma once
// An in-process service on a free loopback port, a small client for it, and a look into its
// database file.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "device/SocialTokenSigner.h"

#include "server/EmbeddedServer.h"
#include "server/GameService.h"
#include "server/ScriptedDeckSource.h"
#include "server/ServiceSettings.h"
#include "support/TempDir.h"

namespace hctest {

using Json = nlohmann::json;

// A GET and its answer: the HTTP status, the body and, when the body is JSON, the parsed object.
struct Reply {
    int httpStatus = 0;
    std::string body;
    std::string contentType;
    Json json;

    std::string status() const {
        return json.is_object() && json.contains("status") ? json["status"].get<std::string>() : "";
    }
    bool ok() const { return httpStatus == 200 && status() == "ok"; }
    bool refused() const { return httpStatus == 200 && status() == "error"; }
    std::int64_t chips() const { return json.at("chips").get<std::int64_t>(); }
};

// The social network the tests' services trust (ServiceTest gives its key to the service).
inline const rt::SocialTokenSigner& testSocialNetwork() {
    static const rt::SocialTokenSigner network = rt::SocialTokenSigner::makeRandom();
    return network;
}

// Long after any clock of the tests: the expiry of the access tokens the client makes itself.
constexpr std::int64_t kFarFutureSeconds = 4'000'000'000;

// A client of the service. Like the game client, it keeps the token of every login it made and
// sends it with every request that names that player's uid (get); like the players' devices, it
// proves every login that carries no proof of its own: a guest's with its device's secret, a social
// player's with an access token of the tests' social network. getExactly sends only what it is given.
class ServiceClient {
public:
    // missingAnswersFail false: a request without an answer (the service was killed) is no failure.
    explicit ServiceClient(const std::string& baseUrl, bool missingAnswersFail = true)
        : _client(baseUrl), _missingAnswersFail(missingAnswersFail) {
        _client.set_read_timeout(30, 0);
        _client.set_keep_alive(true);  // one connection for all its requests, as the game client does
    }

    Reply get(const std::string& path, const httplib::Params& params = {}) {
        httplib::Params withToken = params;
        if (path.rfind("/auth/", 0) == 0 && path != "/auth/buychips") addProof(withToken);
        auto uid = params.find("uid");
        if (uid != params.end() && !params.count("token")) {
            std::lock_guard lock(_mutex);
            if (auto t = _tokens.find(uid->second); t != _tokens.end()) withToken.emplace("token", t->second);
        }
        return getExactly(path, withToken);
    }

    Reply getExactly(const std::string& path, const httplib::Params& params = {}) {
        auto result = params.empty() ? _client.Get(path) : _client.Get(path, params, httplib::Headers{});
        Reply r;
        if (!result) {
            if (_missingAnswersFail) ADD_FAILURE() << "no answer from " << path;
            return r;
        }
        r.httpStatus = result->status;
        r.body = result->body;
        r.contentType = result->get_header_value("Content-Type");
        if (r.contentType == "application/json") r.json = Json::parse(r.body, nullptr, false);
        if (r.ok() && r.json.contains("user_id") && r.json.contains("token")) {
            remember(r.json["user_id"].get<std::int64_t>(), r.json["token"].get<std::string>());
        }
        return r;
    }

    void remember(std::int64_t uid, const std::string& token) {
        std::lock_guard lock(_mutex);
        _tokens[std::to_string(uid)] = token;
    }
    std::string tokenOf(std::int64_t uid) const {
        std::lock_guard lock(_mutex);
        auto t = _tokens.find(std::to_string(uid));
        return t == _tokens.end() ? "" : t->second;
    }

    // The secret the device of the guest with that external id logs in with: 64 hex digits, the same
    // for every client (a restarted test client stands for the same devices).
    static std::string secretOf(const std::string& externalId) {
        return hcserver::GameService::hashToken("the device of " + externalId);
    }

    // A new guest account; returns its user id.
    std::int64_t newGuest(const std::string& externalId, const std::string& name = "Guesty") {
        Reply r = get("/auth/newguest",
                      {{"externalid", externalId}, {"did", "201"}, {"name", name}, {"gender", "Male"}});
        EXPECT_TRUE(r.ok()) << r.body;
        return r.ok() ? r.json["user_id"].get<std::int64_t>() : 0;
    }

    std::string startGame(std::int64_t uid) {
        Reply r = get("/playnow/startgame", {{"uid", std::to_string(uid)}});
        EXPECT_TRUE(r.ok()) << r.body;
        return r.ok() ? r.json["gameid"].get<std::string>() : "";
    }

    Reply ante(std::int64_t uid, const std::string& gameId, std::int64_t ante, std::int64_t pp) {
        return get("/playnow/anteround", {{"uid", std::to_string(uid)},
                                          {"gameid", gameId},
                                          {"ante", std::to_string(ante)},
                                          {"pp", std::to_string(pp)}});
    }

    Reply play(std::int64_t uid, const std::string& gameId, bool play) {
        return get("/playnow/playround",
                   {{"uid", std::to_string(uid)}, {"gameid", gameId}, {"play", play ? "1" : "0"}});
    }

    // The balance, read without changing it: a refused request names the player's balance.
    std::int64_t balanceOf(std::int64_t uid) {
        Reply r = get("/playnow/accessorypurchase", {{"uid", std::to_string(uid)}, {"item", "no-such-item"}});
        EXPECT_TRUE(r.refused()) << r.body;
        return r.json.value("chips", std::int64_t{-1});
    }

private:
    void addProof(httplib::Params& params) {
        auto id = params.find("externalid");
        auto did = params.find("did");
        if (id == params.end() || did == params.end()) return;
        if (did->second == "201" && !params.count("guestsecret"))
            params.emplace("guestsecret", secretOf(id->second));
        if (did->second == "100" && !params.count("accesstoken")) {
            params.emplace("accesstoken", testSocialNetwork().issue(id->second, kFarFutureSeconds));
        }
    }

    httplib::Client _client;
    bool _missingAnswersFail = true;
    mutable std::mutex _mutex;
    std::map<std::string, std::string> _tokens;
};

// Reads a service's database file directly (read-only), as an auditor would.
class DatabaseView {
public:
    explicit DatabaseView(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << path;
        }
    }
    ~DatabaseView() { sqlite3_close(_db); }

    std::int64_t integer(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        std::int64_t v = -1;
        if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW) {
            v = sqlite3_column_int64(st, 0);
        } else {
            ADD_FAILURE() << "query failed: " << sql << ": " << sqlite3_errmsg(_db);
        }
        sqlite3_finalize(st);
        return v;
    }

    // Every balance is the sum of its ledger rows, and each row's balance_after follows from the
    // row before it; returns the number of accounts that break either rule.
    std::int64_t brokenLedgers() {
        return integer(
                   "SELECT COUNT(*) FROM accounts a WHERE a.chips <> (SELECT COALESCE(SUM(delta), 0) FROM "
                   "ledger l "
                   "WHERE l.user_id = a.user_id)") +
               integer(
                   "SELECT COUNT(*) FROM ledger l WHERE l.balance_after <> (SELECT SUM(delta) FROM ledger p "
                   "WHERE "
                   "p.user_id = l.user_id AND p.entry_id <= l.entry_id)");
    }

private:
    sqlite3* _db = nullptr;
};

using TempDir = testutil::TempDir;

// The log lines a service wrote.
class LogCapture {
public:
    std::function<void(std::string_view)> sink() {
        return [this](std::string_view line) {
            std::lock_guard lock(_mutex);
            _lines.emplace_back(line);
        };
    }
    std::vector<std::string> lines() const {
        std::lock_guard lock(_mutex);
        return _lines;
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
};

// A fixture with one running service on a scripted deck and its log captured.
class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    void start(const std::string& dbPath = ":memory:") {
        hcserver::ServiceSettings s = settings;
        s.dbPath = dbPath;
        s.deckSource = deck;
        s.logSink = log.sink();
        s.clockMs = [this] { return _clockMs.load(); };
        if (s.socialNetworkPublicKey.empty()) s.socialNetworkPublicKey = testSocialNetwork().publicKeyText();
        server = hcserver::EmbeddedServer::start(s);
        client = std::make_unique<ServiceClient>(server->baseUrl());
    }

    void restart(const std::string& dbPath) {
        client.reset();
        server.reset();
        start(dbPath);
    }

    // The service's clock (for its rate limits and the expiry of access tokens) moves only when a test
    // moves it.
    void advanceClock(std::int64_t ms) { _clockMs += ms; }
    std::int64_t clockSeconds() const { return _clockMs.load() / 1000; }

    hcserver::ServiceSettings settings;
    std::shared_ptr<hcserver::ScriptedDeckSource> deck = std::make_shared<hcserver::ScriptedDeckSource>();
    LogCapture log;
    std::unique_ptr<hcserver::EmbeddedServer> server;
    std::unique_ptr<ServiceClient> client;

private:
    std::atomic<std::int64_t> _clockMs{1'700'000'000'000};
};

}  // namespace hctest
