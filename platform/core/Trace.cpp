/*
 * Sends log lines to one process-wide sink, or to stderr while that sink is empty. A mutex guards
 * the sink, and each capture guards its own list of lines with a second one. TraceCapture swaps in
 * a sink that points back at the capture and reinstates the previous sink when destroyed, so
 * nested captures must end in reverse order.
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

void trace(std::string_view line) {
    // Called through a copy, after the lock is released: a sink that itself traces or replaces the
    // sink would otherwise lock the same mutex twice.
    TraceSink sink;
    {
        std::lock_guard lock(sinkMutex());
        sink = currentSink();
    }
    if (sink) {
        sink(std::string(line));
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
    _previous = setTraceSink([this](const std::string& line) {
        std::lock_guard lock(_mutex);
        _lines.push_back(line);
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
        // A line counts once, however often it holds the fragment.
        if (l.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

void TraceCapture::clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
}

}  // namespace rt
