// The service killed (SIGKILL) in the middle of play, purchases and reward claims, again and again,
// and started again on the same file: every answer a client got stands in the database afterwards,
// no order is credited twice (also when its credit is asked for again after the restart), no game is
// settled twice, and every balance still equals its ledger.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <set>
#include <thread>

#include "ServiceTestSupport.h"

extern char** environ;

namespace hctest {
namespace {

// harrow-club-server as a process of its own on a free port.
class ServerProcess {
public:
    explicit ServerProcess(const std::string& db) {
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> args{HC_SERVER_BINARY, "--port",           "0",      "--db", db,
                                      "--quiet",        "--starting-chips", "1000000"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&_pid, HC_SERVER_BINARY, &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        // "harrow-club-server listening on URL"
        std::string line;
        char c;
        while (line.find('\n') == std::string::npos && ::read(out[0], &c, 1) == 1) line += c;
        ::close(out[0]);
        const size_t at = line.find("http://");
        if (at != std::string::npos) url = line.substr(at, line.find('\n') - at);
    }
    ~ServerProcess() { kill(); }

    void kill() {
        if (_pid <= 0) return;
        ::kill(_pid, SIGKILL);
        int status = 0;
        ::waitpid(_pid, &status, 0);
        _pid = -1;
    }

    std::string url;

private:
    pid_t _pid = -1;
};

const std::string kPack = "zuv.ezadozavud.idevizadudorivovaduvivov.chipspack1";

TEST(KilledService, EveryAnswerGivenStandsAfterAKill) {
    constexpr int kPlayers = 4;
    constexpr int kRounds = 4;
    constexpr int kPlaysBeforeKill = 60;
    TempDir dir;
    const std::string db = dir.file("killed.db");
    std::set<std::string> answeredGames;
    // Orders whose credit was answered "ok", and per player and reward the claims answered "ok".
    std::set<std::string> answeredOrders;
    std::map<std::pair<std::int64_t, std::string>, int> answeredClaims;
    // Each player's order of the round before, asked again: the service must know it is paid.
    std::map<int, std::string> lastOrder;
    std::atomic<int> repeatsAnswered{0};
    std::mutex answeredMutex;

    for (int round = 0; round < kRounds; ++round) {
        ServerProcess server(db);
        ASSERT_FALSE(server.url.empty()) << "the service did not start";
        std::atomic<int> plays{0};
        std::atomic<bool> killed{false};
        std::vector<std::thread> players;
        for (int p = 0; p < kPlayers; ++p) {
            players.emplace_back([&, p] {
                ServiceClient c(server.url, false);
                Reply login = c.get("/auth/login",
                                    {{"externalid", "p" + std::to_string(p) + "@x.org"}, {"did", "201"}});
                if (!login.ok()) return;
                const auto uid = login.json["user_id"].get<std::int64_t>();
                const std::string id = std::to_string(uid);
                // Until the service is gone; a request cut off by the kill simply has no answer.
                for (int h = 0; h < 100000 && !killed; ++h) {
                    Reply start =
                        c.getExactly("/playnow/startgame", {{"uid", id}, {"token", c.tokenOf(uid)}});
                    if (!start.ok()) break;
                    const std::string game = start.json["gameid"];
                    if (!c.getExactly("/playnow/anteround", {{"uid", id},
                                                             {"token", c.tokenOf(uid)},
                                                             {"gameid", game},
                                                             {"ante", "100"},
                                                             {"pp", "10"}})
                             .ok()) {
                        break;
                    }
                    Reply play = c.getExactly(
                        "/playnow/playround",
                        {{"uid", id}, {"token", c.tokenOf(uid)}, {"gameid", game}, {"play", "1"}});
                    if (!play.ok()) break;
                    {
                        std::lock_guard lock(answeredMutex);
                        answeredGames.insert(game);
                    }
                    ++plays;
                    // Every few hands a pack, and a claim of a reward that pays once per player
                    // or one that is limited in rate; the first pack of a round repeats the
                    // player's last order of the round before.
                    if (h % 3 != 0) continue;
                    std::string order;
                    bool repeat = false;
                    {
                        std::lock_guard lock(answeredMutex);
                        repeat = h == 0 && lastOrder.count(p);
                        order = repeat ? lastOrder[p]
                                       : "GPA.kill-" + std::to_string(p) + "-" + std::to_string(round) + "-" +
                                             std::to_string(h);
                    }
                    Reply bought = c.getExactly("/auth/buychips", {{"uid", id},
                                                                   {"token", c.tokenOf(uid)},
                                                                   {"productid", kPack},
                                                                   {"chips", "1000"},
                                                                   {"transid", order}});
                    if (!bought.ok()) break;
                    if (repeat) ++repeatsAnswered;
                    {
                        std::lock_guard lock(answeredMutex);
                        answeredOrders.insert(order);
                        lastOrder[p] = order;
                    }
                    const std::string reward = h % 2 == 0 ? "likeus" : "refill";
                    Reply claimed =
                        c.getExactly("/freechips/" + reward, {{"uid", id}, {"token", c.tokenOf(uid)}});
                    if (claimed.ok()) {
                        std::lock_guard lock(answeredMutex);
                        ++answeredClaims[{uid, reward}];
                    }
                }
            });
        }
        while (plays < kPlaysBeforeKill) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        killed = true;
        server.kill();
        for (auto& t : players) t.join();
    }

    // A clean start on the same file settles nothing by itself and finds the books whole.
    { ServerProcess last(db); }
    DatabaseView view(db);
    EXPECT_EQ(view.brokenLedgers(), 0);
    EXPECT_EQ(view.integer("SELECT COUNT(*) FROM accounts"), kPlayers);
    ASSERT_GE(answeredGames.size(), static_cast<size_t>(kPlaysBeforeKill));
    for (const std::string& game : answeredGames) {
        EXPECT_EQ(
            view.integer("SELECT COUNT(*) FROM games WHERE state = 'settled' AND outcome = 'played' AND "
                         "game_id = " +
                         game),
            1)
            << "game " << game;
    }
    EXPECT_EQ(
        view.integer("SELECT COUNT(*) FROM (SELECT game_id FROM ledger WHERE reason IN ('play', 'fold') "
                     "GROUP BY game_id HAVING COUNT(*) > 1)"),
        0)
        << "a game settled twice";

    ASSERT_FALSE(answeredOrders.empty());
    EXPECT_GT(repeatsAnswered, 0) << "no order was asked for again after a restart";
    for (const std::string& order : answeredOrders) {
        EXPECT_EQ(view.integer("SELECT COUNT(*) FROM store_orders WHERE transid = '" + order + "'"), 1)
            << order;
        EXPECT_EQ(
            view.integer("SELECT COUNT(*) FROM ledger WHERE reason = 'chips pack' AND ref = '" + order + "'"),
            1)
            << order;
    }
    EXPECT_EQ(
        view.integer("SELECT COUNT(*) FROM (SELECT ref FROM ledger WHERE reason = 'chips pack' GROUP BY ref "
                     "HAVING COUNT(*) > 1)"),
        0)
        << "an order credited twice";
    EXPECT_EQ(view.integer("SELECT COUNT(*) FROM ledger WHERE reason = 'chips pack'"),
              view.integer("SELECT COUNT(*) FROM store_orders"));

    ASSERT_FALSE(answeredClaims.empty());
    for (const auto& [claim, answered] : answeredClaims) {
        const auto& [uid, reward] = claim;
        const std::int64_t rows = view.integer(
            "SELECT COUNT(*) FROM ledger WHERE reason = 'free chips' AND user_id = " + std::to_string(uid) +
            " AND ref = '" + reward + "'");
        EXPECT_GE(rows, answered) << uid << " " << reward;
        if (reward == "likeus") {
            EXPECT_EQ(rows, 1) << uid << ": a reward paid once per player";
        }
    }
}

}  // namespace
}  // namespace hctest
