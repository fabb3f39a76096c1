#pragma once
// Trace output: the game's log. One line per call; a sink can be swapped in (tests capture lines).
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

using TraceSink = std::function<void(const std::string& line)>;

// Writes one line to the current sink (stderr by default). Thread-safe.
void trace(std::string_view line);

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
    void clear();

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
    TraceSink _previous;
};

}  // namespace rt
