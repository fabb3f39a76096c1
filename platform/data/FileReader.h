#pragma once
// Reads a packaged file asynchronously on the loop, one chunk per frame, dispatching
//   "progress" (ProgressEvent: bytesLoaded, bytesTotal) after every chunk,
//   "complete" once the whole file is in bytes() (an empty file sends no progress; a file of known
//              size completes right after the progress of its last chunk),
//   "ioError"  (ErrorEvent: errno-style errorID, text) when the file is missing, refused or unreadable.
// Nothing is dispatched inside load(). The bytes come from FileSource::current() unless a source is
// given. Destroying the reader, close() or a new load() stops a read in progress without events.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ErrorEvent.h"
#include "core/Event.h"
#include "data/FileStream.h"
#include "data/PackageFile.h"
#include "data/ProgressEvent.h"

namespace rt {

class FileSource;
class Loop;

class FileReader : public EventDispatcher {
public:
    static constexpr const char* PROGRESS = ProgressEvent::PROGRESS;
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* IO_ERROR = ErrorEvent::IO_ERROR;
    // A chunk a frame: large enough that start-up's pictures and sounds (a few MB) take a few frames,
    // not a hundred; a chunk from the page cache costs well under a millisecond.
    static constexpr std::size_t DEFAULT_CHUNK_SIZE = 1024 * 1024;

    // Without a loop the reader uses Loop::current(); without a source, FileSource::current() at load().
    explicit FileReader(Loop* loop = nullptr, FileSource* source = nullptr);
    ~FileReader() override;

    void load(const PackageFile& file);
    void load(std::string_view urlOrPath) { load(PackageFile(urlOrPath)); }
    void close();

    bool loading() const { return _loading; }
    const PackageFile& file() const { return _file; }
    std::uint64_t bytesLoaded() const { return _bytes.size(); }
    std::uint64_t bytesTotal() const { return _total; }
    const std::vector<std::uint8_t>& bytes() const { return _bytes; }
    std::vector<std::uint8_t> takeBytes() { return std::move(_bytes); }
    std::string text() const { return std::string(_bytes.begin(), _bytes.end()); }

    std::size_t chunkSize() const { return _chunkSize; }
    void setChunkSize(std::size_t bytes) { _chunkSize = bytes > 0 ? bytes : DEFAULT_CHUNK_SIZE; }

private:
    void schedule();
    void step();
    void fail(int errorID, const std::string& text);

    Loop* _loop;
    FileSource* _source;
    PackageFile _file;
    std::unique_ptr<FileStream> _stream;
    std::vector<std::uint8_t> _bytes;
    std::uint64_t _total = 0;
    std::size_t _chunkSize = DEFAULT_CHUNK_SIZE;
    bool _loading = false;
    bool _opened = false;
    bool _sizeKnown = false;
    // Bumped by every load and close, so a step posted for an earlier read does nothing.
    std::shared_ptr<std::uint64_t> _generation = std::make_shared<std::uint64_t>(0);
};

}  // namespace rt
