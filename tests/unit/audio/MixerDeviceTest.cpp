/*
 * Checks the mixer device at three points: decoding a stream, choosing audio drivers, and starting
 * up on a machine that may have no sound. The decoding test wraps memory streams so that closes
 * counts how often they are closed, and resets that counter for each case. The start-up test
 * changes environment variables and redirects standard error through scoped helpers, which put
 * both back when they are destroyed.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "TestWav.h"
#include "audio/MixerDevice.h"
#include "audio/SdlSoundManager.h"
#include "core/Loop.h"
#include "core/Trace.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Streams over memory that count how often they are closed.
int closes = 0;
// The stream's own close function, saved by countedStream. It is a global because SDL takes a
// plain function pointer, which can't carry state; it must be set before countingClose runs.
int (*memoryClose)(SDL_RWops*) = nullptr;

// Passes the call on after counting, since the original function is what frees the SDL_RWops.
int countingClose(SDL_RWops* rw) {
    ++closes;
    return memoryClose(rw);
}

// SDL reads straight from the given memory without copying it, so bytes must outlive the stream.
// SDL returns null for an empty buffer, so cases need at least one byte.
SDL_RWops* countedStream(const Bytes& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    memoryClose = rw->close;
    rw->close = &countingClose;
    return rw;
}

// decode takes over the stream whether or not it succeeds: a count of 0 would be a leak, and 2 a
// second close of freed memory.
TEST(MixerDeviceDecoding, TheStreamIsClosedOnceWhateverTheBytesAre) {
    rt::MixerDevice device(rt::MixerDevice::Options{.silent = true});
    ASSERT_TRUE(device.canDecode());
    const Bytes wav = testwav::tone(50);
    struct Case {
        const char* name;
        Bytes bytes;
        bool decodes;
    };
    // The single byte 0x52 is the letter R, the start of a RIFF header with nothing behind it.
    const std::vector<Case> cases = {
        {"a WAV tone", wav, true},
        {"a truncated WAV", Bytes(wav.begin(), wav.begin() + 20), false},
        {"text", Bytes{'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'}, false},
        {"one byte", Bytes{0x52}, false},
    };
    for (const auto& c : cases) {
        closes = 0;
        std::string error;
        SDL_RWops* rw = countedStream(c.bytes);
        ASSERT_NE(rw, nullptr) << c.name;
        auto chunk = device.decode(rw, error);
        EXPECT_EQ(chunk != nullptr, c.decodes) << c.name;
        // Success and message exclude each other: a chunk comes with an empty error, and a missing
        // chunk with some text.
        EXPECT_EQ(error.empty(), c.decodes) << c.name << ": " << error;
        EXPECT_EQ(closes, 1) << c.name;
    }
}

TEST(MixerDriverChoice, PulseAudioIsLeftOutOnlyWhenNoServerCanBeReached) {
    const std::vector<std::string> sdls = {"pulseaudio", "alsa", "sndio", "pipewire", "dsp", "disk", "dummy"};
    struct Case {
        const char* name;
        std::vector<std::string> available;
        bool pulseReachable;
        std::string expected;
    };
    // An empty result leaves the choice to SDL. Without a server, pulseaudio, disk and dummy drop
    // out of the seven names and the other four keep their order; in the last case nothing is
    // left, so the result is empty again.
    const std::vector<Case> cases = {
        {"a server is there: SDL's own choice", sdls, true, ""},
        {"no server: the rest in SDL's order, never the demand-only ones", sdls, false,
         "alsa,sndio,pipewire,dsp"},
        {"nothing else to try: SDL's own choice", {"pulseaudio", "dummy"}, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::MixerDevice::driversToTry(c.available, c.pulseReachable), c.expected) << c.name;
}

// An environment variable set or cleared for the test's duration.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // The old value is copied because setenv and unsetenv may invalidate the pointer from
        // getenv. An empty optional means the variable was not set, which differs from set but
        // empty.
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old)
            ::setenv(_name, _old->c_str(), 1);
        else
            ::unsetenv(_name);
    }

private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* _name;
    std::optional<std::string> _old;
};

// Standard error, fd 2, written to a file while it lives.
class StderrToFile {
public:
    explicit StderrToFile(const std::string& path) {
        // Text buffered so far belongs to the old target, so it is flushed before the descriptor
        // changes.
        std::fflush(stderr);
        _saved = ::dup(2);
        std::FILE* file = std::fopen(path.c_str(), "w");
        ::dup2(::fileno(file), 2);
        // Closes only the extra descriptor; fd 2 is a duplicate and keeps the file open. Working
        // on the descriptor also catches C libraries that write to standard error themselves.
        std::fclose(file);
    }
    ~StderrToFile() {
        // Flushed while fd 2 still leads to the file; after the dup2 the remaining text would go
        // to the real standard error.
        std::fflush(stderr);
        ::dup2(_saved, 2);
        ::close(_saved);
    }

private:
    int _saved = -1;
};

// The start-up a player meets on a machine without sound (CI has none), with the driver left to the
// program as in a plain run under xvfb-run: no session runtime folder, no PulseAudio server.
TEST(MixerDeviceStartUp, TheSoundLibrariesKeepQuietAndNoDeviceIsSaidOnce) {
    ScopedEnv driver("SDL_AUDIODRIVER", nullptr);
    ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
    ScopedEnv server("PULSE_SERVER", nullptr);
    testutil::TempDir dir("hc-audio");
    const std::string errors = dir.file("stderr");
    rt::TraceCapture traces;
    {
        // Declared first and so destroyed last, which makes the capture span both the start-up and
        // the shutdown of the sound manager. The block ends before the file is read.
        StderrToFile capture(errors);
        rt::Loop loop(std::make_shared<rt::ManualClock>());
        rt::SdlSoundManager sounds(loop, rt::MixerDevice::Options{.silent = true});
    }
    std::ifstream in(errors);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written.find("ALSA lib"), std::string::npos) << written;
    // The PulseAudio client leaves its runtime folder's link in the configuration folder (this test's
    // own home) whenever it is tried.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(config, nullptr);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(config) / "pulse"));
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(home) / ".config/pulse"));
    // Without this trace a device was opened, so the messages expected below don't apply.
    if (traces.count("no sound device to play on") == 0) {
        std::printf("this machine has a sound device: only the libraries' silence was checked\n");
        return;
    }
    EXPECT_EQ(traces.count("Audio:"), 1u) << ::testing::PrintToString(traces.lines());
    EXPECT_EQ(traces.count("carrying on without sound"), 1u);
}

}  // namespace
