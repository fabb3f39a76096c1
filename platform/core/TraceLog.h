#pragma once
// A desktop program's log: while it lives, every traced line goes to a file, stamped with the time
// and its level, and stderr gets only warnings and errors -- or every line, when asked. The file is
// kept to a bounded size: once it passes maxBytes it becomes the one ".old" file beside it (replacing
// the one before) and a new file starts, so the log never takes more than twice maxBytes.
//
// Lines may come from any thread (the in-process service traces from its own); the sink it installs
// holds the log's state, so a line traced while the log goes away is still handled safely. When the
// log goes, its file is closed and the sink stays: what objects of static duration trace on the way
// out still keeps to the rule for stderr.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "core/Trace.h"

namespace rt {

class TraceLog {
public:
    static constexpr std::uintmax_t DEFAULT_MAX_BYTES = 4u * 1024 * 1024;

    struct Options {
        std::filesystem::path file;
        // Every line on stderr too, not only warnings and errors.
        bool everyLineToStderr = false;
        std::uintmax_t maxBytes = DEFAULT_MAX_BYTES;
    };

    // Opens (appends to) the file, making its folder; a file that cannot be written leaves stderr as
    // the only output and says so there.
    explicit TraceLog(Options options);
    // Closes the file; stderr keeps its rule for the rest of the process.
    ~TraceLog();
    TraceLog(const TraceLog&) = delete;
    TraceLog& operator=(const TraceLog&) = delete;

    bool isWriting() const;
    const std::filesystem::path& file() const { return _file; }
    // The file a full log is moved to.
    static std::filesystem::path oldFile(const std::filesystem::path& file);

private:
    struct State;
    std::filesystem::path _file;
    std::shared_ptr<State> _state;
};

}  // namespace rt
