// The service under load over loopback, in one run: complete hands (startgame + anteround +
// playround) and the probe root "/" at 1, 8, 32, 128 and 512 concurrent clients, each client on one
// kept-alive connection of its own, as the game client works. Reports per level the rate, the median,
// the 99th percentile and the slowest request, and how many clients got nothing done.
//
// bench_server [--memory] [--seconds S] [--idle N] [--threads N] [--workers N] [--levels 1,8,...]
//   --memory   database in memory instead of a WAL file in the temporary folder
//   --seconds  how long each level runs, for hands and again for the probe (default 4)
//   --idle     connections opened first and left idle (each made one request) for the whole run
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "server/EmbeddedServer.h"

namespace {

using Clock = std::chrono::steady_clock;

// One kept-alive HTTP/1.1 connection: a GET, then its answer read by its Content-Length.
class Connection {
public:
    explicit Connection(int port) {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(_fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        timeval limit{30, 0};  // a stuck service ends the run instead of hanging it
        ::setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<std::uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        _ok = ::connect(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~Connection() { ::close(_fd); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The body of the answer, or empty when the exchange failed.
    std::string get(const std::string& target) {
        if (!_ok) return {};
        const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        if (::send(_fd, request.data(), request.size(), MSG_NOSIGNAL) !=
            static_cast<ssize_t>(request.size())) {
            _ok = false;
            return {};
        }
        size_t headEnd;
        while ((headEnd = _in.find("\r\n\r\n")) == std::string::npos) {
            if (!fill()) return {};
        }
        const std::string head = _in.substr(0, headEnd);
        size_t length = 0;
        const size_t at = head.find("Content-Length: ");
        if (at != std::string::npos) length = std::stoul(head.substr(at + 16));
        while (_in.size() < headEnd + 4 + length) {
            if (!fill()) return {};
        }
        std::string body = _in.substr(headEnd + 4, length);
        _in.erase(0, headEnd + 4 + length);
        return body;
    }

private:
    bool fill() {
        char buf[16384];
        const ssize_t n = ::recv(_fd, buf, sizeof buf, 0);
        if (n <= 0) return _ok = false;
        _in.append(buf, static_cast<size_t>(n));
        return true;
    }

    int _fd = -1;
    bool _ok = false;
    std::string _in;
};

struct LevelResult {
    double seconds = 0;
    long done = 0;  // hands or probes completed
    long failures = 0;
    int idleClients = 0;              // clients that completed nothing
    std::vector<double> latenciesMs;  // every request
};

double percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    const size_t k = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
}

struct Player {
    std::string uid, token;
};

Player login(Connection& c, int n) {
    const auto answer =
        nlohmann::json::parse(c.get("/auth/newguest?externalid=bench" + std::to_string(n) +
                                    "%40x.org&did=201&name=Bench&guestsecret=" + std::string(64, 'b')),
                              nullptr, false);
    if (!answer.is_object() || answer.value("status", "") != "ok") return {};
    return {std::to_string(answer.value("user_id", 0)), answer.value("token", "")};
}

// Runs `clients` threads for `seconds`, each on its own connection: hands, or else probes.
LevelResult runLevel(int port, int clients, double seconds, bool hands, int& nextPlayer) {
    std::vector<std::unique_ptr<Connection>> conns;
    std::vector<Player> players(static_cast<size_t>(clients));
    for (int i = 0; i < clients; ++i) {
        conns.push_back(std::make_unique<Connection>(port));
        if (hands) players[static_cast<size_t>(i)] = login(*conns.back(), nextPlayer++);
    }
    std::vector<LevelResult> per(static_cast<size_t>(clients));
    std::atomic<bool> go{false};
    Clock::time_point end;
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
        threads.emplace_back([&, i] {
            while (!go.load()) std::this_thread::yield();
            Connection& c = *conns[static_cast<size_t>(i)];
            LevelResult& r = per[static_cast<size_t>(i)];
            const Player& p = players[static_cast<size_t>(i)];
            const std::string who = "uid=" + p.uid + "&token=" + p.token;
            auto timed = [&](const std::string& target) {
                const auto t0 = Clock::now();
                std::string body = c.get(target);
                r.latenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                return body;
            };
            while (Clock::now() < end) {
                if (!hands) {
                    if (timed("/").empty()) {
                        ++r.failures;
                        break;
                    }
                    ++r.done;
                    continue;
                }
                const auto start = nlohmann::json::parse(timed("/playnow/startgame?" + who), nullptr, false);
                const std::string game = start.is_object() ? start.value("gameid", "") : "";
                const std::string ante =
                    timed("/playnow/anteround?" + who + "&gameid=" + game + "&ante=100&pp=0");
                const auto play = nlohmann::json::parse(
                    timed("/playnow/playround?" + who + "&gameid=" + game + "&play=1"), nullptr, false);
                if (game.empty() || !play.is_object() || play.value("status", "") != "ok") {
                    ++r.failures;
                    if (ante.empty()) break;  // the connection is gone
                    continue;
                }
                ++r.done;
            }
        });
    }
    const auto t0 = Clock::now();
    end = t0 + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    go = true;
    for (auto& t : threads) t.join();
    LevelResult total;
    total.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    for (auto& r : per) {
        total.done += r.done;
        total.failures += r.failures;
        if (r.done == 0) ++total.idleClients;
        total.latenciesMs.insert(total.latenciesMs.end(), r.latenciesMs.begin(), r.latenciesMs.end());
    }
    return total;
}

std::string fixed(double v, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    bool inMemory = false;
    double seconds = 4;
    int idle = 0;
    hcserver::ServiceSettings settings;
    std::vector<int> levels{1, 8, 32, 128, 512};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--memory") {
            inMemory = true;
        } else if (a == "--seconds" && hasValue) {
            seconds = std::stod(argv[++i]);
        } else if (a == "--idle" && hasValue) {
            idle = std::stoi(argv[++i]);
        } else if (a == "--threads" && hasValue) {
            settings.threads = std::stoi(argv[++i]);
        } else if (a == "--workers" && hasValue) {
            settings.workers = std::stoi(argv[++i]);
        } else if (a == "--levels" && hasValue) {
            levels.clear();
            std::stringstream list(argv[++i]);
            for (std::string n; std::getline(list, n, ',');) levels.push_back(std::stoi(n));
        } else {
            std::cerr
                << "usage: bench_server [--memory] [--seconds S] [--idle N] [--threads N] [--workers N] "
                   "[--levels 1,8,32]\n";
            return 2;
        }
    }

    const auto dir = std::filesystem::temp_directory_path() / ("hc-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    settings.dbPath = inMemory ? ":memory:" : (dir / "bench.db").string();
    settings.startingChips = 1000000000;
    settings.logRequests = false;
    settings.keepAliveMs = 600000;  // the idle connections stay for the whole run
    auto server = hcserver::EmbeddedServer::start(settings);

    std::vector<std::unique_ptr<Connection>> idlers;
    for (int i = 0; i < idle; ++i) {
        idlers.push_back(std::make_unique<Connection>(server->port()));
        idlers.back()->get("/");
    }

    std::cout << "cores: " << std::thread::hardware_concurrency()
              << ", database: " << (inMemory ? "in memory" : "WAL file")
              << ", I/O threads: " << settings.threads << ", workers: " << settings.workers
              << ", idle connections: " << server->openConnections() << "\n\n";
    std::cout
        << "| clients | hands/s | p50 ms | p99 ms | slowest ms | clients without a hand | probe req/s | "
           "probe p50 ms | probe p99 ms | probe slowest ms | probes per hand |\n";
    std::cout << "|---|---|---|---|---|---|---|---|---|---|---|\n";
    int nextPlayer = 0;
    for (int clients : levels) {
        LevelResult h = runLevel(server->port(), clients, seconds, true, nextPlayer);
        LevelResult p = runLevel(server->port(), clients, seconds, false, nextPlayer);
        const double handRate = static_cast<double>(h.done) / h.seconds;
        const double probeRate = static_cast<double>(p.done) / p.seconds;
        std::cout << "| " << clients << " | " << fixed(handRate, 0) << " | "
                  << fixed(percentile(h.latenciesMs, 0.5), 2) << " | "
                  << fixed(percentile(h.latenciesMs, 0.99), 2) << " | "
                  << fixed(h.latenciesMs.empty()
                               ? 0
                               : *std::max_element(h.latenciesMs.begin(), h.latenciesMs.end()),
                           1)
                  << " | " << h.idleClients << " | " << fixed(probeRate, 0) << " | "
                  << fixed(percentile(p.latenciesMs, 0.5), 3) << " | "
                  << fixed(percentile(p.latenciesMs, 0.99), 2) << " | "
                  << fixed(p.latenciesMs.empty()
                               ? 0
                               : *std::max_element(p.latenciesMs.begin(), p.latenciesMs.end()),
                           1)
                  << " | " << fixed(handRate > 0 ? probeRate / handRate : 0, 1) << " |";
        if (h.failures + p.failures > 0)
            std::cout << " (" << h.failures << " hands, " << p.failures << " probes failed)";
        std::cout << std::endl;
    }
    idlers.clear();
    server.reset();
    std::filesystem::remove_all(dir);
    return 0;
}
