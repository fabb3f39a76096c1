// Hands of Three Card Poker over HTTP on a scripted deck: answers, balances and refusals.
#include "ServiceTestSupport.h"

namespace hctest {
namespace {

class HandsTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        uid = client->newGuest("hands@x.org");
    }

    std::string id() const { return std::to_string(uid); }

    std::int64_t uid = 0;
};

struct HandCase {
    std::string name;
    std::string player;
    std::string dealer;
    std::int64_t ante;
    std::int64_t pp;
    bool play;
    std::string dqualify;
    std::int64_t winante, winplay, winpp, winantebonus;
};

TEST_F(HandsTest, SequenceOfHandsKeepsTheBooks) {
    const std::vector<HandCase> hands{
        {"fold", "c2,d5,h9", "s12,h8,d3", 100, 0, false, "1", -100, 0, 0, 0},
        {"play and win", "c1,d9,h4", "s12,h8,d3", 200, 0, true, "1", 200, 200, 0, 0},
        {"play and lose", "c11,d9,h4", "s13,h8,d3", 100, 0, true, "1", -100, -100, 0, 0},
        {"dealer does not qualify", "c2,d5,h7", "s11,h8,d3", 300, 0, true, "0", 300, 0, 0, 0},
        {"tie", "c13,d9,h4", "s13,h9,d4", 100, 0, true, "1", 0, 0, 0, 0},
        {"pair plus on a pair, hand lost", "c9,d9,h4", "s1,h1,d3", 100, 100, true, "1", -100, -100, 100, 0},
        {"pair plus lost", "c1,d9,h4", "s12,h8,d3", 100, 100, true, "1", 100, 100, -100, 0},
        {"straight flush with both bonuses", "h12,h13,h1", "s12,h8,d3", 100, 10, true, "1", 100, 100, 400,
         500},
        {"fold forfeits a pair plus that would have paid", "c7,d7,h7", "s2,h8,d3", 100, 50, false, "0", -100,
         0, -50, 0},
        {"wheel loses but earns the ante bonus", "c1,d2,h3", "s2,c3,d4", 100, 0, true, "1", -100, -100, 0,
         100},
    };
    for (const auto& h : hands) deck->push(h.player, h.dealer);

    std::int64_t balance = settings.startingChips;
    for (const auto& h : hands) {
        SCOPED_TRACE(h.name);
        const std::string game = client->startGame(uid);
        Reply ante = client->ante(uid, game, h.ante, h.pp);
        ASSERT_TRUE(ante.ok()) << ante.body;
        EXPECT_EQ(ante.json["gameid"], game);
        EXPECT_EQ(ante.json["ante"], h.ante);
        EXPECT_EQ(ante.json["pp"], h.pp);
        EXPECT_EQ(ante.json["ucards"], h.player);
        EXPECT_EQ(ante.chips(), balance - h.ante - h.pp);

        Reply play = client->play(uid, game, h.play);
        ASSERT_TRUE(play.ok()) << play.body;
        EXPECT_EQ(play.json["gameid"], game);
        EXPECT_EQ(play.json["dcards"], h.dealer);
        EXPECT_EQ(play.json["dqualify"], h.dqualify);
        EXPECT_EQ(play.json["winante"], h.winante);
        EXPECT_EQ(play.json["winplay"], h.winplay);
        EXPECT_EQ(play.json["winpp"], h.winpp);
        EXPECT_EQ(play.json["winantebonus"], h.winantebonus);
        EXPECT_EQ(play.json["ante"], h.ante);
        // The invariant: a settled hand moves the balance by exactly the sum of the four amounts.
        EXPECT_EQ(play.chips(), balance + h.winante + h.winplay + h.winpp + h.winantebonus);
        balance = play.chips();
    }
    EXPECT_EQ(client->balanceOf(uid), balance);
}

TEST_F(HandsTest, StartGameAnswer) {
    deck->push("c2,d5,h9", "s12,h8,d3");
    Reply r = client->get("/playnow/startgame", {{"uid", id()}});
    ASSERT_TRUE(r.ok()) << r.body;
    EXPECT_TRUE(r.json["gameid"].is_string());
    EXPECT_EQ(r.json["minante"], 100);
    EXPECT_TRUE(r.json.contains("continue"));
}

TEST_F(HandsTest, UnplayedHandIsFoldedAtTheNextStart) {
    deck->push("c7,d7,h7", "s2,h8,d3");  // would have won everything
    deck->push("c2,d5,h9", "s12,h8,d3");
    const std::string first = client->startGame(uid);
    ASSERT_TRUE(client->ante(uid, first, 200, 100).ok());
    const std::int64_t afterAnte = settings.startingChips - 300;

    const std::string second = client->startGame(uid);
    EXPECT_NE(second, first);
    EXPECT_EQ(client->balanceOf(uid), afterAnte);  // the fold lost the ante and the pair plus
    EXPECT_TRUE(client->play(uid, first, true).refused());
    EXPECT_TRUE(client->ante(uid, second, 100, 0).ok());
}

TEST_F(HandsTest, OutOfOrderUnknownAndForeignGamesAreRefusedAndChangeNothing) {
    deck->push("c2,d5,h9", "s12,h8,d3");
    deck->push("c3,d6,h10", "s13,h9,d4");
    const auto other = client->newGuest("other@x.org");
    const std::string game = client->startGame(uid);
    const std::string foreign = client->startGame(other);
    const std::int64_t before = client->balanceOf(uid);

    EXPECT_TRUE(client->play(uid, game, true).refused());        // play before the ante
    EXPECT_TRUE(client->ante(uid, foreign, 100, 0).refused());   // another player's game
    EXPECT_TRUE(client->ante(uid, "987654", 100, 0).refused());  // no such game
    EXPECT_TRUE(client->ante(other, game, 100, 0).refused());
    EXPECT_EQ(client->balanceOf(uid), before);

    ASSERT_TRUE(client->ante(uid, game, 100, 0).ok());
    Reply twice = client->ante(uid, game, 100, 0);
    EXPECT_TRUE(twice.refused());
    EXPECT_EQ(twice.chips(), before - 100);
    EXPECT_TRUE(client->play(other, game, true).refused());
    ASSERT_TRUE(client->play(uid, game, false).ok());
    EXPECT_TRUE(client->play(uid, game, true).refused());  // already settled
    EXPECT_EQ(client->balanceOf(uid), before - 100);
    EXPECT_EQ(client->balanceOf(other), settings.startingChips);
}

TEST_F(HandsTest, BadAmountsAreRefusedAndChangeNothing) {
    deck->push("c2,d5,h9", "s12,h8,d3");
    const std::string game = client->startGame(uid);
    const std::vector<httplib::Params> bad{
        {{"uid", id()}, {"gameid", game}, {"ante", "-100"}, {"pp", "0"}},
        {{"uid", id()}, {"gameid", game}, {"ante", "abc"}, {"pp", "0"}},
        {{"uid", id()}, {"gameid", game}, {"ante", "100.5"}, {"pp", "0"}},
        {{"uid", id()}, {"gameid", game}, {"ante", "100"}, {"pp", "-1"}},
        {{"uid", id()}, {"gameid", game}, {"ante", "0"}, {"pp", "0"}},
        {{"uid", id()}, {"gameid", game}, {"ante", "99"}, {"pp", "0"}},  // below the smallest room's minimum
        {{"uid", id()}, {"gameid", game}, {"ante", "99999999999999999999"}, {"pp", "0"}},
        {{"uid", id()}, {"gameid", game}, {"ante", "100"}},
        {{"uid", "x"}, {"gameid", game}, {"ante", "100"}, {"pp", "0"}},
        {{"uid", id()}, {"gameid", "-" + game}, {"ante", "100"}, {"pp", "0"}},
        // 2 x ante + pair plus must be covered: 2 x 2000 + 1001 > 5000
        {{"uid", id()}, {"gameid", game}, {"ante", "2000"}, {"pp", "1001"}},
        {{"uid", id()}, {"gameid", game}, {"ante", "2501"}, {"pp", "0"}},
    };
    for (const auto& q : bad) {
        Reply r = client->get("/playnow/anteround", q);
        EXPECT_TRUE(r.refused()) << q.find("ante")->second << " / " << r.body;
    }
    EXPECT_EQ(client->balanceOf(uid), settings.startingChips);
    // The largest affordable bet is taken.
    Reply edge = client->ante(uid, game, 2000, 1000);
    ASSERT_TRUE(edge.ok()) << edge.body;
    EXPECT_EQ(edge.chips(), settings.startingChips - 3000);
    for (const char* play : {"2", "yes", "-1", ""}) {
        EXPECT_TRUE(
            client->get("/playnow/playround", {{"uid", id()}, {"gameid", game}, {"play", play}}).refused());
    }
}

TEST_F(HandsTest, StartGameNeedsTwiceTheSmallestMinimumAnte) {
    settings.startingChips = 200;
    restart(":memory:");
    const auto poor = client->newGuest("poor@x.org");
    deck->push("c2,d5,h9", "s12,h8,d3");
    deck->push("c3,d6,h10", "s13,h9,d4");
    const std::string game = client->startGame(poor);  // exactly 200 is enough
    ASSERT_TRUE(client->ante(poor, game, 100, 0).ok());
    Reply lost = client->play(poor, game, false);
    EXPECT_EQ(lost.chips(), 100);
    EXPECT_EQ(lost.json["continue"], 0);
    Reply refused = client->get("/playnow/startgame", {{"uid", std::to_string(poor)}});
    EXPECT_TRUE(refused.refused()) << refused.body;
    EXPECT_EQ(refused.chips(), 100);
    EXPECT_TRUE(client->get("/playnow/startgame", {{"uid", "424242"}}).refused());
}

TEST_F(HandsTest, BetsThatCouldPayPastTheClientsLimitAreRefused) {
    settings.startingChips = 2000000000;
    restart(":memory:");
    const auto rich = client->newGuest("rich@x.org");
    deck->push("c2,d5,h9", "s12,h8,d3");
    const std::string game = client->startGame(rich);
    // A straight flush with both side bets could pay 7 x ante + 40 x pair plus on top of the balance.
    EXPECT_TRUE(client->ante(rich, game, 10000000, 10000000).refused());
    EXPECT_TRUE(client->ante(rich, game, 100, 0).ok());
}

// Near the limit, a credit between the ante and the play round must leave room for the hand's best
// payout: the refill is refused and the winning hand is paid, never folded for want of headroom.
TEST_F(HandsTest, ACreditNeverEatsTheHeadroomOfADealtHand) {
    const std::int64_t cap = settings.maxBalance;
    settings.startingChips = cap - 1000;
    restart(":memory:");
    const auto near = client->newGuest("near@x.org");
    deck->push("h12,h13,h1", "s12,h8,d3");  // a straight flush: +100 ante, +100 play, +500 bonus
    const std::string game = client->startGame(near);
    ASSERT_TRUE(client->ante(near, game, 100, 0).ok());
    Reply refill = client->get("/freechips/refill", {{"uid", std::to_string(near)}});
    EXPECT_TRUE(refill.refused());
    EXPECT_EQ(refill.json.value("message", ""), "balance limit reached");
    EXPECT_EQ(refill.chips(), cap - 1100);
    // A credit that leaves the hand its room is still taken.
    EXPECT_TRUE(client->get("/freechips/invitefriends", {{"uid", std::to_string(near)}}).ok());
    Reply play = client->play(near, game, true);
    ASSERT_TRUE(play.ok()) << play.body;
    EXPECT_EQ(play.chips(), cap - 1000 + 100 + 700);
}

// Between the ante and the play round the play bet is spoken for: no purchase may spend it.
TEST_F(HandsTest, ThePlayBetOfADealtHandCannotBeSpent) {
    settings.startingChips = 4500;
    restart(":memory:");
    const auto p = client->newGuest("bet@x.org");
    deck->push("c11,d9,h4", "s13,h8,d3");  // a losing hand
    const std::string game = client->startGame(p);
    ASSERT_TRUE(client->ante(p, game, 2000, 0).ok());  // 2500 left, 2000 of it the play bet
    const auto buy = [&](const std::string& item) {
        return client->get("/playnow/accessorypurchase", {{"uid", std::to_string(p)}, {"item", item}});
    };
    Reply tea = buy("tea");  // 600 would leave 1900
    EXPECT_TRUE(tea.refused());
    EXPECT_EQ(tea.chips(), 2500);
    EXPECT_TRUE(buy("cigar").ok());   // 200 leaves 2300
    EXPECT_TRUE(buy("beer").ok());    // 100 leaves 2200
    EXPECT_TRUE(buy("coffee").ok());  // 200 leaves exactly the play bet
    EXPECT_TRUE(buy("beer").refused());
    Reply play = client->play(p, game, true);
    ASSERT_TRUE(play.ok()) << play.body;
    EXPECT_EQ(play.chips(), 0);
}

// Should the play bet be missing all the same (here the balance is cut behind the service's back),
// the play round is refused before the hand is settled, also when the hand would win.
TEST_F(HandsTest, APlayBetThatIsNotCoveredIsRefusedBeforeSettling) {
    TempDir dir;
    const std::string db = dir.file("bet.db");
    restart(db);
    const auto p = client->newGuest("cut@x.org");
    deck->push("c1,d9,h4", "s12,h8,d3");  // a winning hand
    const std::string game = client->startGame(p);
    ASSERT_TRUE(client->ante(p, game, 1000, 0).ok());
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
    sqlite3_busy_timeout(raw, 5000);
    ASSERT_EQ(
        sqlite3_exec(raw, ("UPDATE accounts SET chips = 50 WHERE user_id = " + std::to_string(p)).c_str(),
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(raw);
    Reply play = client->play(p, game, true);
    EXPECT_TRUE(play.refused());
    EXPECT_EQ(play.json.value("message", ""), "not enough chips for the play bet");
    EXPECT_EQ(play.chips(), 50);
    EXPECT_TRUE(client->play(p, game, false).ok());  // a fold needs no play bet
}

}  // namespace
}  // namespace hctest
