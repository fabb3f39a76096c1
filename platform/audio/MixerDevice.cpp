#include "audio/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "audio/AlsaErrorSilencer.h"
#include "audio/ChannelFinishQueue.h"
#include "core/Trace.h"

namespace rt {
namespace {

// The mixer is one per process and its finish callback takes no user data, so the bookkeeping of who
// opened it and where finish notices go has to live at file scope. Two locks: the finish callback runs
// on the audio thread (or inside Mix_HaltChannel on ours) and must never wait for the open/close lock,
// which is held while channels are halted.
struct MixerState {
    std::mutex lifeMutex;
    int users = 0;
    bool playerTaken = false;
    bool noDevice = false;  // the open mixer is the dummy stand-in for a device that could not be opened

    std::mutex finishMutex;
    // Weak, so a late callback finds nothing once the queue's owner has dropped it.
    std::weak_ptr<ChannelFinishQueue> finishQueue;
};

MixerState& mixerState() {
    static MixerState state;
    return state;
}

// Takes a strong reference under the lock and pushes after releasing it: the queue outlives the
// push, and the lock is held only briefly.
void onChannelFinished(int channel) {
    std::shared_ptr<ChannelFinishQueue> queue;
    {
        std::lock_guard lock(mixerState().finishMutex);
        queue = mixerState().finishQueue.lock();
    }
    if (queue) queue->push(channel);
}

// The mixer's music callback names no channel, so the stream reports under its own number.
void onStreamFinished() {
    onChannelFinished(MixerDevice::STREAM_CHANNEL);
}

// Maps 0 to 1 onto the mixer's 0 to 128: 0.5 gives 64, and 1.7 is cut to 128. The negated test
// also turns NaN into silence.
int mixerVolume(double volume) {
    if (!(volume > 0)) return 0;
    return static_cast<int>(std::lround(std::min(volume, 1.0) * MIX_MAX_VOLUME));
}

// Opens SDL's audio and the mixer on the given driver, or on the first of a comma-separated list that
// works when switching is false; why it could not, in `why`.
bool openOutput(const std::string& drivers, bool switching, const MixerDevice::Options& options,
                std::string& why) {
    if (!drivers.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
    int rc = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (!drivers.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (rc < 0) {
        why = std::string("no audio driver: ") + SDL_GetError();
        return false;
    }
    // When something else already holds SDL's audio, the hint is not read again: switch directly.
    const char* current = SDL_GetCurrentAudioDriver();
    if (switching && (!current || drivers != current) && SDL_AudioInit(drivers.c_str()) < 0) {
        why = "cannot switch to the " + drivers + " driver: " + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    if (Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, 2, 1024) < 0) {
        why = std::string("cannot open the audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

std::vector<std::string> availableDrivers() {
    std::vector<std::string> names;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        if (const char* name = SDL_GetAudioDriver(i)) names.emplace_back(name);
    }
    return names;
}

bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool openMixer(const MixerDevice::Options& options, bool& noDevice) {
    std::string why;
    noDevice = false;
    {
        // A driver the user named (SDL reads SDL_AUDIODRIVER as its hint) is theirs to choose.
        const std::string drivers =
            SDL_GetHint(SDL_HINT_AUDIODRIVER)
                ? std::string()
                : MixerDevice::driversToTry(availableDrivers(), MixerDevice::pulseServerReachable());
        AlsaErrorSilencer quiet;
        if (openOutput(drivers, false, options, why)) return true;
    }
    trace("Audio: no sound device to play on (" + why + "): carrying on without sound", TraceLevel::Warning);
    noDevice = true;
    if (openOutput("dummy", true, options, why)) return true;
    trace("Audio: " + why, TraceLevel::Warning);
    return false;
}

}  // namespace

std::string MixerDevice::driversToTry(const std::vector<std::string>& available, bool pulseReachable) {
    if (pulseReachable) return {};
    std::string list;
    for (const auto& name : available) {
        // SDL tries the file-writing and the silent driver only when asked for them by name.
        if (name == "pulseaudio" || name == "disk" || name == "dummy") continue;
        list += (list.empty() ? "" : ",") + name;
    }
    return list;
}

bool MixerDevice::pulseServerReachable() {
    const char* server = std::getenv("PULSE_SERVER");
    if (server && *server) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime && exists(std::string(runtime) + "/pulse/native")) return true;
    return exists("/run/pulse/native") || exists("/var/run/pulse/native");
}

void MixerDevice::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    if (chunk) Mix_FreeChunk(chunk);
}

void MixerDevice::StreamDeleter::operator()(Mix_Music* stream) const {
    if (stream) Mix_FreeMusic(stream);
}

MixerDevice::MixerDevice(const Options& options) {
    auto& state = mixerState();
    std::lock_guard lock(state.lifeMutex);
    if (state.users == 0) {
        if (!openMixer(options, state.noDevice)) return;
        Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        Mix_AllocateChannels(std::max(1, options.channels));
    }
    ++state.users;
    _open = true;
    _noDevice = state.noDevice;
    const char* driver = SDL_GetCurrentAudioDriver();
    _driver = driver ? driver : "";
    _channels = Mix_AllocateChannels(-1);
    Uint16 format = 0;
    Mix_QuerySpec(&_frequency, &format, &_outputChannels);
    _bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    _plays = !options.silent && (_driver != "dummy" || options.playOnDummyDriver) && !state.playerTaken;
    if (_plays) {
        state.playerTaken = true;
        Mix_ChannelFinished(&onChannelFinished);
        Mix_HookMusicFinished(&onStreamFinished);
    }
}

MixerDevice::~MixerDevice() {
    if (!_open) return;
    auto& state = mixerState();
    std::lock_guard lock(state.lifeMutex);
    if (_plays) {
        // Unhooked before halting, because halting calls the finish callback and would report
        // channels nobody is waiting for.
        Mix_ChannelFinished(nullptr);
        Mix_HookMusicFinished(nullptr);
        setFinishQueue(nullptr);
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        state.playerTaken = false;
    }
    // Other devices still need the output. The last one undoes the opening in reverse order.
    if (--state.users > 0) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

MixerDevice::Chunk MixerDevice::decode(std::span<const std::uint8_t> bytes, std::string& error) const {
    if (!_open) {
        error = "no audio output to decode for";
        return nullptr;
    }
    if (bytes.empty()) {
        error = "no sound data";
        return nullptr;
    }
    // SDL takes the size as an int.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "sound data too large";
        return nullptr;
    }
    // SDL reads the caller's bytes in place; they need to last only for this call, since the chunk
    // holds its own decoded samples.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    return decode(rw, error);
}

// Takes over source: it is closed on every path that receives one, even with no output open.
MixerDevice::Chunk MixerDevice::decode(SDL_RWops* source, std::string& error) const {
    if (!source) {
        error = "no sound data";
        return nullptr;
    }
    // The mixer's own closing is not used: it leaves the stream open when the bytes do not decode.
    Chunk chunk(_open ? Mix_LoadWAV_RW(source, 0) : nullptr);
    SDL_RWclose(source);
    if (!_open) {
        error = "no audio output to decode for";
        return nullptr;
    }
    if (!chunk) {
        error = Mix_GetError();
        if (error.empty()) error = "cannot decode the sound";
    }
    return chunk;
}

// At 44100 Hz, two channels and 2 bytes a sample, a second is 176400 bytes, so a chunk of 88200
// lasts 500 ms.
double MixerDevice::lengthMs(const Mix_Chunk& chunk) const {
    double bytesPerSecond = static_cast<double>(_frequency) * _outputChannels * _bytesPerSample;
    if (bytesPerSecond <= 0) return 0;
    return chunk.alen * 1000.0 / bytesPerSecond;
}

// Unlike a chunk, a stream is decoded while it plays, so the caller must keep bytes alive and
// unchanged until the stream is freed.
MixerDevice::Stream MixerDevice::openStream(std::span<const std::uint8_t> bytes, std::string& error) const {
    if (!_plays) {
        error = "no output to play a stream on";
        return nullptr;
    }
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = bytes.empty() ? "no sound data" : "sound data too large";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    // The stream closes rw when it is freed, and on failure too.
    Stream stream(Mix_LoadMUS_RW(rw, 1));
    if (!stream) {
        error = Mix_GetError();
        if (error.empty()) error = "cannot open the sound as a stream";
    }
    return stream;
}

// The size of the decoded samples, not of the encoded data they came from.
size_t MixerDevice::sizeOf(const Mix_Chunk& chunk) {
    return chunk.alen;
}

// Gives the lowest idle channel, or -1. Nothing is reserved: until start is called, the same
// channel may be returned again.
int MixerDevice::freeChannel() const {
    if (!_plays) return -1;
    for (int channel = 0; channel < _channels; ++channel) {
        if (!Mix_Playing(channel)) return channel;
    }
    return -1;
}

bool MixerDevice::start(int channel, Mix_Chunk& chunk, int repetitions, double volume, std::string& error) {
    if (!_plays || channel < 0 || channel >= _channels) {
        error = "no channel to play on";
        return false;
    }
    // The volume goes on before the first sample, so a muted start is never heard.
    Mix_Volume(channel, mixerVolume(volume));
    // The mixer counts repeats after the first play: 3 repetitions become 2 loops, and 0 or 1
    // become none.
    if (Mix_PlayChannel(channel, &chunk, std::max(1, repetitions) - 1) < 0) {
        error = Mix_GetError();
        return false;
    }
    return true;
}

bool MixerDevice::startStream(Mix_Music& stream, int repetitions, double volume, std::string& error) {
    if (!_plays) {
        error = "no output to play a stream on";
        return false;
    }
    Mix_VolumeMusic(mixerVolume(volume));
    // The count is of plays, 1 (or 0) playing once.
    if (Mix_PlayMusic(&stream, std::max(1, repetitions)) < 0) {
        error = Mix_GetError();
        return false;
    }
    return true;
}

// The stream's number is tested first, and other negative ones are dropped, because the mixer
// reads -1 as every channel.
void MixerDevice::setVolume(int channel, double volume) {
    if (!_plays) return;
    if (channel == STREAM_CHANNEL)
        Mix_VolumeMusic(mixerVolume(volume));
    else if (channel >= 0)
        Mix_Volume(channel, mixerVolume(volume));
}

void MixerDevice::halt(int channel) {
    if (!_plays) return;
    if (channel == STREAM_CHANNEL)
        Mix_HaltMusic();
    else if (channel >= 0)
        Mix_HaltChannel(channel);
}

void MixerDevice::haltAll() {
    if (!_plays) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
}

// For -1 the mixer would count all playing channels, hence the range test.
bool MixerDevice::isChannelPlaying(int channel) const {
    if (!_plays) return false;
    if (channel == STREAM_CHANNEL) return Mix_PlayingMusic() != 0;
    return channel >= 0 && Mix_Playing(channel) != 0;
}

// Keeps no ownership, so the caller must hold the queue for as long as it wants notices; null
// stops them. A device that does not play is ignored and cannot redirect the player's notices.
void MixerDevice::setFinishQueue(const std::shared_ptr<ChannelFinishQueue>& queue) {
    if (!_plays) return;
    std::lock_guard lock(mixerState().finishMutex);
    mixerState().finishQueue = queue;
}

}  // namespace rt
