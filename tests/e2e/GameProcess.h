#pragma once
// Runs the built game program as a child process (posix_spawn, no shell), its standard output and
// error going to one log file, and waits for it with a time-out after which it is killed -- or
// starts it and leaves it running, to be killed at a moment its log shows.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace e2e {

// Where an end-to-end run keeps its pictures (made on first use): the build's screenshots folder, or a
// folder of its own below it.
inline std::filesystem::path screenshotPath(const std::string& name, const std::string& subfolder = {}) {
    auto folder = std::filesystem::path(HC_SCREENSHOT_DIR);
    if (!subfolder.empty()) folder /= subfolder;
    std::filesystem::create_directories(folder);
    return folder / name;
}

struct Outcome {
    bool finished = false;  // false: killed at the time-out, or never started
    int exitCode = -1;
    std::string log;
    long maxResidentKb = 0;  // the program's peak resident memory, when it finished
};

class GameProcess {
public:
    // The program as the build made it.
    static std::string binary() { return HC_GAME_BINARY; }

    // What the program writes to its standard error: every line of its log (--trace, which the
    // journeys read), or only warnings and errors, as a player's run does.
    enum class Output { EveryTrace, WarningsOnly };

    // Starts the program with its output going to logFile; 0 when it cannot be started.
    static pid_t start(const std::vector<std::string>& args, const std::filesystem::path& logFile,
                       Output output = Output::EveryTrace) {
        std::vector<std::string> argv{binary()};
        if (output == Output::EveryTrace) argv.push_back("--trace");
        argv.insert(argv.end(), args.begin(), args.end());
        return spawn(argv, logFile);
    }

    // Any program, its standard output and error going to logFile; 0 when it cannot be started.
    static pid_t spawn(std::vector<std::string> argv, const std::filesystem::path& logFile) {
        std::vector<char*> cargs;
        for (auto& a : argv) cargs.push_back(a.data());
        cargs.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string log = logFile.string();
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        pid_t pid = 0;
        const int rc = posix_spawn(&pid, cargs[0], &actions, nullptr, cargs.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) {
            ADD_FAILURE() << "cannot start " << cargs[0] << ": " << rc;
            return 0;
        }
        return pid;
    }

    static Outcome run(const std::vector<std::string>& args, const std::filesystem::path& logFile,
                       std::chrono::seconds timeout = std::chrono::seconds(60),
                       Output output = Output::EveryTrace) {
        const pid_t pid = start(args, logFile, output);
        if (pid == 0) return Outcome{};
        return waitFor(pid, logFile, timeout);
    }

    // Waits for a started program to end; past the time-out it is killed.
    static Outcome waitFor(pid_t pid, const std::filesystem::path& logFile,
                           std::chrono::seconds timeout = std::chrono::seconds(60)) {
        Outcome outcome;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        int status = 0;
        rusage usage{};
        while (true) {
            const pid_t done = wait4(pid, &status, WNOHANG, &usage);
            if (done == pid) break;
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                ADD_FAILURE() << "the game did not end within " << timeout.count() << " s";
                outcome.log = read(logFile);
                return outcome;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        outcome.finished = WIFEXITED(status);
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        outcome.maxResidentKb = usage.ru_maxrss;
        outcome.log = read(logFile);
        return outcome;
    }

    // Waits until the log holds `what` at least `times` times; false at the time-out.
    static bool waitForLog(const std::filesystem::path& logFile, const std::string& what, int times = 1,
                           std::chrono::seconds timeout = std::chrono::seconds(120)) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            const std::string text = read(logFile);
            int n = 0;
            for (size_t at = text.find(what); at != std::string::npos && n < times;
                 at = text.find(what, at + 1))
                ++n;
            if (n >= times) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    // kill -9, and the process reaped.
    static void killNow(pid_t pid) {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
    }

    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static void write(const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
};

}  // namespace e2e
