/*
 * Hands each traced line to one process-wide sink, or to stderr when that sink is empty. trace()
 * and setTraceSink() share the sink under one mutex. A TraceCapture swaps its own sink in on
 * construction and puts the previous one back on destruction, so nested captures must end in the
 * reverse order of their creation.
 */
#include "core/Trace.h"

#include <cstdio>

namespace rt {
namespace {

std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}

// Never destroyed: objects of static duration trace from their destructors, whichever file's statics
// go first.
TraceSink& currentSink() {
    static TraceSink& sink = *new TraceSink;
    return sink;
}

}  // namespace

std::string_view toString(TraceLevel level) {
    switch (level) {
        case TraceLevel::Info:
            return "info";
        case TraceLevel::Warning:
            return "warning";
        case TraceLevel::Error:
            return "error";
    }
    return "info";
}

void trace(std::string_view line, TraceLevel level) {
    TraceSink sink;
    {
        // The lock covers only the copy. The sink runs after it is released, so a sink may itself
        // call trace() or setTraceSink() without deadlocking on this non-recursive mutex.
        std::lock_guard lock(sinkMutex());
        sink = currentSink();
    }
    if (sink) {
        sink(level, std::string(line));
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

TraceSink setTraceSink(TraceSink sink) {
    std::lock_guard lock(sinkMutex());
    TraceSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

TraceCapture::TraceCapture() {
    _previous = setTraceSink([this](TraceLevel level, const std::string& line) {
        // Sinks are called outside the sink mutex, so lines from several threads can meet here.
        // Both vectors grow under one lock, which keeps _levels[i] the level of _lines[i].
        std::lock_guard lock(_mutex);
        _lines.push_back(line);
        _levels.push_back(level);
    });
}

TraceCapture::~TraceCapture() { setTraceSink(std::move(_previous)); }

std::vector<std::string> TraceCapture::lines() const {
    std::lock_guard lock(_mutex);
    return _lines;
}

bool TraceCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

size_t TraceCapture::count(std::string_view fragment) const {
    std::lock_guard lock(_mutex);
    size_t n = 0;
    for (const auto& l : _lines) {
        if (l.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

size_t TraceCapture::countAt(TraceLevel level) const {
    std::lock_guard lock(_mutex);
    size_t n = 0;
    for (TraceLevel l : _levels) n += l == level ? 1 : 0;
    return n;
}

void TraceCapture::clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
    _levels.clear();
}

}  // namespace rt
