#pragma once
// The service as a separate process on a free loopback port, so that it can be gone, or hold still,
// at a chosen moment of a journey.
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "GameProcess.h"

namespace e2e {

#ifdef HC_SERVER_BINARY
class ServerProcess {
public:
    ServerProcess(const std::filesystem::path& db, const std::filesystem::path& log,
                  const std::vector<std::string>& more = {})
        : _log(log) {
        std::vector<std::string> argv{HC_SERVER_BINARY, "--port", "0", "--db", db.string()};
        argv.insert(argv.end(), more.begin(), more.end());
        _pid = GameProcess::spawn(argv, log);
        const std::string marker = "listening on ";
        for (int i = 0; i < 500 && _pid && _url.empty(); ++i) {
            const std::string text = GameProcess::read(_log);
            const auto at = text.find(marker);
            if (at != std::string::npos) {
                const auto end = text.find_first_of("\r\n", at);
                if (end != std::string::npos)
                    _url = text.substr(at + marker.size(), end - at - marker.size());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~ServerProcess() { stop(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    void stop() {
        if (!_pid) return;
        kill(_pid, SIGCONT);
        kill(_pid, SIGTERM);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = 0;
    }
    // Gone at once (kill -9), as a crashed service is: nothing answers, connections are refused.
    void killNow() {
        if (!_pid) return;
        GameProcess::killNow(_pid);
        _pid = 0;
    }
    // Holds the service still: requests reach its socket and wait there, unanswered.
    void pause() {
        if (_pid) kill(_pid, SIGSTOP);
    }
    void resume() {
        if (_pid) kill(_pid, SIGCONT);
    }
    const std::string& url() const { return _url; }

private:
    std::filesystem::path _log;
    pid_t _pid = 0;
    std::string _url;
};
#endif

}  // namespace e2e
