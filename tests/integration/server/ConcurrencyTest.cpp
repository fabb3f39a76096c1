// Eight clients at once: every hand is booked, no order is credited twice.
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

#include "ServiceTestSupport.h"

namespace hctest {
namespace {

// Drives one in-process server over HTTP from kClients threads at a time and checks that
// concurrent bookings neither get lost nor counted twice. The tests collect what the clients were
// told, join the threads, and then compare it with balances asked for again or with rows in the
// database file. Where a test reads that file directly, it stops the server first. Threads mostly
// report through vectors sized beforehand, each writing its own element, so only the growing list
// of answered hands needs a mutex.
constexpr int kClients = 8;
constexpr int kHands = 25;

class ConcurrencyTest : public ::testing::Test {
protected:
    void SetUp() override {
        hcserver::ServiceSettings s;
        // The database is a real file, so a test can open it on its own after the server has
        // stopped, or start a second server on it.
        s.dbPath = dir.file("busy.db");
        s.seed = 2024;
        s.logRequests = false;
        server = hcserver::EmbeddedServer::start(s);
    }

    // Declared before the server on purpose: members are destroyed in reverse order, so the server
    // goes first, while the directory object holding its database still exists.
    TempDir dir;
    std::unique_ptr<hcserver::EmbeddedServer> server;
};

TEST_F(ConcurrencyTest, EightPlayersPlayAtOnceAndEveryBalanceAddsUp) {
    // A player's first failure is kept here as text and checked on the main thread after the join;
    // an empty string means every hand went through.
    std::vector<std::string> failures(kClients);
    std::vector<std::int64_t> finals(kClients, -1);
    std::vector<std::int64_t> uids(kClients, 0);
    std::vector<std::string> tokens(kClients);
    std::vector<std::thread> players;
    for (int p = 0; p < kClients; ++p) {
        // The player number is captured by value because the loop goes on changing it; everything
        // else is shared by reference and outlives the threads, which are joined in this test.
        players.emplace_back([&, p] {
            ServiceClient c(server->baseUrl());
            const auto uid = c.newGuest("player" + std::to_string(p) + "@x.org");
            uids[p] = uid;
            tokens[p] = c.tokenOf(uid);
            std::int64_t balance = 5000;
            for (int h = 0; h < kHands && failures[p].empty(); ++h) {
                const std::string game = c.startGame(uid);
                // The pair plus bet cycles through 0, 50 and 100 while every fourth hand, starting
                // with hand 0, is folded. The two cycles have lengths 3 and 4, so twelve hands
                // cover every mix of side bet and decision.
                Reply ante = c.ante(uid, game, 100, (h % 3) * 50);
                Reply play = c.play(uid, game, h % 4 != 0);
                if (!ante.ok() || !play.ok()) {
                    failures[p] = "refused: " + ante.body + " " + play.body;
                    break;
                }
                // The four amounts are net results, so they are added to the balance from before
                // the ante, not to the one after it. A fold with a pair plus of 50 gives -100 and
                // -50, taking 5000 to 4850.
                const std::int64_t wins =
                    play.json["winante"].get<std::int64_t>() + play.json["winplay"].get<std::int64_t>() +
                    play.json["winpp"].get<std::int64_t>() + play.json["winantebonus"].get<std::int64_t>();
                if (play.chips() != balance + wins) failures[p] = "hand " + std::to_string(h) + " misbooked";
                balance = play.chips();
            }
            finals[p] = balance;
        });
    }
    for (auto& t : players) t.join();
    for (int p = 0; p < kClients; ++p) EXPECT_EQ(failures[p], "") << "player " << p;

    ServiceClient c(server->baseUrl());
    // This client did not create the guests, so it is handed their tokens before it asks for their
    // balances.
    for (int p = 0; p < kClients; ++p) c.remember(uids[p], tokens[p]);
    for (int p = 0; p < kClients; ++p) EXPECT_EQ(c.balanceOf(uids[p]), finals[p]);
    server->stop();
    DatabaseView view(dir.file("busy.db"));
    EXPECT_EQ(view.brokenLedgers(), 0);
    // Eight players with 25 hands each must leave exactly 200 settled games; a hand lost or left
    // open makes the count differ.
    EXPECT_EQ(view.integer(
                  "SELECT COUNT(*) FROM games WHERE state = 'settled' AND outcome IN ('played', 'folded')"),
              kClients * kHands);
}

TEST_F(ConcurrencyTest, OneOrderSentByEightClientsAtOnceIsCreditedOnce) {
    ServiceClient setup(server->baseUrl());
    const auto uid = setup.newGuest("buyer@x.org");
    // Starts at -1, so a sender whose request was refused fails the check below instead of passing
    // unnoticed.
    std::vector<std::int64_t> seen(kClients, -1);
    std::vector<std::thread> senders;
    for (int i = 0; i < kClients; ++i) {
        senders.emplace_back([&, i] {
            ServiceClient c(server->baseUrl());
            c.remember(uid, setup.tokenOf(uid));
            // All senders use the same transaction id, which makes these requests repeats of one
            // order.
            Reply r =
                c.get("/auth/buychips", {{"uid", std::to_string(uid)},
                                         {"productid", "zuv.ezadozavud.idevizadudorivovaduvivov.chipspack3"},
                                         {"chips", "7500"},
                                         {"transid", "GPA.5555-0001"}});
            if (r.ok()) seen[i] = r.chips();
        });
    }
    for (auto& t : senders) t.join();
    // Repeats must be answered as successes too, with the balance after a single credit: 5000 +
    // 7500 = 12500. A second credit would show up as 20000.
    for (int i = 0; i < kClients; ++i) EXPECT_EQ(seen[i], 5000 + 7500) << "client " << i;
    EXPECT_EQ(setup.balanceOf(uid), 5000 + 7500);
}

// Requests that queue together are written together, each in its own savepoint: refusals among
// them (a purchase past the balance, a wrong token) undo only themselves.
TEST_F(ConcurrencyTest, RefusalsAmongConcurrentRequestsUndoOnlyThemselves) {
    ServiceClient setup(server->baseUrl());
    std::vector<std::int64_t> uids;
    for (int i = 0; i < kClients; ++i) uids.push_back(setup.newGuest("batch" + std::to_string(i) + "@x.org"));
    std::vector<std::thread> buyers;
    std::vector<int> bought(kClients, 0);
    for (int i = 0; i < kClients; ++i) {
        buyers.emplace_back([&, i] {
            ServiceClient c(server->baseUrl());
            c.remember(uids[i], setup.tokenOf(uids[i]));
            // 5000 chips buy two 2000-chip items; every third request carries a wrong token.
            for (int k = 0; k < 6; ++k) {
                httplib::Params q{{"uid", std::to_string(uids[i])}, {"item", "champagne"}};
                // Rounds 2 and 5 carry the wrong token. Rounds 0 and 1 take the balance from 5000
                // to 3000 to 1000, and rounds 3 and 4 are refused because 1000 does not cover
                // 2000.
                if (k % 3 == 2) q.emplace("token", "0123456789abcdef0123456789abcdef");
                if (c.get("/playnow/accessorypurchase", q).ok()) ++bought[i];
            }
        });
    }
    for (auto& t : buyers) t.join();
    for (int i = 0; i < kClients; ++i) {
        EXPECT_EQ(bought[i], 2) << "player " << i;
        EXPECT_EQ(setup.balanceOf(uids[i]), 1000) << "player " << i;
    }
    server->stop();
    DatabaseView view(dir.file("busy.db"));
    EXPECT_EQ(view.brokenLedgers(), 0);
    // Only the successful purchases may leave a ledger row: two for each of eight players, 16 in
    // all.
    EXPECT_EQ(view.integer("SELECT COUNT(*) FROM ledger WHERE reason = 'accessory'"), 2 * kClients);
}

// Stopped while players are in the middle of hands and pictures are being drawn: every hand whose
// play round was answered stands, the books add up, and the same file serves again.
TEST_F(ConcurrencyTest, StoppedUnderLoadItKeepsEveryAnsweredHand) {
    std::mutex mutex;
    std::vector<std::string> answered;
    std::atomic<int> hands{0};
    std::atomic<int> playing{kClients};
    // Signed in before the load, each on a connection of its own.
    std::vector<std::unique_ptr<ServiceClient>> clients;
    std::vector<std::int64_t> uids;
    for (int p = 0; p < kClients; ++p) {
        clients.push_back(std::make_unique<ServiceClient>(server->baseUrl(), false));
        uids.push_back(clients.back()->newGuest("stopped" + std::to_string(p) + "@x.org"));
    }
    std::vector<std::thread> players;
    for (int p = 0; p < kClients; ++p) {
        players.emplace_back([&, p] {
            ServiceClient& c = *clients[static_cast<size_t>(p)];
            const auto uid = uids[static_cast<size_t>(p)];
            // There is no hand limit: a player goes on until a request fails, which is how
            // stopping the server ends the loop. A uid of 0 skips the loop altogether.
            for (int h = 0; uid != 0; ++h) {
                // Odd-numbered players also ask for a picture before each hand; player and hand
                // number make each path different from the others in this run.
                if (p % 2 == 1 &&
                    c.getExactly("/p" + std::to_string(p) + "x" + std::to_string(h) + "/picture",
                                 {{"width", "300"}, {"height", "300"}})
                            .httpStatus != 200) {
                    break;
                }
                Reply start = c.get("/playnow/startgame", {{"uid", std::to_string(uid)}});
                if (!start.ok()) break;
                const std::string game = start.json["gameid"];
                if (!c.ante(uid, game, 100, 0).ok() || !c.play(uid, game, true).ok()) break;
                // Reached only after the play round was answered, so a hand cut off by the stop is
                // not listed. The file may therefore hold more settled hands than this list.
                std::lock_guard lock(mutex);
                answered.push_back(game);
                ++hands;
            }
            --playing;
        });
    }
    while (hands < 4 * kClients && playing > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(playing, kClients) << "a player stopped before the service did";
    // The stop has to come before the joins, since the players leave their loops only when a
    // request fails.
    server->stop();
    for (auto& t : players) t.join();

    DatabaseView view(dir.file("busy.db"));
    EXPECT_EQ(view.brokenLedgers(), 0);
    for (const std::string& game : answered) {
        EXPECT_EQ(view.integer("SELECT COUNT(*) FROM games WHERE state = 'settled' AND game_id = " + game), 1)
            << game;
    }
    hcserver::ServiceSettings s;
    s.dbPath = dir.file("busy.db");
    s.logRequests = false;
    auto again = hcserver::EmbeddedServer::start(s);
    EXPECT_EQ(ServiceClient(again->baseUrl()).get("/").httpStatus, 200);
}

// Players who never pause keep the writer busy: its log still stays within its bound (here 64 pages
// and a batch's), as the writer starts it over between batches.
TEST(LogBound, TheLogStaysWithinItsBoundWhilePlayersKeepPlaying) {
    TempDir dir;
    hcserver::ServiceSettings s;
    s.dbPath = dir.file("bounded.db");
    s.seed = 7;
    s.logRequests = false;
    // A hand costs at most 210 chips here (ante 100, play bet 100, pair plus 10), so even a player
    // who always loses can afford over 4700 hands and does not drop out for lack of chips.
    s.startingChips = 1000000;
    s.logLimits = {8, 64};
    auto server = hcserver::EmbeddedServer::start(s);
    std::atomic<bool> playing{true};
    std::atomic<int> hands{0};
    std::vector<std::thread> players;
    for (int p = 0; p < kClients; ++p) {
        players.emplace_back([&, p] {
            ServiceClient c(server->baseUrl());
            const auto uid = c.newGuest("bounded" + std::to_string(p) + "@x.org");
            while (playing && uid != 0) {
                const std::string game = c.startGame(uid);
                if (!c.ante(uid, game, 100, 10).ok() || !c.play(uid, game, true).ok()) break;
                ++hands;
            }
        });
    }
    // Holds the largest size sampled while the players run. With eight clients the limit below is
    // (64 + 64) pages of 4096 bytes, each with a 24-byte frame header, plus the 32-byte file
    // header: 527392 bytes.
    std::uintmax_t largest = 0;
    while (hands < 600) {
        std::error_code ec;
        // The error_code overload keeps a log file that does not exist yet from throwing; such a
        // sample is skipped.
        const auto size = std::filesystem::file_size(dir.file("bounded.db-wal"), ec);
        if (!ec) largest = std::max(largest, size);
        std::this_thread::yield();
    }
    // Players look at the flag only between hands, so each finishes the hand it is in before its
    // thread ends.
    playing = false;
    for (auto& t : players) t.join();
    // 64 pages, a batch of at most one request per player (a few pages each), frame headers.
    EXPECT_LE(largest, (64u + 8u * kClients) * (4096u + 24u) + 32u);
    server->stop();
    EXPECT_EQ(DatabaseView(dir.file("bounded.db")).brokenLedgers(), 0);
}

}  // namespace
}  // namespace hctest
