// Complete hands (startgame + anteround + playround) per second over loopback with 1 and 8
// concurrent clients, and in the same run the rate of the probe root "/", the cheapest request the
// service answers, as the floor. Each client keeps one connection open, as the game client does.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <unistd.h>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "server/EmbeddedServer.h"

namespace {

std::unique_ptr<hcserver::EmbeddedServer> g_server;

std::unique_ptr<httplib::Client> newClient() {
    auto c = std::make_unique<httplib::Client>(g_server->baseUrl());
    c->set_keep_alive(true);
    c->set_tcp_nodelay(true);
    return c;
}

nlohmann::json getJson(httplib::Client& c, const std::string& path, const httplib::Params& params) {
    auto r = c.Get(path, params, httplib::Headers{});
    if (!r || r->status != 200) return {};
    return nlohmann::json::parse(r->body, nullptr, false);
}

void BM_Hand(benchmark::State& state) {
    auto c = newClient();
    static std::atomic<int> players{0};
    const auto login = getJson(*c, "/auth/newguest",
                               {{"externalid", "bench" + std::to_string(players++) + "@x.org"},
                                {"did", "201"},
                                {"name", "Bench"},
                                {"gender", "Male"}});
    const std::string uid = std::to_string(login.value("user_id", 0));
    for (auto _ : state) {
        const auto start = getJson(*c, "/playnow/startgame", {{"uid", uid}});
        const std::string game = start.value("gameid", "");
        const auto ante =
            getJson(*c, "/playnow/anteround", {{"uid", uid}, {"gameid", game}, {"ante", "100"}, {"pp", "0"}});
        const auto play = getJson(*c, "/playnow/playround", {{"uid", uid}, {"gameid", game}, {"play", "1"}});
        if (play.value("status", "") != "ok") {
            state.SkipWithError("a hand was refused");
            break;
        }
        benchmark::DoNotOptimize(play);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Probe(benchmark::State& state) {
    auto c = newClient();
    for (auto _ : state) {
        auto r = c->Get("/");
        if (!r || r->status != 200) {
            state.SkipWithError("the probe failed");
            break;
        }
        benchmark::DoNotOptimize(r->body);
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_Hand)->Threads(1)->Threads(8)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_Probe)->Threads(1)->Threads(8)->UseRealTime()->MinTime(1.0);

// Keeps the console output and remembers each run's rate for the summary.
class RateReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            auto it = run.counters.find("items_per_second");
            if (it != run.counters.end())
                rates[run.run_name.function_name + "/" + std::to_string(run.threads)] = it->second.value;
        }
    }
    std::map<std::string, double> rates;
};

}  // namespace

// bench_server [--memory] [Google Benchmark flags]: --memory keeps the database in memory instead of
// a WAL file in the temporary folder, to separate the cost of the disk.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bool inMemory = false;
    for (int i = 1; i < argc; ++i) inMemory = inMemory || std::string(argv[i]) == "--memory";

    const auto dir = std::filesystem::temp_directory_path() / ("hc-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    hcserver::ServiceSettings settings;
    settings.dbPath = inMemory ? ":memory:" : (dir / "bench.db").string();
    settings.startingChips = 1000000000;
    settings.logRequests = false;
    g_server = hcserver::EmbeddedServer::start(settings);

    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::cout << "\ncores: " << std::thread::hardware_concurrency()
              << ", database: " << (inMemory ? "in memory" : "WAL file") << "\n";
    for (const char* threads : {"1", "8"}) {
        const double hands = reporter.rates["BM_Hand/" + std::string(threads)];
        const double probes = reporter.rates["BM_Probe/" + std::string(threads)];
        if (hands <= 0 || probes <= 0) continue;
        std::cout << threads << " client(s): " << static_cast<long>(hands) << " hands/s, "
                  << static_cast<long>(probes) << " probes/s; a hand costs " << probes / hands << " probes ("
                  << probes / (3 * hands) << " per request of a hand)\n";
    }
    g_server.reset();
    std::filesystem::remove_all(dir);
    benchmark::Shutdown();
    return 0;
}
