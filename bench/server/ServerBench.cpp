// The service under load over loopback, in one run: complete hands (startgame + anteround +
// playround) and the probe root "/" at 1, 8, 32, 128 and 512 concurrent clients, each client on one
// kept-alive connection of its own, as the game client works. Reports per level the rate, the median,
// the 99th percentile and the slowest request, and how many clients got nothing done.
//
// With the database in a file, it also reports the largest size its write-ahead log reached in each
// level.
//
// bench_server [--memory] [--seconds S] [--idle N] [--max-connections N] [--threads N] [--workers N]
//              [--levels 1,8,...]
//              [--log-pages N] [--count N] [--only hands|probe|bare] [--pictures N]
//   --memory     database in memory instead of a WAL file in the temporary folder
//   --seconds    how long each level runs, for hands and again for the probe (default 4)
//   --idle       connections opened first and left idle (each made one request) for the whole run
//   --max-connections  the service's cap of open connections (default 4096); with --idle beyond
//                it, the idle connections make room for the clients
//   --log-pages  pages of log after which the writer starts the log over (the service's default)
//   --count      each client stops after N hands or probes instead of after a time: a run of the
//                same work every time, for counting instructions (valgrind --tool=callgrind)
//   --only       run only the hands, the probe or the bare server's probe at each level
//   --pictures   instead of the levels: N distinct 1024 x 1024 pictures asked for by 100 connections
//                at once while one more player asks for small pictures of its own; reports what
//                the player got and the service's resident memory before, at its peak, just after
//                and a few seconds after the flood
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BareServer.h"
#include "ThreadClock.h"
#include "server/EmbeddedServer.h"

namespace {

using Clock = std::chrono::steady_clock;

// One kept-alive HTTP/1.1 connection: a GET, then its answer read by its Content-Length.
class Connection {
public:
    // Connects at once. A failed connect is not reported here but leaves _ok false, so each later
    // get returns an empty body without sending anything.
    explicit Connection(int port) {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // Small requests go out immediately instead of waiting for earlier data to be
        // acknowledged, a delay that would be measured as the service's own.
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
    // A copy would close the same descriptor a second time.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The body of the answer, or empty when the exchange failed.
    std::string get(const std::string& target) {
        if (!_ok) return {};
        const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        // Without MSG_NOSIGNAL, writing to a connection the service has closed would raise SIGPIPE
        // and end the whole run. A partial send counts as a failure, because the rest is not sent.
        if (::send(_fd, request.data(), request.size(), MSG_NOSIGNAL) !=
            static_cast<ssize_t>(request.size())) {
            _ok = false;
            return {};
        }
        size_t headEnd;
        // The head may arrive in several pieces, so more is read until its closing blank line is
        // in the buffer.
        while ((headEnd = _in.find("\r\n\r\n")) == std::string::npos) {
            if (!fill()) return {};
        }
        const std::string head = _in.substr(0, headEnd);
        // Without the header the length stays 0 and the body comes back empty, which callers take
        // for a failure. The 16 skipped characters are the header's name, colon and space.
        size_t length = 0;
        const size_t at = head.find("Content-Length: ");
        if (at != std::string::npos) length = std::stoul(head.substr(at + 16));
        // Four bytes stand for the blank line: a head of 100 bytes and a length of 20 need 124
        // bytes in the buffer.
        while (_in.size() < headEnd + 4 + length) {
            if (!fill()) return {};
        }
        std::string body = _in.substr(headEnd + 4, length);
        // Takes off just this answer; bytes beyond it stay for the next get.
        _in.erase(0, headEnd + 4 + length);
        return body;
    }

private:
    bool fill() {
        char buf[16384];
        const ssize_t n = ::recv(_fd, buf, sizeof buf, 0);
        // Zero means the service closed the connection, and a negative result includes the receive
        // timeout. Either way the connection is marked dead for good, as there is no reconnecting.
        if (n <= 0) return _ok = false;
        _in.append(buf, static_cast<size_t>(n));
        return true;
    }

    int _fd = -1;
    bool _ok = false;
    // Bytes received but not yet handed out as an answer.
    std::string _in;
};

struct LevelResult {
    double seconds = 0;
    long done = 0;  // hands or probes completed
    long failures = 0;
    int idleClients = 0;              // clients that completed nothing
    std::vector<double> latenciesMs;  // every request
    double serviceCpu = 0;            // CPU seconds of the server's threads
    double writerCpu = 0;             // of which the database writer's
};

bool isBareThread(const std::string& name) {
    return name == "bare-io";
}

// The service's threads: its own ("hc-...") and its worker pools, which keep the process's name.
bool isServiceThread(const std::string& name) {
    return name.rfind("bench-", 0) != 0 && name != "bare-io";
}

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

// How long each client of a level goes on: for a time, or for a number of hands or probes.
struct RunLimit {
    double seconds = 4;
    long count = 0;  // 0: no limit
};

// Runs `clients` threads, each on its own connection: hands, or else probes.
LevelResult runLevel(int port, int clients, RunLimit limit, bool hands, int& nextPlayer, bool bare = false) {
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
            pthread_setname_np(pthread_self(), "bench-client");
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
            while (Clock::now() < end && (limit.count == 0 || r.done < limit.count)) {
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
    const auto cpuBefore = bench::ThreadClock::now();
    const auto t0 = Clock::now();
    end = t0 + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limit.seconds));
    go = true;
    for (auto& t : threads) t.join();
    LevelResult total;
    total.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    const auto cpuAfter = bench::ThreadClock::now();
    total.serviceCpu =
        bench::ThreadClock::seconds(cpuBefore, cpuAfter, bare ? isBareThread : isServiceThread);
    total.writerCpu = bench::ThreadClock::seconds(cpuBefore, cpuAfter,
                                                  [](const std::string& n) { return n == "hc-writer"; });
    for (auto& r : per) {
        total.done += r.done;
        total.failures += r.failures;
        if (r.done == 0) ++total.idleClients;
        total.latenciesMs.insert(total.latenciesMs.end(), r.latenciesMs.begin(), r.latenciesMs.end());
    }
    return total;
}

// Watches the size of a file from a thread of its own and keeps the largest seen since the last
// take(). Sampling misses nothing that matters: the service starts its log over only once it has
// passed its bound, so the largest size lasts until that moment.
class FileSizeWatch {
public:
    explicit FileSizeWatch(std::filesystem::path path) : _path(std::move(path)) {
        _thread = std::thread([this] {
            pthread_setname_np(pthread_self(), "bench-watch");
            while (!_stop) {
                std::error_code ec;
                const auto size = std::filesystem::file_size(_path, ec);
                if (!ec && size > _largest) _largest = size;
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
        });
    }
    ~FileSizeWatch() {
        _stop = true;
        _thread.join();
    }
    FileSizeWatch(const FileSizeWatch&) = delete;
    FileSizeWatch& operator=(const FileSizeWatch&) = delete;

    std::uintmax_t take() { return _largest.exchange(0); }

private:
    std::filesystem::path _path;
    std::atomic<bool> _stop{false};
    std::atomic<std::uintmax_t> _largest{0};
    std::thread _thread;
};

// Resident and peak resident size of this process, in MB; the peak can be started over.
double residentMb(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::string(field).size())) / 1024.0;
    }
    return 0;
}
void restartPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

std::string fixed(double v, int digits);

// The picture flood: see --pictures.
void runPictureFlood(int port, int pictures) {
    constexpr int kFlooders = 100;
    const double before = residentMb("VmRSS:");
    restartPeakResident();
    std::atomic<int> next{0};
    std::atomic<int> floodersLeft{kFlooders};
    std::atomic<long> floodFailures{0};
    const auto t0 = Clock::now();
    std::vector<std::thread> flooders;
    for (int f = 0; f < kFlooders; ++f) {
        flooders.emplace_back([&] {
            pthread_setname_np(pthread_self(), "bench-client");
            Connection c(port);
            for (int i; (i = next++) < pictures;) {
                if (c.get("/flood" + std::to_string(i) + "/picture?width=1024&height=1024").empty())
                    ++floodFailures;
            }
            --floodersLeft;
        });
    }
    // The player: pictures of its own, one after the other, for as long as the flood lasts.
    std::vector<double> waitsMs;
    {
        Connection c(port);
        for (int i = 0; floodersLeft > 0; ++i) {
            const auto start = Clock::now();
            if (c.get("/player" + std::to_string(i) + "/picture?width=100&height=100").empty()) break;
            waitsMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    }
    for (auto& t : flooders) t.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    const double peak = residentMb("VmHWM:");
    const double after = residentMb("VmRSS:");
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const double later = residentMb("VmRSS:");
    std::cout
        << "| flood pictures | flood s | player's pictures | player p50 ms | player p99 ms | resident "
           "before MB | peak MB | just after MB | 3 s after MB |\n|---|---|---|---|---|---|---|---|---|\n";
    std::cout << "| " << pictures << " | " << fixed(seconds, 1) << " | " << waitsMs.size() << " | "
              << fixed(percentile(waitsMs, 0.5), 1) << " | " << fixed(percentile(waitsMs, 0.99), 1) << " | "
              << fixed(before, 1) << " | " << fixed(peak, 1) << " | " << fixed(after, 1) << " | "
              << fixed(later, 1) << " |";
    if (floodFailures > 0) std::cout << " (" << floodFailures << " flood pictures failed)";
    std::cout << std::endl;
}

std::string fixed(double v, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    bool inMemory = false;
    RunLimit limit;
    std::string only;
    int pictures = 0;
    int idle = 0;
    hcserver::ServiceSettings settings;
    std::vector<int> levels{1, 8, 32, 128, 512};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--memory") {
            inMemory = true;
        } else if (a == "--seconds" && hasValue) {
            limit.seconds = std::stod(argv[++i]);
        } else if (a == "--pictures" && hasValue) {
            pictures = std::stoi(argv[++i]);
        } else if (a == "--only" && hasValue) {
            only = argv[++i];
        } else if (a == "--count" && hasValue) {
            limit.count = std::stol(argv[++i]);
            limit.seconds = 3600;
        } else if (a == "--idle" && hasValue) {
            idle = std::stoi(argv[++i]);
        } else if (a == "--max-connections" && hasValue) {
            settings.maxConnections = std::stoi(argv[++i]);
        } else if (a == "--threads" && hasValue) {
            settings.threads = std::stoi(argv[++i]);
        } else if (a == "--workers" && hasValue) {
            settings.workers = std::stoi(argv[++i]);
        } else if (a == "--log-pages" && hasValue) {
            settings.logLimits.restartPages = std::stoi(argv[++i]);
        } else if (a == "--levels" && hasValue) {
            levels.clear();
            std::stringstream list(argv[++i]);
            for (std::string n; std::getline(list, n, ',');) levels.push_back(std::stoi(n));
        } else {
            std::cerr
                << "usage: bench_server [--memory] [--seconds S] [--idle N] [--max-connections N] [--threads N] [--workers N] "
                   "[--levels 1,8,32] [--log-pages N] [--count N] [--only hands|probe|bare] [--pictures N]\n";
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
    std::unique_ptr<FileSizeWatch> log;
    if (!inMemory) log = std::make_unique<FileSizeWatch>(settings.dbPath + "-wal");

    if (pictures > 0) {
        runPictureFlood(server->port(), pictures);
        log.reset();
        server.reset();
        std::filesystem::remove_all(dir);
        return 0;
    }

    std::vector<std::unique_ptr<Connection>> idlers;
    for (int i = 0; i < idle; ++i) {
        idlers.push_back(std::make_unique<Connection>(server->port()));
        idlers.back()->get("/");
    }

    std::cout << "cores: " << std::thread::hardware_concurrency()
              << ", database: " << (inMemory ? "in memory" : "WAL file")
              << ", I/O threads: " << settings.threads << ", workers: " << settings.workers
              << ", idle connections: " << server->openConnections();
    if (!inMemory) std::cout << ", log bound: " << settings.logLimits.restartPages << " pages";
    std::cout << "\n\n";
    bench::BareServer bare(settings.threads);
    std::cout
        << "| clients | hands/s | p50 ms | p99 ms | slowest ms | clients without a hand | probe req/s | "
           "probe p50 ms | probe p99 ms | probe slowest ms | probes per hand | log peak MB |\n";
    std::cout << "|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    // Service CPU per hand and per probe, from the threads' own clocks: unlike the rates, these
    // hardly move with what else the machine runs, so they compare runs on a busy machine.
    std::vector<std::string> cpuRows;
    int nextPlayer = 0;
    for (int clients : levels) {
        if (log) log->take();
        const auto run = [&](const std::string& phase, int port, bool hands, bool onBare) {
            return only.empty() || only == phase ? runLevel(port, clients, limit, hands, nextPlayer, onBare)
                                                 : LevelResult{};
        };
        LevelResult h = run("hands", server->port(), true, false);
        LevelResult p = run("probe", server->port(), false, false);
        LevelResult b = run("bare", bare.port(), false, true);
        const auto rate = [](const LevelResult& r) {
            return r.seconds > 0 ? static_cast<double>(r.done) / r.seconds : 0.0;
        };
        const double handRate = rate(h);
        const double probeRate = rate(p);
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
                  << " | " << fixed(handRate > 0 ? probeRate / handRate : 0, 1) << " | "
                  << (log ? fixed(static_cast<double>(log->take()) / (1024.0 * 1024.0), 1) : "-") << " |";
        if (h.failures + p.failures + b.failures > 0) {
            std::cout << " (" << h.failures << " hands, " << p.failures << " probes, " << b.failures
                      << " bare probes failed)";
        }
        std::cout << std::endl;
        const auto perOp = [](double cpu, long n) {
            return n > 0 ? cpu * 1e6 / static_cast<double>(n) : 0.0;
        };
        const double probeUs = perOp(p.serviceCpu, p.done), bareUs = perOp(b.serviceCpu, b.done);
        cpuRows.push_back("| " + std::to_string(clients) + " | " + fixed(perOp(h.serviceCpu, h.done), 1) +
                          " | " + fixed(perOp(h.writerCpu, h.done), 1) + " | " +
                          fixed(h.seconds > 0 ? 100.0 * h.writerCpu / h.seconds : 0, 0) + " | " +
                          fixed(probeUs, 1) + " | " + fixed(rate(b), 0) + " | " + fixed(bareUs, 1) + " | " +
                          fixed(bareUs > 0 ? probeUs / bareUs : 0, 2) + " |");
    }
    std::cout
        << "\n| clients | service CPU us a hand | writer CPU us a hand | writer busy % | service CPU us a "
           "probe | bare server req/s | bare server CPU us a probe | probe CPU / bare |\n";
    std::cout << "|---|---|---|---|---|---|---|---|\n";
    for (const auto& row : cpuRows) std::cout << row << "\n";
    idlers.clear();
    log.reset();
    server.reset();
    std::filesystem::remove_all(dir);
    return 0;
}
