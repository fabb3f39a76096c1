// The whole game, run headless as a child process on the embedded service for a player it
// remembers, at each screen size asked for:
//   start-up  process start to the lobby's first frame at real time (time scale 1), with the moment
//             each step's trace line arrived (configuration, assets, probe, fonts, theme);
//   lobby     frames of the real lobby through the display list against the same geometry calls
//             replayed straight into SDL_RenderGeometry, draw calls, textures, memory;
//   table     the same at the table, then again after a run of hands (memory, live textures and
//             display objects from hand to hand); at the first size a second time with the sounds
//             decoded and mixed as if heard (--mixed-audio), since a headless run is otherwise silent
//             and keeps no samples.
// The figures of one bench_game run are measured side by side. Usage:
//   bench_game [--screens 480x800,1080x1920] [--frames 30] [--hands 100] [--out DIR] [--no-table]
#include <algorithm>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/RememberedPlayer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Line {
    double ms;  // since the program was started
    std::string text;
};

struct Run {
    int exitCode = -1;
    std::vector<Line> lines;
};

// Starts the game with its output on a pipe and stamps every line as it arrives.
Run runGame(const std::vector<std::string>& args, int timeoutSec) {
    Run run;
    int fds[2];
    if (pipe(fds) != 0) return run;
    // Every trace line on the pipe: the steps are timed by them.
    std::vector<std::string> argv{HC_GAME_BINARY, "--trace"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargs;
    for (auto& a : argv) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    auto start = Clock::now();
    int rc = posix_spawn(&pid, cargs[0], &actions, nullptr, cargs.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        std::cerr << "cannot start " << cargs[0] << "\n";
        return run;
    }
    std::string pending;
    char buf[4096];
    auto deadline = start + std::chrono::seconds(timeoutSec);
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        int ready = poll(&p, 1, 100);
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            std::cerr << "the game did not end in " << timeoutSec << " s\n";
            break;
        }
        if (ready <= 0) continue;
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        pending.append(buf, size_t(n));
        for (size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
            run.lines.push_back({ms, pending.substr(0, nl)});
            pending.erase(0, nl + 1);
        }
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

// The time of the first (or last) line holding what, or -1.
double stamp(const Run& run, const std::string& what, bool last = false) {
    double at = -1;
    for (const auto& l : run.lines) {
        if (l.text.find(what) == std::string::npos) continue;
        at = l.ms;
        if (!last) break;
    }
    return at;
}

std::vector<nlohmann::json> readFigures(const fs::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded()) out.push_back(j);
    }
    return out;
}

void printFrame(const std::string& scene, const nlohmann::json& f) {
    double list = f.value("list_ms", 0.0), raw = f.value("raw_ms", 0.0);
    std::printf(
        "  %-22s %4dx%-4d display list %7.3f ms  raw %7.3f ms  ratio %.2f  walk %.3f ms  draw calls %d"
        "  textures %d  quads %d  live textures %d  live objects %d  held pixels %.1f MB  resident %.1f MB"
        "  peak %.1f MB\n",
        scene.c_str(), f.value("width", 0), f.value("height", 0), list, raw, raw > 0 ? list / raw : 0.0,
        f.value("walk_ms", 0.0), f.value("draw_calls", 0), f.value("textures", 0), f.value("quads", 0),
        f.value("live_textures", 0), f.value("live_objects", 0), f.value("held_pixel_kb", 0) / 1024.0,
        f.value("resident_kb", 0) / 1024.0,
        f.value("peak_resident_kb", 0) / 1024.0);
}

struct Options {
    std::vector<std::string> screens{"480x800", "1080x1920"};
    int frames = 30;
    int hands = 100;
    bool table = true;
    fs::path out = fs::temp_directory_path() / "hc-bench-game";
};

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::stringstream in(s);
    for (std::string p; std::getline(in, p, sep);)
        if (!p.empty()) parts.push_back(p);
    return parts;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--screens")
            o.screens = split(next(), ',');
        else if (a == "--frames")
            o.frames = std::max(1, std::atoi(next().c_str()));
        else if (a == "--hands")
            o.hands = std::max(0, std::atoi(next().c_str()));
        else if (a == "--out")
            o.out = next();
        else if (a == "--no-table")
            o.table = false;
        else {
            std::cerr << "usage: bench_game [--screens WxH,...] [--frames N] [--hands N] [--out DIR] "
                         "[--no-table]\n";
            return 2;
        }
    }
    fs::create_directories(o.out);
    int failures = 0;
    for (const auto& screen : o.screens) {
        fs::path dir = o.out / screen;
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::path data = dir / "data";
        testutil::seedRememberedPlayer(data, "Benchley", 100000000);
        fs::path figures = dir / "frames.jsonl";
        std::ofstream(dir / "device.json") << R"({"ads": {"answer": "none"}})";

        // Start-up at real time, then the lobby's frames.
        std::ostringstream script;
        script << "waitfor play3CardBtn 600\nmark lobby\nwait 1\nmeasure " << figures.string() << " "
               << o.frames << "\nscreenshot " << (dir / "lobby.png").string() << "\nquit 0\n";
        std::ofstream(dir / "startup.script") << script.str();
        Run start = runGame(
            {"--service-url", "embedded", "--headless", "--screen", screen, "--data-dir", data.string(),
             "--device", (dir / "device.json").string(), "--script", (dir / "startup.script").string()},
            300);
        {
            std::ofstream log(dir / "startup.log");
            for (const auto& l : start.lines) log << l.ms << " " << l.text << "\n";
        }
        std::printf("%s (exit %d)\n", screen.c_str(), start.exitCode);
        if (start.exitCode != 0) ++failures;
        struct Step {
            const char* name;
            const char* line;
            bool last;
        };
        const Step steps[] = {
            {"embedded service up", "ServiceEndpoints: the embedded service answers", false},
            {"fonts registered, shell up", "HarrowClub: Version", false},
            {"configuration answered", "GET /config/", false},
            {"assets listed", "URlapp:/assets/themes", true},
            {"assets loaded", "PreLoadingScreenMediator: the start-up assets are loaded", false},
            {"probe answered (0.15 s wait)", "PreLoadingScreenMediator: the connection probe answered", false},
            {"font sizes read", "PreLoadingScreenMediator: the font sizes are read", false},
            {"theme made", "PreLoadingScreenMediator: the theme is made", false},
            {"lobby's first frame", "Automation: mark lobby", false},
        };
        // Steps that run side by side (the probe and the font sizes) are listed as they ended.
        std::vector<std::pair<double, const char*>> ended;
        std::printf("  start-up (ms since the process started, and since the step before):\n");
        for (const auto& s : steps) {
            double at = stamp(start, s.line, s.last);
            if (at < 0) {
                std::printf("    %-28s (no such line)\n", s.name);
                continue;
            }
            ended.emplace_back(at, s.name);
        }
        std::stable_sort(ended.begin(), ended.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        double previous = 0;
        for (const auto& [at, name] : ended) {
            std::printf("    %-28s %8.1f  (+%.1f)\n", name, at, at - previous);
            previous = at;
        }
        auto frames = readFigures(figures);
        if (!frames.empty()) printFrame("lobby", frames.back());
        if (!o.table) continue;

        // The table, sped up: its first hand's frames, then memory after every run of hands. The run
        // of hands is played at the first size only (the software renderer makes large frames slow),
        // there a second time with the sounds decoded and mixed as if heard.
        const bool first = &screen == &o.screens.front();
        int hands = first ? o.hands : 1;
        auto tableRun = [&](const std::string& name, bool mixed) {
            fs::path tableFigures = dir / (name + ".jsonl");
            std::ostringstream t;
            t << "waitfor play3CardBtn 600\nmeasure " << tableFigures.string() << " " << o.frames
              << "\ntap play3CardBtn\n"
              << "waitfor _tableView 120\nwaitfor _anteRoundPanel 120\n"
              << "wait 2\nmeasure " << tableFigures.string() << " " << o.frames << "\n";
            for (int h = 1; h <= hands; ++h) {
                // Played and folded hands by turns.
                t << "waitfor _panelContainer/_submitButton 120\ntap _panelContainer/_submitButton\n"
                  << (h % 2 ? "waitfor _panelContainer/_playBtn 120\ntap _panelContainer/_playBtn\n"
                            : "waitfor _panelContainer/_foldBtn 120\ntap _panelContainer/_foldBtn\n")
                  << "waitfor _3CpSettlementPopup 120\n";
                if (h == 1 || h == hands) t << "measure " << tableFigures.string() << " " << o.frames << "\n";
            }
            // Last: a screenshot's copy of the frame and its encoding would count in the peak of the
            // measures after it. The wait lets the hand's cards finish turning first.
            t << "wait 1\nscreenshot " << (dir / (name + ".png")).string() << "\nquit 0\n";
            std::ofstream(dir / (name + ".script")) << t.str();
            std::vector<std::string> args{"--service-url", "embedded", "--headless", "--time-scale", "20",
                                          "--screen", screen, "--data-dir", data.string(), "--device",
                                          (dir / "device.json").string(), "--script",
                                          (dir / (name + ".script")).string()};
            if (mixed) args.push_back("--mixed-audio");
            Run table = runGame(args, 1800);
            {
                std::ofstream log(dir / (name + ".log"));
                for (const auto& l : table.lines) log << l.ms << " " << l.text << "\n";
            }
            if (table.exitCode != 0) {
                ++failures;
                std::printf("  %s run ended with %d (see %s)\n", name.c_str(), table.exitCode,
                            (dir / (name + ".log")).c_str());
            }
            const std::string prefix = mixed ? "sound: " : "";
            auto tf = readFigures(tableFigures);
            if (mixed && !tf.empty()) printFrame(prefix + "lobby", tf.front());
            if (tf.size() > 1) printFrame(prefix + "table", tf[1]);
            if (tf.size() > 2) printFrame(prefix + "after hand 1", tf[2]);
            if (tf.size() > 3) printFrame(prefix + "after hand " + std::to_string(hands), tf.back());
        };
        tableRun("table", false);
        if (first) tableRun("table-sound", true);
    }
    return failures == 0 ? 0 : 1;
}
