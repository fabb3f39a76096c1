// Only the client that logged a player in moves that player's chips; free chips come at a bounded rate.
#include <regex>
#include <set>

#include "ServiceTestSupport.h"
#include "server/GameService.h"

namespace hctest {
namespace {

// Runs each test against a fresh service holding two guests, alice and bob, and one game of
// alice's with no ante yet. The tests choose between two ways of asking: the client's get() adds
// the token it remembers for the uid when none is given, while getExactly() sends just the
// parameters named. Tests about missing or foreign tokens therefore go through getExactly(), and
// setup steps through get(). Each successful login overwrites the remembered token, so a test that
// needs the old one copies it first.
class TokensTest : public ServiceTest {
protected:
    // The base SetUp() comes first because it creates the server and the client used here.
    void SetUp() override {
        ServiceTest::SetUp();
        alice = client->newGuest("alice@x.org", "Alice");
        bob = client->newGuest("bob@x.org", "Bob");
        // One scripted deal is pushed for each game, before the game is started.
        deck->push("c2,d5,h9", "s12,h8,d3");
        aliceGame = client->startGame(alice);
    }

    // Every request that moves chips or changes the account, for alice, with the given token.
    std::vector<std::pair<std::string, httplib::Params>> chipsRequests(
        const std::optional<std::string>& token) {
        const std::string uid = std::to_string(alice);
        std::vector<std::pair<std::string, httplib::Params>> list{
            {"/playnow/startgame", {{"uid", uid}}},
            {"/playnow/anteround", {{"uid", uid}, {"gameid", aliceGame}, {"ante", "100"}, {"pp", "0"}}},
            {"/playnow/playround", {{"uid", uid}, {"gameid", aliceGame}, {"play", "0"}}},
            {"/playnow/accessorypurchase", {{"uid", uid}, {"item", "champagne"}, {"chips", "2000"}}},
            {"/auth/buychips",
             {{"uid", uid},
              {"productid", "zuv.ezadozavud.idevizadudorivovaduvivov.chipspack4"},
              {"transid", "X.1"}}},
            {"/pushnotify/regdeviceid", {{"uid", uid}, {"deviceid", "APA91b-other"}, {"fromdevice", "1001"}}},
        };
        for (const char* kind : {"likeus", "invitefriends", "refill", "downloadMV", "downloadBTP"}) {
            list.push_back({std::string("/freechips/") + kind, {{"uid", uid}}});
        }
        // No value leaves the parameter out altogether, while an empty string still sends an empty
        // token; the two are separate cases for the service.
        if (token) {
            for (auto& [path, params] : list) params.emplace("token", *token);
        }
        return list;
    }

    std::int64_t alice = 0, bob = 0;
    std::string aliceGame;
};

TEST_F(TokensTest, ALoginAnswersARandomTokenThatIsStoredOnlyHashed) {
    TempDir dir;
    // The default database is in memory, so a file is needed for DatabaseView to open. The restart
    // also brings a new client and an empty database: alice and bob do not exist here.
    restart(dir.file("tokens.db"));
    Reply first = client->get("/auth/newguest", {{"externalid", "t@x.org"}, {"did", "201"}, {"name", "T"}});
    Reply second = client->get("/auth/login", {{"externalid", "t@x.org"}, {"did", "201"}});
    ASSERT_TRUE(first.ok() && second.ok());
    const std::string a = first.json["token"], b = second.json["token"];
    EXPECT_TRUE(std::regex_match(a, std::regex("[0-9a-f]{32}"))) << a;
    EXPECT_NE(a, b);
    // Stopped before the view opens, so the file is read with no service still writing to it.
    server->stop();
    DatabaseView view(dir.file("tokens.db"));
    // Zero rows for the plain token would also hold if nothing were stored; the one row for its
    // hash below rules that out.
    EXPECT_EQ(view.integer("SELECT COUNT(*) FROM accounts WHERE token_hash = '" + b + "'"), 0);
    EXPECT_EQ(view.integer("SELECT COUNT(*) FROM accounts WHERE token_hash = '" +
                           hcserver::GameService::hashToken(b) + "'"),
              1);
}

TEST_F(TokensTest, WithoutItsOwnTokenNoRequestMovesAPlayersChips) {
    const std::string expected = R"({"status":"error","message":"not signed in"})";
    // In order: no token, an empty one, a well-formed wrong one, another player's valid one, and
    // alice's own with one digit too many (33) and one too few (31).
    for (const auto& token : std::vector<std::optional<std::string>>{
             std::nullopt, std::string(""), std::string(32, '0'), client->tokenOf(bob),
             client->tokenOf(alice) + "0", client->tokenOf(alice).substr(0, 31)}) {
        for (const auto& [path, params] : chipsRequests(token)) {
            // With get(), the case without a token would be sent with alice's real one and
            // succeed.
            Reply r = client->getExactly(path, params);
            EXPECT_EQ(r.body, expected) << path << " token " << token.value_or("(none)");
        }
    }
    // Nothing moved: alice's game is still new and her balance and push id untouched.
    Reply login = client->get("/auth/login", {{"externalid", "alice@x.org"}, {"did", "201"}});
    // This login gives alice a new token, which the client remembers and sends with the ante
    // below.
    EXPECT_EQ(login.chips(), settings.startingChips);
    EXPECT_EQ(login.json["pushnotifyid"], "");
    EXPECT_TRUE(client->ante(alice, aliceGame, 100, 0).ok());
}

TEST_F(TokensTest, AnUnknownIdIsAnsweredExactlyLikeABadToken) {
    const std::string token = client->tokenOf(alice);
    Reply unknown = client->getExactly("/playnow/startgame", {{"uid", "424242"}, {"token", token}});
    Reply wrong =
        client->getExactly("/playnow/startgame", {{"uid", std::to_string(alice)}, {"token", "f00d"}});
    EXPECT_EQ(unknown.httpStatus, wrong.httpStatus);
    EXPECT_EQ(unknown.body, wrong.body);
    // Other refusals name the player's balance (balanceOf() relies on it); this one must not, or
    // it would tell which ids exist.
    EXPECT_FALSE(unknown.json.contains("chips"));
}

TEST_F(TokensTest, ALaterLoginReplacesTheToken) {
    // Copied now, because the login below replaces the client's remembered token.
    const std::string old = client->tokenOf(alice);
    client->get("/auth/login", {{"externalid", "alice@x.org"}, {"did", "201"}});
    EXPECT_NE(client->tokenOf(alice), old);
    EXPECT_TRUE(
        client->getExactly("/freechips/likeus", {{"uid", std::to_string(alice)}, {"token", old}}).refused());
    // The same reward is still paid with the new token, so the refusal above was due to the old
    // token and used nothing up.
    EXPECT_TRUE(client->get("/freechips/likeus", {{"uid", std::to_string(alice)}}).ok());
}

TEST_F(TokensTest, AccountIdsAreRandomAndFitIn31Bits) {
    // The set drops duplicates, so 2 + 8 ids give a size of 10 only if all differ; being ordered,
    // its two ends are the smallest and largest id.
    std::set<std::int64_t> ids{alice, bob};
    for (int i = 0; i < 8; ++i) ids.insert(client->newGuest("many" + std::to_string(i) + "@x.org"));
    EXPECT_EQ(ids.size(), 10u);
    for (std::int64_t id : ids) {
        EXPECT_GE(id, 1);
        // 2^31 - 1, the largest value of a signed 32-bit integer.
        EXPECT_LE(id, 2147483647);
    }
    // Random ids are not a run of neighbours, which sequential ones would be.
    EXPECT_GT(*ids.rbegin() - *ids.begin(), 1000);
}

TEST_F(TokensTest, GameIdsAreRandomAndFitIn31Bits) {
    std::set<std::int64_t> ids{std::stoll(aliceGame)};
    for (int i = 0; i < 9; ++i) {
        deck->push("c2,d5,h9", "s12,h8,d3");
        // Bob starts five games and alice four, which with the one from SetUp() makes ten.
        ids.insert(std::stoll(client->startGame(i % 2 ? alice : bob)));
    }
    EXPECT_EQ(ids.size(), 10u);
    for (std::int64_t id : ids) {
        EXPECT_GE(id, 1);
        EXPECT_LE(id, 2147483647);
    }
    // Sequential ids, counted across the whole service, would lie within ten of each other.
    EXPECT_GT(*ids.rbegin() - *ids.begin(), 1000);
}

TEST_F(TokensTest, AVideoPaysOncePerItsWatchAndInvitationsAtABoundedRate) {
    const std::string uid = std::to_string(alice);
    EXPECT_TRUE(client->get("/freechips/refill", {{"uid", uid}}).ok());
    // One millisecond short of 30 seconds; the clock stands still between these calls, so the
    // limit is met exactly on both sides.
    advanceClock(29999);
    Reply early = client->get("/freechips/refill", {{"uid", uid}});
    EXPECT_TRUE(early.refused());
    EXPECT_EQ(early.json.value("message", ""), "reward not ready yet");
    EXPECT_EQ(early.chips(), settings.startingChips + 500);
    advanceClock(1);
    EXPECT_TRUE(client->get("/freechips/refill", {{"uid", uid}}).ok());

    // All ten fall on the same clock reading, so the eleventh is refused until the hour has
    // passed.
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(client->get("/freechips/invitefriends", {{"uid", uid}}).ok()) << i;
    EXPECT_TRUE(client->get("/freechips/invitefriends", {{"uid", uid}}).refused());
    advanceClock(3600 * 1000);
    EXPECT_TRUE(client->get("/freechips/invitefriends", {{"uid", uid}}).ok());
    // Two refills of 500 and eleven invitations of 100 were paid; the refused requests added
    // nothing.
    EXPECT_EQ(client->balanceOf(alice), settings.startingChips + 1000 + 1100);
}

// Accounts prepared without HTTP (a remembered player seeded for a run) get their token the same way.
TEST(ServiceWithoutHttp, ALoginWaitedForAnswersWithItsToken) {
    TempDir dir;
    hcserver::ServiceSettings s;
    s.dbPath = dir.file("seeded.db");
    std::string token;
    std::int64_t uid = 0;
    {
        // The block ends this service before the server below opens the same database file.
        hcserver::GameService service(s, "http://127.0.0.1");
        hcserver::LoginRequest login;
        login.externalId = "seeded@x.org";
        login.guestSecret = std::string(64, 'a');
        const auto answer = service.login(login);
        // The defaults turn a refused login into an empty token, which the size check after the
        // block catches.
        token = answer.value("token", "");
        uid = answer.value("user_id", std::int64_t{0});
    }
    ASSERT_EQ(token.size(), 32u);
    s.logRequests = false;
    auto server = hcserver::EmbeddedServer::start(s);
    ServiceClient c(server->baseUrl());
    // This client has made no login and remembers nothing, so the token is passed by hand; that it
    // is accepted shows it outlived the first service, in the database.
    EXPECT_TRUE(c.getExactly("/freechips/likeus", {{"uid", std::to_string(uid)}, {"token", token}}).ok());
}

}  // namespace
}  // namespace hctest
