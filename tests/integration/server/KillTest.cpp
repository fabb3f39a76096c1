// The service killed (SIGKILL) in the middle of play, again and again: every answer a client got
// stands in the database afterwards, and every balance still equals its ledger.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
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

TEST(KilledService, EveryAnswerGivenStandsAfterAKill) {
    constexpr int kPlayers = 4;
    constexpr int kRounds = 4;
    constexpr int kPlaysBeforeKill = 60;
    TempDir dir;
    const std::string db = dir.file("killed.db");
    std::set<std::string> answeredGames;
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
                Reply login = c.getExactly(
                    "/auth/login", {{"externalid", "p" + std::to_string(p) + "@x.org"}, {"did", "201"}});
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
                    std::lock_guard lock(answeredMutex);
                    answeredGames.insert(game);
                    ++plays;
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
}

}  // namespace
}  // namespace hctest
