#pragma once
// Opens links in the external browser: xdg-open started directly (never through a shell) with the
// link as its one argument. Only http, https and mailto links are opened; anything else (a link that
// could read as an option or name a local program) is refused. In trace mode links are only traced.
#include <string>
#include <vector>

#include <sys/types.h>

namespace rt {

class UrlOpener {
public:
    enum class Mode { Open, TraceOnly };

    explicit UrlOpener(Mode mode = Mode::Open, std::string program = "xdg-open");
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    static bool isAllowed(const std::string& url);

    // Returns false (with the reason) for a refused link or a program that cannot start.
    bool open(const std::string& url, std::string* error = nullptr);
    // Collects finished browser launchers (called by the shell's poller).
    void reap();

    Mode mode() const { return _mode; }
    const std::vector<std::string>& opened() const { return _opened; }

private:
    Mode _mode;
    std::string _program;
    std::vector<std::string> _opened;
    std::vector<pid_t> _children;
};

}  // namespace rt
