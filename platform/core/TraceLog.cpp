/*
 * Writes stamped lines to a log file of limited size and passes some or all of them on to stderr.
 * The constructor fills a State, opens its file and installs a sink that shares ownership of that
 * State, so the sink can outlive the TraceLog. Writing, closing and the isWriting() check all take
 * the State's mutex.
 */
#include "core/TraceLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <mutex>
#include <system_error>

namespace rt {

struct TraceLog::State {
    std::mutex mutex;
    std::filesystem::path file;
    std::ofstream out;
    std::uintmax_t written = 0;
    std::uintmax_t maxBytes = 0;
    bool everyLineToStderr = false;

    void open() {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        written = std::filesystem::file_size(file, ec);
        if (ec) written = 0;
        // A file already at the limit is moved aside at once. A missing file counts as 0 bytes and
        // is never rotated here, because the constructor keeps maxBytes at 1 or more.
        if (written >= maxBytes) {
            rotate();
            return;
        }
        openFile(std::ios::app);
    }

    // The log tells what the player did: readable by the player only, like the rest of the data.
    void openFile(std::ios::openmode mode) {
        // A stream cannot choose permissions, so the file is first created here with mode 0600 and
        // then reopened by the stream. The mode applies only on creation; an existing file keeps
        // its own.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0) ::close(fd);
        out.open(file, mode | std::ios::out | std::ios::binary);
    }

    void rotate() {
        out.close();
        if (file.empty()) return;
        std::error_code ec;
        // A failed rename is ignored. The truncating open below then empties the file in place,
        // which keeps the size limit but loses the earlier lines.
        std::filesystem::rename(file, oldFile(file), ec);
        written = 0;
        openFile(std::ios::trunc);
    }

    void write(TraceLevel level, const std::string& line) {
        std::lock_guard lock(mutex);
        if (everyLineToStderr || level != TraceLevel::Info) {
            std::fwrite(line.data(), 1, line.size(), stderr);
            std::fputc('\n', stderr);
        }
        if (!out.is_open()) return;
        const std::string text = stamp() + " " + std::string(toString(level)) + " " + line + "\n";
        // Rotates before the line that would pass the limit: with maxBytes 100 and 80 written, a
        // 30-byte text makes 110, so it starts the new file and written becomes 30. The written >
        // 0 test lets a line longer than the limit go into an empty file instead of rotating for
        // nothing.
        if (written > 0 && written + text.size() > maxBytes) rotate();
        out << text;
        out.flush();  // a run that crashes keeps its last lines
        written += text.size();
    }

    static std::string stamp() {
        using namespace std::chrono;
        const auto now = system_clock::now();
        const std::time_t seconds = system_clock::to_time_t(now);
        const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
        std::tm local{};
        localtime_r(&seconds, &local);
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
        char withMs[40];
        std::snprintf(withMs, sizeof withMs, "%s.%03d", text, static_cast<int>(ms));
        return withMs;
    }
};

TraceLog::TraceLog(Options options) : _file(std::move(options.file)), _state(std::make_shared<State>()) {
    _state->file = _file;
    _state->maxBytes = std::max<std::uintmax_t>(options.maxBytes, 1);
    _state->everyLineToStderr = options.everyLineToStderr;
    _state->open();
    if (!_state->out.is_open()) {
        std::fprintf(stderr, "cannot write the log %s; warnings and errors still come here\n",
                     _file.string().c_str());
    }
    setTraceSink([state = _state](TraceLevel level, const std::string& line) { state->write(level, line); });
}

TraceLog::~TraceLog() {
    // Waits for a write in progress. Later lines find the stream closed and stop after the stderr
    // step.
    std::lock_guard lock(_state->mutex);
    _state->out.close();
}

bool TraceLog::isWriting() const {
    std::lock_guard lock(_state->mutex);
    return _state->out.is_open() && _state->out.good();
}

std::filesystem::path TraceLog::oldFile(const std::filesystem::path& file) {
    std::filesystem::path old = file;
    old += ".old";
    return old;
}

}  // namespace rt
