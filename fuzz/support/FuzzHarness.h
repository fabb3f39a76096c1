#pragma once
// What every fuzz program shares: a quiet log (a reader that refuses bad input traces a line for it,
// and thousands of lines a second would drown the fuzzer's own report), one loop on a manual clock
// for the readers that read on the loop, packaged files served from memory, and the fake transport
// for the web-service clients.
//
// The harness lives for the whole run and is never destroyed: the game's singletons keep readers
// bound to the loop they were first used on (a loop made per input would leave them pointing at a
// dead one), and at exit the transport registry, a thread-local, goes before any static would.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/Clock.h"
#include "core/Loop.h"
#include "core/Trace.h"
#include "data/FakeFileSource.h"
#include "net/FakeHttpClient.h"

namespace fuzz {

class Harness {
public:
    static Harness& get() {
        static Harness* harness = new Harness;
        return *harness;
    }

    // Fresh fakes for each input: both remember every file opened and every request sent, which over
    // a long run would grow without bound.
    void beginInput() {
        _http.reset();
        _files.reset();
        _files = std::make_unique<rt::FakeFileSource>();
        _http = std::make_unique<rt::FakeHttpClient>(_loop);
    }

    rt::Loop& loop() { return _loop; }
    rt::FakeFileSource& files() { return *_files; }
    rt::FakeHttpClient& http() { return *_http; }

    // Serves text as the whole packaged file at path (a path relative to the application folder).
    void serve(std::string_view path, const std::uint8_t* data, std::size_t size) {
        _files->setContent(path, std::vector<std::uint8_t>(data, data + size));
    }

    // Runs frames until done() holds or a frame budget is spent: a file of any size the fuzzer makes
    // is read in a handful of chunks, and an answer is delivered on the next frame.
    template <class Done>
    void runUntil(Done done, int maxFrames = 64) {
        for (int i = 0; i < maxFrames && !done(); ++i) _loop.advance(16);
    }
    // Frames enough for a file of size bytes to be read to its end (one chunk a frame) and handled.
    static int framesToRead(std::size_t size) { return 4 + static_cast<int>(size / (64 * 1024)); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) _loop.advance(16);
    }

private:
    Harness() : _loop(_clock) {
        rt::setTraceSink([](rt::TraceLevel, const std::string&) {});
        _loop.makeCurrent();
        _loop.setSleepBetweenFrames(false);
        _files = std::make_unique<rt::FakeFileSource>();
        _http = std::make_unique<rt::FakeHttpClient>(_loop);
    }

    std::shared_ptr<rt::ManualClock> _clock = std::make_shared<rt::ManualClock>();
    rt::Loop _loop;
    std::unique_ptr<rt::FakeFileSource> _files;
    std::unique_ptr<rt::FakeHttpClient> _http;
};

// The bytes as text (answers and documents are byte strings; the readers take them as they come).
inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A failed expectation of a fuzz program: abort, so that libFuzzer keeps the input as a crash.
[[noreturn]] void fail(const char* what);

}  // namespace fuzz

#define FUZZ_EXPECT(condition)                                  \
    do {                                                        \
        if (!(condition)) ::fuzz::fail("expected " #condition); \
    } while (0)
