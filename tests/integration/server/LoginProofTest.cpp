// A login proves who signs in: a guest with the secret its device registered, a social player with
// the social network's access token. A login that only names another player's external id gets
// nothing of that player's, and the player stays signed in.
#include <regex>

#include "ServiceTestSupport.h"
#include "server/GameService.h"

namespace hctest {
namespace {

const std::string kGuestId = "owner.guest@x.org";
const std::string kSocialId = "100004299990001";

// Every test starts from two signed-in owners, one guest and one social, whose balances both
// differ from that of a newly opened account. The tests rely on that difference to tell an owner's
// account from a fresh one.
class LoginProofTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // newGuest registers the id with a secret the client keeps. secretOf returns it later, and
        // get adds it to logins that leave it out, while getExactly sends just the parameters
        // written.
        guest = client->newGuest(kGuestId, "Owner");
        Reply social =
            client->get("/auth/login", {{"externalid", kSocialId}, {"firstname", "Sola"}, {"did", "100"}});
        ASSERT_TRUE(social.ok()) << social.body;
        // The local Reply hides the member of the same name, so this-> is needed here and in the
        // refill claim below.
        this->social = social.json["user_id"].get<std::int64_t>();
        // Each owner spends a little, so that its balance is its own.
        ASSERT_TRUE(client->get("/freechips/likeus", {{"uid", std::to_string(guest)}}).ok());
        // Either reward pays 500, so both owners stand at startingChips + 500 from here on.
        ASSERT_TRUE(client->get("/freechips/refill", {{"uid", std::to_string(this->social)}}).ok());
    }

    // Whether the owner is still signed in with the token of its own login, with its balance.
    void expectOwnerUntouched(std::int64_t uid, std::int64_t chips) {
        // Asking for an item that does not exist reads the account without changing it: the
        // refusal still carries the balance, so this check can run after every case and leave the
        // expected chips as they were.
        Reply r = client->getExactly(
            "/playnow/accessorypurchase",
            {{"uid", std::to_string(uid)}, {"token", client->tokenOf(uid)}, {"item", "no-such-item"}});
        EXPECT_TRUE(r.refused()) << r.body;
        // The message matters as much as the refusal. A token that no longer counts is refused
        // too, but with "not signed in"; getting as far as "unknown item" shows the owner's token
        // was accepted.
        EXPECT_EQ(r.json.value("message", ""), "unknown item") << r.body;
        // The default of -1 can't equal an expected balance, so a reply without chips fails here.
        EXPECT_EQ(r.json.value("chips", std::int64_t{-1}), chips);
    }

    // Well formed, since a registration with it succeeds below. A login refused with it is
    // therefore refused for not matching, not for its shape.
    std::string otherSecret() { return std::string(64, 'e'); }

    std::int64_t guest = 0, social = 0;
};

TEST_F(LoginProofTest, ALoginWithOnlyAnotherPlayersIdGetsNoTokenOfTheirsAndLeavesThemSignedIn) {
    // The expiry second itself is already too late: a token issued to expire at 1000 is refused
    // when the clock reads 1000. The test of the owners' own proofs covers the other side, one
    // second ahead.
    const std::string expired = testSocialNetwork().issue(kSocialId, clockSeconds());
    // Genuine and unexpired, but issued for a different profile, so only comparing its id with the
    // externalid can refuse it.
    const std::string othersToken = testSocialNetwork().issue("100004299990002", kFarFutureSeconds);
    // The right id and a far expiry under a key the service was not given, which leaves the
    // signature as the only thing wrong.
    const std::string foreignKey = rt::SocialTokenSigner::makeRandom().issue(kSocialId, kFarFutureSeconds);
    std::string tampered = testSocialNetwork().issue(kSocialId, kFarFutureSeconds);
    // Swapping between two letters guarantees a change. Writing a fixed 'A' would leave the token
    // valid whenever that character was an 'A' already.
    tampered[5] = tampered[5] == 'A' ? 'B' : 'A';
    struct Case {
        std::string name, path;
        httplib::Params params;
    };
    // Each entry names an owner's id with a proof that is missing or wrong in one way. The did
    // picks the road, 100 for social and 201 for guest, and some entries cross the two on purpose.
    const std::vector<Case> cases{
        // Social logins of the social owner's id.
        {"social, no token", "/auth/login", {{"externalid", kSocialId}, {"did", "100"}}},
        {"social, empty token",
         "/auth/login",
         {{"externalid", kSocialId}, {"did", "100"}, {"accesstoken", ""}}},
        {"social, another profile's token",
         "/auth/login",
         {{"externalid", kSocialId}, {"did", "100"}, {"accesstoken", othersToken}}},
        {"social, expired token",
         "/auth/login",
         {{"externalid", kSocialId}, {"did", "100"}, {"accesstoken", expired}}},
        {"social, token of another key",
         "/auth/login",
         {{"externalid", kSocialId}, {"did", "100"}, {"accesstoken", foreignKey}}},
        {"social, tampered token",
         "/auth/login",
         {{"externalid", kSocialId}, {"did", "100"}, {"accesstoken", tampered}}},
        {"social, the other login path",
         "/auth/guestlogin",
         {{"externalid", kSocialId}, {"did", "100"}, {"accesstoken", othersToken}}},
        {"social, the guest's id",
         "/auth/login",
         {{"externalid", kGuestId}, {"did", "100"}, {"accesstoken", othersToken}}},
        // Guest logins of the guest owner's id.
        {"guest, no secret", "/auth/login", {{"externalid", kGuestId}, {"did", "201"}}},
        {"guest, another secret",
         "/auth/login",
         {{"externalid", kGuestId}, {"did", "201"}, {"guestsecret", otherSecret()}}},
        {"guest, short secret",
         "/auth/login",
         {{"externalid", kGuestId},
          {"did", "201"},
          {"guestsecret", client->secretOf(kGuestId).substr(0, 63)}}},
        {"guest, the other login path",
         "/auth/guestlogin",
         {{"externalid", kGuestId}, {"did", "201"}, {"guestsecret", otherSecret()}}},
        {"guest, registration without secret",
         "/auth/newguest",
         {{"externalid", kGuestId}, {"did", "201"}, {"name", "X"}}},
        {"guest, registration with another secret",
         "/auth/newguest",
         {{"externalid", kGuestId}, {"did", "201"}, {"name", "Thief"}, {"guestsecret", otherSecret()}}},
        // The guest road to the social player's account, which has no guest secret to match.
        {"guest road, social id",
         "/auth/login",
         {{"externalid", kSocialId}, {"did", "201"}, {"guestsecret", otherSecret()}}},
        {"guest road, social id, registration",
         "/auth/newguest",
         {{"externalid", kSocialId}, {"did", "201"}, {"name", "Thief"}, {"guestsecret", otherSecret()}}},
    };
    const std::int64_t guestChips = settings.startingChips + 500;
    const std::int64_t socialChips = settings.startingChips + 500;
    // All cases run against the same service and the same two owners, so the owners are checked
    // after each one and a failure is pinned to the case that caused it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reply r = client->getExactly(c.path, c.params);
        // A refusal also travels as HTTP 200; the verdict is in the JSON body. Any other status
        // means the request was not answered as a login at all.
        ASSERT_EQ(r.httpStatus, 200) << r.body;
        if (r.ok()) {
            // Only a registration may answer: with an account of its own, never the owner's.
            EXPECT_EQ(c.path, "/auth/newguest");
            EXPECT_NE(r.json["user_id"], guest);
            EXPECT_NE(r.json["user_id"], social);
            EXPECT_NE(r.json["extid"], kGuestId);
            EXPECT_NE(r.json["extid"], kSocialId);
            // The plain starting balance, 500 below either owner's, so nothing of theirs was
            // carried over.
            EXPECT_EQ(r.chips(), settings.startingChips);
        } else {
            EXPECT_TRUE(r.refused()) << r.body;
            // A refusal must not give away the account's number either, even though the id it
            // named exists.
            EXPECT_FALSE(r.json.contains("token"));
            EXPECT_FALSE(r.json.contains("user_id"));
        }
        expectOwnerUntouched(guest, guestChips);
        expectOwnerUntouched(social, socialChips);
    }
}

TEST_F(LoginProofTest, TheOwnersOwnProofsStillSignThemIn) {
    Reply back = client->get("/auth/login", {{"externalid", kGuestId}, {"did", "201"}});
    ASSERT_TRUE(back.ok()) << back.body;
    EXPECT_EQ(back.json["user_id"], guest);
    EXPECT_EQ(back.json["first_name"], "Owner");
    // Registering an id that exists, with its own secret, signs in to the same account and takes
    // over the new name instead of opening a second one.
    Reply renamed =
        client->get("/auth/newguest", {{"externalid", kGuestId}, {"did", "201"}, {"name", "Owen"}});
    EXPECT_EQ(renamed.json["user_id"], guest);
    EXPECT_EQ(renamed.json["first_name"], "Owen");
    Reply socialBack = client->get("/auth/login", {{"externalid", kSocialId}, {"did", "100"}});
    ASSERT_TRUE(socialBack.ok()) << socialBack.body;
    EXPECT_EQ(socialBack.json["user_id"], social);
    // A token that expires a second from now still counts.
    Reply justInTime = client->getExactly(
        "/auth/login", {{"externalid", kSocialId},
                        {"did", "100"},
                        {"accesstoken", testSocialNetwork().issue(kSocialId, clockSeconds() + 1)}});
    EXPECT_TRUE(justInTime.ok()) << justInTime.body;
}

TEST_F(LoginProofTest, AGuestWhoLostItsSecretRegistersANewAccountAndNeverGetsTheOldOne) {
    const httplib::Params lost{{"externalid", kGuestId},
                               {"did", "201"},
                               {"name", "Again"},
                               {"gender", "Female"},
                               {"guestsecret", otherSecret()}};
    Reply fresh = client->getExactly("/auth/newguest", lost);
    ASSERT_TRUE(fresh.ok()) << fresh.body;
    const std::string freshId = fresh.json["extid"];
    // The service picks the id itself, because the requested one is taken. regex_match has to
    // cover the whole string, so nothing may precede or follow the 32 hex digits.
    EXPECT_TRUE(std::regex_match(freshId, std::regex("guest-[0-9a-f]{32}"))) << freshId;
    EXPECT_EQ(fresh.json["first_name"], "Again");
    EXPECT_EQ(fresh.chips(), settings.startingChips);
    // The device keeps the id it was answered with and logs in under it with its secret.
    Reply again = client->getExactly(
        "/auth/login", {{"externalid", freshId}, {"did", "201"}, {"guestsecret", otherSecret()}});
    EXPECT_EQ(again.json["user_id"], fresh.json["user_id"]);
    // Registering once more under the old id makes yet another account, not the same one twice.
    Reply twice = client->getExactly("/auth/newguest", lost);
    // The request still names the old id, whose secret does not match, so it is answered with a
    // new account again. The service does not look an account up by its secret; only the id
    // answered the first time leads back to that account.
    EXPECT_NE(twice.json["user_id"], fresh.json["user_id"]);
    EXPECT_NE(twice.json["extid"], freshId);
    expectOwnerUntouched(guest, settings.startingChips + 500);
}

TEST_F(LoginProofTest, TheServiceKeepsOnlyTheHashOfAGuestSecretAndLogsNoProof) {
    TempDir dir;
    // The accounts made in SetUp are not in this new file, so both players are created again
    // below, and the file can be read once the service has stopped.
    restart(dir.file("proofs.db"));
    const std::string token = testSocialNetwork().issue(kSocialId, kFarFutureSeconds);
    ASSERT_TRUE(client->newGuest(kGuestId) > 0);
    ASSERT_TRUE(
        client->get("/auth/login", {{"externalid", kSocialId}, {"did", "100"}, {"accesstoken", token}}).ok());
    // The answer is ignored: this login is sent only so that a wrong secret also passes through
    // the service before the log is searched.
    client->get("/auth/login", {{"externalid", kGuestId}, {"did", "201"}, {"guestsecret", otherSecret()}});
    server->stop();

    const std::string secret = client->secretOf(kGuestId);
    DatabaseView view(dir.file("proofs.db"));
    EXPECT_EQ(view.integer("SELECT COUNT(*) FROM accounts WHERE guest_secret_hash = '" +
                           hcserver::GameService::hashToken(secret) + "'"),
              1);
    EXPECT_EQ(view.integer("SELECT COUNT(*) FROM accounts WHERE guest_secret_hash = '" + secret + "'"), 0);
    // With NULL in place of a hash, a social account has nothing a guest secret could match.
    EXPECT_EQ(view.integer("SELECT COUNT(*) FROM accounts WHERE extid = '" + kSocialId +
                           "' AND guest_secret_hash IS NULL"),
              1);
    for (const std::string& line : log.lines()) {
        // The first 20 characters of the token are searched for as well, which catches a line that
        // logs it cut short.
        for (const std::string& proof : {secret, otherSecret(), token, token.substr(0, 20)}) {
            EXPECT_EQ(line.find(proof), std::string::npos) << line;
        }
    }
    // Without any lines the search above would pass having looked at nothing.
    EXPECT_FALSE(log.lines().empty());
}

// Without the social network's key, no social login is taken; guests sign in all the same.
TEST(ServiceWithoutSocialKey, RefusesEverySocialLogin) {
    hcserver::ServiceSettings s;
    s.logRequests = false;
    auto server = hcserver::EmbeddedServer::start(s);
    ServiceClient c(server->baseUrl());
    // The same call signs the player in during SetUp of the fixture above, where the service has
    // the network's key.
    EXPECT_TRUE(c.get("/auth/login", {{"externalid", kSocialId}, {"did", "100"}}).refused());
    EXPECT_GT(c.newGuest(kGuestId), 0);
    // A key that can't be read stops the start with an exception, rather than leaving a service
    // that runs and refuses social logins.
    s.socialNetworkPublicKey = "not a key";
    EXPECT_THROW(hcserver::EmbeddedServer::start(s), std::invalid_argument);
}

}  // namespace
}  // namespace hctest
