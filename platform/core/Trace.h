#pragma once
// Trace output: the game's log. One line per call, with a level; a sink can be swapped in (tests
// capture lines, the desktop program writes a log file). Without a sink every line goes to stderr.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class TraceLevel {
    Info,     // what the program did
    Warning,  // something did not work and the program carries on without it
    Error,    // something the program needs failed
};

std::string_view toString(TraceLevel level);

using TraceSink = std::function<void(TraceLevel level, const std::string& line)>;

// Writes one line to the current sink (stderr by default). Thread-safe.
void trace(std::string_view line, TraceLevel level = TraceLevel::Info);

// Replaces the sink; returns the previous one. An empty sink restores stderr.
TraceSink setTraceSink(TraceSink sink);

// Captures every traced line while it lives (and still forwards nothing to stderr).
class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    std::vector<std::string> lines() const;
    bool contains(std::string_view fragment) const;
    size_t count(std::string_view fragment) const;
    // How many lines of that level were traced.
    size_t countAt(TraceLevel level) const;
    void clear();

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
    std::vector<TraceLevel> _levels;
    TraceSink _previous;
};

}  // namespace rt
