/*
 * Checks a link's scheme, records the link and hands it to a separate launcher process without
 * waiting for it. Each started process id is kept until reap() finds that it has ended, so reap()
 * has to be called regularly or finished launchers stay behind as zombies.
 */
#include "app/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "core/Trace.h"

extern char** environ;

namespace rt {

UrlOpener::UrlOpener(Mode mode, std::string program) : _mode(mode), _program(std::move(program)) {}

UrlOpener::~UrlOpener() {
    reap();
}

bool UrlOpener::isAllowed(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool scheme =
        lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0 || lower.rfind("mailto:", 0) == 0;
    if (!scheme) return false;
    // Control characters have no place in a link (and could fool the launcher's own parsing).
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

bool UrlOpener::open(const std::string& url, std::string* error) {
    if (!isAllowed(url)) {
        trace("Browser: refused link " + url, TraceLevel::Warning);
        if (error) *error = "only http, https and mailto links are opened";
        return false;
    }
    _opened.push_back(url);
    if (_mode == Mode::TraceOnly) {
        trace("Browser: open " + url);
        return true;
    }
    // The argument array wants writable, null-terminated strings, hence the copies.
    std::vector<char> prog(_program.begin(), _program.end());
    prog.push_back('\0');
    std::vector<char> arg(url.begin(), url.end());
    arg.push_back('\0');
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // The error code is the return value, not errno, so strerror() gets rc.
    int rc = posix_spawnp(&pid, prog.data(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        trace("Browser: cannot start " + _program + ": " + std::strerror(rc), TraceLevel::Warning);
        if (error) *error = std::strerror(rc);
        return false;
    }
    _children.push_back(pid);
    trace("Browser: open " + url);
    return true;
}

void UrlOpener::reap() {
    std::erase_if(_children, [](pid_t pid) {
        int status = 0;
        // Zero means still running; a process id or -1 (nothing left to wait for) drops the entry.
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

}  // namespace rt
