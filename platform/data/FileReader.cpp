#include "data/FileReader.h"

#include <cerrno>

#include "core/Loop.h"
#include "core/Trace.h"
#include "data/FileSource.h"

namespace rt {

FileReader::FileReader(Loop* loop, FileSource* source)
    : _loop(loop ? loop : Loop::current()), _source(source) {}

FileReader::~FileReader() {
    ++*_generation;
}

void FileReader::load(const PackageFile& file) {
    close();
    _file = file;
    _loading = true;
    if (!_loop) {
        trace("FileReader: no loop to read " + file.url() + " on", TraceLevel::Error);
        _loading = false;
        return;
    }
    schedule();
}

void FileReader::close() {
    ++*_generation;
    _stream.reset();
    _bytes.clear();
    _total = 0;
    _loading = false;
    _opened = false;
}

void FileReader::schedule() {
    std::weak_ptr<std::uint64_t> generation = _generation;
    std::uint64_t expected = *_generation;
    _loop->post([this, generation, expected] {
        auto g = generation.lock();  // expires with the reader
        if (!g || *g != expected) return;
        step();
    });
}

void FileReader::fail(int errorID, const std::string& text) {
    _stream.reset();
    _loading = false;
    ErrorEvent event(IO_ERROR, errorID, text);
    dispatchEvent(event);
}

void FileReader::step() {
    if (!_opened) {
        _opened = true;
        int errorID = EIO;
        std::string error;
        FileSource& source = _source ? *_source : FileSource::current();
        _stream = source.open(_file, errorID, error);
        if (!_stream) return fail(errorID, error);
        _total = _stream->size();
        _sizeKnown = _total > 0;
    }
    std::string error;
    switch (_stream->read(_chunkSize, _bytes, error)) {
        case FileStream::Status::Error:
            return fail(EIO, "Error reading " + _file.url() + ": " + error);
        case FileStream::Status::Pending:
            return schedule();
        case FileStream::Status::End: {
            _stream.reset();
            _loading = false;
            if (_total < _bytes.size()) _total = _bytes.size();
            Event event(COMPLETE);
            dispatchEvent(event);
            return;
        }
        case FileStream::Status::Data:
            break;
    }
    // A file of known size that is all in completes with its last chunk, not a frame later: start-up
    // reads a few dozen files one after the other, and every frame between them counts.
    bool whole = _sizeKnown && _bytes.size() >= _total;
    if (_total < _bytes.size()) _total = _bytes.size();
    // Scheduled before the dispatch so a listener's close() or reload cancels it.
    schedule();
    std::weak_ptr<std::uint64_t> alive = _generation;
    std::uint64_t expected = *_generation;
    ProgressEvent event(_bytes.size(), _total);
    dispatchEvent(event);
    auto g = alive.lock();  // expires with the reader, changes with a close() or a new load()
    if (!whole || !g || *g != expected) return;
    ++*_generation;  // the step scheduled above has nothing left to read
    _stream.reset();
    _loading = false;
    Event complete(COMPLETE);
    dispatchEvent(complete);
}

}  // namespace rt
