/*
 * Serves package files from memory as a test scripts them. Each path maps to a shared state, and
 * an open stream reads from that same state, so bytes fed or an error set later reach streams
 * already open. Declaring a file or setting its content puts a new state in the map instead, and a
 * stream opened earlier keeps the old one.
 */
#include "data/FakeFileSource.h"

#include <algorithm>
#include <cerrno>

#include "data/PackageFile.h"

namespace rt {
namespace {

// FileState is private to FakeFileSource, so this class takes it as a parameter, which open()
// supplies.
template <class State>
class FakeStream : public FileStream {
public:
    explicit FakeStream(std::shared_ptr<State> state) : _state(std::move(state)) {}

    std::uint64_t size() const override { return _state->size; }

    Status read(std::size_t maxBytes, std::vector<std::uint8_t>& out, std::string& error) override {
        // An error wins over bytes still waiting. Those in turn come before the end: with 100
        // waiting and maxBytes 40, reads give 40, 40 and 20, and only the next one reports End or
        // Pending.
        if (!_state->error.empty()) {
            error = _state->error;
            return Status::Error;
        }
        auto& waiting = _state->waiting;
        if (!waiting.empty()) {
            size_t n = std::min(maxBytes, waiting.size());
            out.insert(out.end(), waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(n));
            waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(n));
            return Status::Data;
        }
        return _state->finished ? Status::End : Status::Pending;
    }

private:
    std::shared_ptr<State> _state;
};

std::string key(std::string_view path) {
    // Normalised like the paths open() looks up, so "app:/a.png" and "./a.png" share one entry.
    return PackageFile(path).relativePath();
}

}  // namespace

FakeFileSource::FakeFileSource() {
    install(*this);
}

FakeFileSource::~FakeFileSource() {
    uninstall(*this);
}

std::shared_ptr<FakeFileSource::FileState> FakeFileSource::state(std::string_view path) {
    // Feeding, finishing or failing an undeclared path creates it, with size 0, meaning unknown.
    auto& slot = _files[key(path)];
    if (!slot) slot = std::make_shared<FileState>();
    return slot;
}

void FakeFileSource::declare(std::string_view path, std::uint64_t size) {
    auto s = std::make_shared<FileState>();
    s->size = size;
    _files[key(path)] = s;
}

void FakeFileSource::setContent(std::string_view path, std::vector<std::uint8_t> bytes) {
    auto s = std::make_shared<FileState>();
    s->size = bytes.size();
    s->waiting = std::move(bytes);
    s->finished = true;
    _files[key(path)] = s;
}

void FakeFileSource::setContent(std::string_view path, std::string_view text) {
    setContent(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

void FakeFileSource::feed(std::string_view path, const std::vector<std::uint8_t>& bytes) {
    auto s = state(path);
    s->waiting.insert(s->waiting.end(), bytes.begin(), bytes.end());
}

void FakeFileSource::finish(std::string_view path) {
    state(path)->finished = true;
}

void FakeFileSource::fail(std::string_view path, std::string error) {
    // An empty text would read as no error, so it gets a default.
    state(path)->error = error.empty() ? "read failed" : std::move(error);
}

void FakeFileSource::remove(std::string_view path) {
    auto it = _files.find(key(path));
    if (it != _files.end()) _files.erase(it);
}

std::unique_ptr<FileStream> FakeFileSource::open(const PackageFile& file, int& errorID, std::string& error) {
    // Recorded before the lookup, so failed opens are listed too.
    _opened.push_back(file.relativePath());
    auto it = _files.find(file.relativePath());
    if (file.isRefused() || it == _files.end()) {
        errorID = ENOENT;
        error = "File not found: " + file.url();
        return nullptr;
    }
    return std::make_unique<FakeStream<FileState>>(it->second);
}

}  // namespace rt
