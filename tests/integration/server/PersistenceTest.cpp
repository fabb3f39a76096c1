// A service restarted on the same database file keeps every account, balance, order and game.
#include "ServiceTestSupport.h"

namespace hctest {
namespace {

// Plays hands, buys chips and claims offers on a service that writes to a file, then restarts or
// stops it and compares what was kept. After a restart the checks go through the service's own
// answers; after a stop DatabaseView reads the file with SQL. The scripted deck fixes every card,
// so the balances can be worked out beforehand. The tests without the fixture start their own
// service, to check failed starts and a database with an older layout.
class PersistenceTest : public ServiceTest {
protected:
    // Leaves out the base SetUp on purpose, as that would start a service in memory, with nothing
    // to find after a restart.
    void SetUp() override { start(dir.file("service.db")); }

    // One folder for the whole test: the first start, the restart and the DatabaseView must all
    // name the same file in it.
    TempDir dir;
};

TEST_F(PersistenceTest, RestartKeepsAccountsBalancesOrdersAndGames) {
    deck->push("c1,d9,h4", "s12,h8,d3");    // a win
    deck->push("h12,h13,h1", "s12,h8,d3");  // dealt before the restart, played after it
    const auto a = client->newGuest("alpha@x.org", "Alpha");
    const auto b = client->newGuest("beta@x.org", "Beta");
    // The first hand is played to its end, so that the file holds a settled game as well as the
    // open one dealt below.
    const std::string g1 = client->startGame(a);
    ASSERT_TRUE(client->ante(a, g1, 100, 0).ok());
    ASSERT_TRUE(client->play(a, g1, true).ok());
    ASSERT_TRUE(
        client
            ->get("/auth/buychips", {{"uid", std::to_string(b)},
                                     {"productid", "zuv.ezadozavud.idevizadudorivovaduvivov.chipspack2"},
                                     {"chips", "2500"},
                                     {"transid", "GPA.77"}})
            .ok());
    ASSERT_TRUE(client->get("/freechips/likeus", {{"uid", std::to_string(b)}}).ok());
    const std::string g2 = client->startGame(a);
    // The stakes, 100 and 10, leave the balance at once, and the game stays open across the
    // restart.
    ASSERT_TRUE(client->ante(a, g2, 100, 10).ok());
    const std::int64_t balanceA = client->balanceOf(a);
    const std::int64_t balanceB = client->balanceOf(b);
    // The first hand won 100 on the ante and 100 on the play; the 110 is what the second game has
    // staked so far.
    EXPECT_EQ(balanceA, settings.startingChips + 200 - 110);
    // The pack's 2500 and the 500 for likeus.
    EXPECT_EQ(balanceB, settings.startingChips + 3000);

    // Replaces both server and client, so the new client knows no tokens. The deck object is the
    // same one and has already dealt the second hand, so that game's cards must come from the
    // file.
    restart(dir.file("service.db"));

    // Besides being checked, these logins give the new client its tokens; the requests for a and b
    // below would otherwise go out without one.
    Reply loginA = client->get("/auth/login", {{"externalid", "alpha@x.org"}, {"did", "201"}});
    Reply loginB = client->get("/auth/login", {{"externalid", "beta@x.org"}, {"did", "201"}});
    EXPECT_EQ(loginA.json["user_id"], a);
    EXPECT_EQ(loginA.json["first_name"], "Alpha");
    EXPECT_EQ(loginA.chips(), balanceA);
    EXPECT_EQ(loginB.json["user_id"], b);
    EXPECT_EQ(loginB.chips(), balanceB);

    Reply play = client->play(a, g2, true);  // the game dealt before the restart
    ASSERT_TRUE(play.ok()) << play.body;
    // 1210 more than after the ante: the 110 staked comes back, ante and play win 100 each, and
    // the straight flush adds 400 and 500. The play stake goes out and returns within this one
    // call, so it does not show.
    EXPECT_EQ(play.chips(), balanceA + 110 + 100 + 100 + 400 + 500);  // the stakes back, and the wins
    // The order id was used before the restart, so the answer has to show the balance unchanged
    // instead of another 2500.
    Reply repeat =
        client->get("/auth/buychips", {{"uid", std::to_string(b)},
                                       {"productid", "zuv.ezadozavud.idevizadudorivovaduvivov.chipspack2"},
                                       {"chips", "2500"},
                                       {"transid", "GPA.77"}});
    EXPECT_EQ(repeat.chips(), balanceB);
    // An offer that pays once must remember across the restart that it was paid.
    EXPECT_TRUE(client->get("/freechips/likeus", {{"uid", std::to_string(b)}}).refused());
    const auto c = client->newGuest("gamma@x.org");
    EXPECT_NE(c, b);  // a new id, never one the restart forgot it gave
    EXPECT_NE(c, a);

    // The service is stopped before its file is read, so nothing is written while the queries run.
    server->stop();
    DatabaseView view(dir.file("service.db"));
    EXPECT_EQ(view.brokenLedgers(), 0);
    // Alpha, Beta and Gamma: the logins after the restart found their accounts and made no new
    // ones.
    EXPECT_EQ(view.integer("SELECT COUNT(*) FROM accounts"), 3);
    EXPECT_EQ(view.integer("SELECT COUNT(*) FROM games WHERE state <> 'settled'"), 0);
}

TEST_F(PersistenceTest, LedgerExplainsEveryBalance) {
    const auto uid = client->newGuest("ledger@x.org");
    // Each pair is the player's hand, then the dealer's. The last two hold the same ranks, 13, 9
    // and 4, which makes that hand a tie.
    const std::vector<std::pair<std::string, std::string>> hands{{"c2,d5,h9", "s12,h8,d3"},
                                                                 {"c9,d9,h4", "s1,h1,d3"},
                                                                 {"c4,d5,h6", "s11,h8,d3"},
                                                                 {"c13,d9,h4", "s13,h9,d4"}};
    for (const auto& [player, dealer] : hands) deck->push(player, dealer);
    for (size_t i = 0; i < hands.size(); ++i) {
        const std::string game = client->startGame(uid);
        ASSERT_TRUE(client->ante(uid, game, 100, 50).ok());
        // The odd indexes play and the even ones fold, so the ledger gets two hands of each kind.
        ASSERT_TRUE(client->play(uid, game, i % 2 == 1).ok());
    }
    // The answer is not checked here; the row count below would be one short if the purchase had
    // been refused.
    client->get("/playnow/accessorypurchase",
                {{"uid", std::to_string(uid)}, {"item", "wine"}, {"chips", "1500"}});
    client->get("/freechips/refill", {{"uid", std::to_string(uid)}});
    // Has to be asked before the stop. It works by a refused purchase, which must leave no ledger
    // row, or the count of 11 below would be off.
    const std::int64_t balance = client->balanceOf(uid);
    server->stop();

    DatabaseView view(dir.file("service.db"));
    EXPECT_EQ(view.brokenLedgers(), 0);
    EXPECT_EQ(view.integer("SELECT chips FROM accounts WHERE user_id = " + std::to_string(uid)), balance);
    // The opening balance, two rows per hand (ante, play or fold), the accessory and the reward.
    EXPECT_EQ(view.integer("SELECT COUNT(*) FROM ledger WHERE user_id = " + std::to_string(uid)), 1 + 8 + 2);
    // Each settled hand's four amounts add up to what its two rows moved.
    EXPECT_EQ(
        view.integer("SELECT COUNT(*) FROM games g WHERE g.winante + g.winplay + g.winpp + g.winantebonus <> "
                     "(SELECT SUM(delta) FROM ledger l WHERE l.game_id = g.game_id)"),
        0);
}

TEST(ServerStart, AnUnopenableDatabaseIsReportedNotServed) {
    hcserver::ServiceSettings s;
    // SQLite can create a missing file but not the missing folders above it, so this open fails.
    s.dbPath = "/nonexistent-folder/deeper/service.db";
    s.logRequests = false;
    // Constructing the server is enough to throw; no call to start it is needed.
    EXPECT_THROW(hcserver::EmbeddedServer server(s), std::runtime_error);
}

TEST(ServerStart, APortInUseIsReported) {
    hcserver::ServiceSettings s;
    s.logRequests = false;
    auto first = hcserver::EmbeddedServer::start(s);
    // Takes the port the first server really got, so the second one asks for a port that is surely
    // in use.
    s.port = first->port();
    EXPECT_THROW(hcserver::EmbeddedServer second(s), std::runtime_error);
    // The failed second start must leave the first server answering.
    EXPECT_EQ(ServiceClient(first->baseUrl()).get("/").httpStatus, 200);
    first->stop();
    first->stop();  // a second stop is harmless
    EXPECT_FALSE(first->running());
}

// The first version's accounts and ledger.
constexpr const char* kFirstTables = R"sql(
    CREATE TABLE accounts (user_id INTEGER PRIMARY KEY AUTOINCREMENT, extid TEXT NOT NULL UNIQUE,
        first_name TEXT NOT NULL, gender TEXT NOT NULL, login_kind INTEGER NOT NULL,
        chips INTEGER NOT NULL CHECK (chips >= 0), gold INTEGER NOT NULL DEFAULT 0,
        push_device_id TEXT NOT NULL DEFAULT '', push_from INTEGER NOT NULL DEFAULT 0,
        created_at INTEGER NOT NULL, last_login_at INTEGER NOT NULL);
    CREATE TABLE ledger (entry_id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL,
        delta INTEGER NOT NULL, balance_after INTEGER NOT NULL, reason TEXT NOT NULL, game_id INTEGER,
        ref TEXT, created_at INTEGER NOT NULL);
)sql";

// A database file as an older version of the service wrote it: the first tables, then sql.
void writeOlderFile(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, (kFirstTables + sql).c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

std::unique_ptr<hcserver::EmbeddedServer> serveFile(const std::string& path) {
    hcserver::ServiceSettings s;
    s.dbPath = path;
    s.logRequests = false;
    s.socialNetworkPublicKey = testSocialNetwork().publicKeyText();
    return hcserver::EmbeddedServer::start(s);
}

// A database written before accounts had login tokens and guest secrets: its players keep their
// accounts and balances and need one login to move chips again; a guest's account takes the first
// secret presented, and from then on only that one.
TEST(OlderDatabase, GainsTokensAndGuestSecretsAndKeepsItsPlayers) {
    TempDir dir;
    const std::string path = dir.file("older.db");
    {
        const char* older = R"sql(
            INSERT INTO accounts VALUES (7, 'old@x.org', 'Olde', 'Male', 201, 4321, 0, '', 0, 1, 1);
            INSERT INTO accounts VALUES (8, '100004200000077', 'Sol', 'male', 100, 900, 0, '', 0, 1, 1);
            INSERT INTO ledger VALUES (1, 7, 4321, 4321, 'opening balance', NULL, '', 1);
            INSERT INTO ledger VALUES (2, 8, 900, 900, 'opening balance', NULL, '', 1);
            PRAGMA user_version = 1;
        )sql";
        writeOlderFile(path, older);
    }
    auto server = serveFile(path);
    ServiceClient c(server->baseUrl());
    EXPECT_EQ(c.getExactly("/freechips/likeus", {{"uid", "7"}, {"token", ""}}).body,
              R"({"status":"error","message":"not signed in"})");
    Reply login = c.get("/auth/login", {{"externalid", "old@x.org"}, {"did", "201"}});
    ASSERT_TRUE(login.ok()) << login.body;
    EXPECT_EQ(login.json["user_id"], 7);
    EXPECT_EQ(login.chips(), 4321);
    EXPECT_TRUE(c.get("/freechips/likeus", {{"uid", "7"}}).ok());

    // The secret is the account's now: another device's is refused, the first one's still enters.
    const std::string another(64, 'c');
    ServiceClient other(server->baseUrl());
    EXPECT_TRUE(other
                    .getExactly("/auth/login",
                                {{"externalid", "old@x.org"}, {"did", "201"}, {"guestsecret", another}})
                    .refused());
    EXPECT_TRUE(c.get("/freechips/refill", {{"uid", "7"}}).ok()) << "still signed in";
    EXPECT_EQ(c.get("/auth/login", {{"externalid", "old@x.org"}, {"did", "201"}}).json["user_id"], 7);
    // A social account of the old file takes no guest secret at all; its player signs in as before.
    EXPECT_TRUE(other
                    .getExactly("/auth/login",
                                {{"externalid", "100004200000077"}, {"did", "201"}, {"guestsecret", another}})
                    .refused());
    Reply social = c.get("/auth/login", {{"externalid", "100004200000077"}, {"did", "100"}});
    EXPECT_EQ(social.json["user_id"], 8);
    EXPECT_EQ(social.chips(), 900);
    server->stop();

    DatabaseView view(path);
    EXPECT_EQ(view.integer("PRAGMA user_version"), 4);
    EXPECT_EQ(view.integer("SELECT COUNT(*) FROM accounts WHERE guest_secret_hash IS NOT NULL"), 1);
    EXPECT_EQ(view.brokenLedgers(), 0);
}

// A database whose games' state check was an IN list (which SQLite evaluates through a temporary
// table on every change of a game): the table is made again with its rows, a hand dealt before is
// still played, and the check still refuses a state that does not exist.
TEST(OlderDatabase, GamesTableIsRebuiltWithItsRowsAndItsCheck) {
    TempDir dir;
    const std::string path = dir.file("older.db");
    {
        const char* older = R"sql(
            ALTER TABLE accounts ADD COLUMN token_hash TEXT NOT NULL DEFAULT '';
            CREATE TABLE games (game_id INTEGER PRIMARY KEY AUTOINCREMENT,
                user_id INTEGER NOT NULL REFERENCES accounts(user_id),
                state TEXT NOT NULL CHECK (state IN ('new', 'dealt', 'settled')),
                ucards TEXT NOT NULL, dcards TEXT NOT NULL, ante INTEGER NOT NULL DEFAULT 0,
                pp INTEGER NOT NULL DEFAULT 0, play INTEGER NOT NULL DEFAULT 0, outcome TEXT, dqualify INTEGER,
                winante INTEGER, winplay INTEGER, winpp INTEGER, winantebonus INTEGER,
                created_at INTEGER NOT NULL, settled_at INTEGER);
            CREATE INDEX games_by_user_state ON games(user_id, state);
            INSERT INTO accounts VALUES (7, 'old@x.org', 'Olde', 'Male', 201, 4900, 0, '', 0, 1, 1, '');
            INSERT INTO games (game_id, user_id, state, ucards, dcards, ante, pp, created_at)
                VALUES (40, 7, 'settled', 'c2,d5,h9', 's12,h8,d3', 100, 0, 1),
                       (41, 7, 'dealt', 'c1,d9,h4', 's12,h8,d3', 100, 0, 1);
            INSERT INTO ledger VALUES (1, 7, 5000, 5000, 'opening balance', NULL, '', 1);
            INSERT INTO ledger VALUES (2, 7, -100, 4900, 'ante', 41, '', 1);
            PRAGMA user_version = 2;
        )sql";
        writeOlderFile(path, older);
    }
    auto server = serveFile(path);
    ServiceClient c(server->baseUrl());
    ASSERT_TRUE(c.get("/auth/login", {{"externalid", "old@x.org"}, {"did", "201"}}).ok());
    Reply play = c.play(7, "41", true);  // ace high against a queen: ante and play win
    ASSERT_TRUE(play.ok()) << play.body;
    EXPECT_EQ(play.chips(), 4900 - 100 + 400);
    const std::string next = c.startGame(7);
    EXPECT_NE(next, "40");  // a new game, not one the file had
    EXPECT_NE(next, "41");
    server->stop();

    DatabaseView view(path);
    EXPECT_EQ(view.integer("SELECT COUNT(*) FROM games"), 3);
    EXPECT_EQ(view.integer("SELECT COUNT(*) FROM games WHERE game_id = 40 AND state = 'settled'"), 1);
    EXPECT_EQ(view.integer("SELECT COUNT(*) FROM sqlite_schema WHERE name = 'games' AND sql LIKE '%IN (%'"),
              0);
    EXPECT_EQ(view.integer("SELECT COUNT(*) FROM sqlite_schema WHERE name = 'games_by_user_state'"), 0);
    EXPECT_EQ(view.integer("SELECT COUNT(*) FROM sqlite_schema WHERE name = 'games_unsettled'"), 1);
    EXPECT_EQ(view.brokenLedgers(), 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(
        sqlite3_exec(db, "UPDATE games SET state = 'lost' WHERE game_id = 40", nullptr, nullptr, nullptr),
        SQLITE_CONSTRAINT);
    sqlite3_close(db);
}

}  // namespace
}  // namespace hctest
