#include "audio/SdlSoundManager.h"

#include <algorithm>
#include <cmath>

#include "audio/ChannelFinishQueue.h"
#include "core/Loop.h"
#include "core/Trace.h"

namespace rt {
namespace {

double sanitizedVolume(double volume) {
    // NaN fails the comparison and so becomes 0, as -0.2 does; 1.5 is cut to 1.
    return volume > 0 ? std::min(volume, 1.0) : 0.0;
}

int requestedChannel(int channel) {
    // Folding all negatives into ANY_CHANNEL also keeps a caller from naming the stream, whose
    // number is -2.
    return channel >= 0 ? channel : SoundManager::ANY_CHANNEL;
}

std::string quoted(const std::string& id) {
    return "\"" + id + "\"";
}

}  // namespace

SdlSoundManager::SdlSoundManager(Loop& loop, const Options& options)
    : _loop(loop),
      _mixer(options),
      _keepDecodedBytes(options.keepDecodedBytes),
      _finished(std::make_shared<ChannelFinishQueue>()) {
    if (_mixer.isSilent()) {
        // Without a device the mixer has told why already.
        if (!_mixer.hasNoDevice())
            trace("Audio: silent output (driver " +
                  (_mixer.driverName().empty() ? "none" : _mixer.driverName()) +
                  "): sounds are timed on the loop clock");
        return;
    }
    _mixer.setFinishQueue(_finished);
    _poller = _loop.addPoller([this] { takeFinishedChannels(); });
}

SdlSoundManager::~SdlSoundManager() {
    if (_poller) _loop.removePoller(_poller);
    // Playback stops before the members are destroyed, because the stream and the sounds own the
    // data being played.
    _mixer.haltAll();
}

SoundRegistration SdlSoundManager::registerSound(const std::string& id, std::span<const std::uint8_t> bytes) {
    if (id.empty()) return SoundRegistration::failure("a sound needs an id");
    std::string error;
    MixerDevice::Chunk chunk = _mixer.decode(bytes, error);
    if (!chunk) {
        trace("Audio: sound " + quoted(id) + " not registered: " + error, TraceLevel::Warning);
        return SoundRegistration::failure("cannot decode sound " + quoted(id) + ": " + error);
    }
    stopPlaysOf(id);
    Sound sound;
    sound.lengthMs = _mixer.lengthMs(*chunk);
    // A silent output never starts a channel: the length is all its plays need.
    if (!_mixer.isSilent()) {
        if (MixerDevice::sizeOf(*chunk) <= _keepDecodedBytes)
            sound.chunk = std::move(chunk);
        else
            sound.encoded.assign(bytes.begin(), bytes.end());
    }
    _sounds[id] = std::move(sound);
    _reportedUnknown.erase(id);
    return SoundRegistration::success();
}

void SdlSoundManager::unregisterSound(const std::string& id) {
    stopPlaysOf(id);
    _sounds.erase(id);
}

bool SdlSoundManager::hasSound(const std::string& id) const {
    return _sounds.contains(id);
}

std::optional<double> SdlSoundManager::soundLengthMs(const std::string& id) const {
    auto it = _sounds.find(id);
    if (it == _sounds.end()) return std::nullopt;
    return it->second.lengthMs;
}

void SdlSoundManager::playSound(const std::string& id, double volume, int repetitions, int channel) {
    expirePlays();
    auto it = _sounds.find(id);
    if (it == _sounds.end()) {
        // The table's cues play ids that may never be registered; say so once, not on every cue.
        if (_reportedUnknown.insert(id).second)
            trace("Audio: no sound registered as " + quoted(id), TraceLevel::Warning);
        return;
    }
    startPlay(id, it->second, sanitizedVolume(volume), std::max(1, repetitions), requestedChannel(channel));
}

void SdlSoundManager::startPlay(const std::string& id, Sound& sound, double volume, int repetitions,
                                int requested) {
    if (_mixer.isSilent()) {
        _plays.push_back(Play{id, -1, volume, _loop.now() + sound.lengthMs * repetitions});
        return;
    }
    if (!sound.encoded.empty() && !sound.chunk && requested == ANY_CHANNEL &&
        startStream(id, sound, volume, repetitions))
        return;
    int channel = _mixer.hasChannel(requested) ? requested : _mixer.freeChannel();
    if (channel == requested) _mixer.halt(channel);
    if (channel < 0) {
        trace("Audio: no free channel to play " + quoted(id), TraceLevel::Warning);
        return;
    }
    // A channel the mixer calls free has finished, even if its notice has not been taken in yet.
    std::erase_if(_plays, [channel](const Play& p) { return p.channel == channel; });
    std::string error;
    if (!sound.chunk) sound.chunk = _mixer.decode(sound.encoded, error);
    Play play{id, channel, volume, 0};
    if (sound.chunk && _mixer.start(channel, *sound.chunk, repetitions, heardVolume(play), error))
        _plays.push_back(std::move(play));
    else
        trace("Audio: cannot play " + quoted(id) + ": " + error, TraceLevel::Warning);
    letGoIdle();
}

// A long sound plays on the mixer's one stream when it is free, decoded as it is heard; when the
// stream is taken (an overlapping play, another long sound) it is decoded onto a channel instead.
bool SdlSoundManager::startStream(const std::string& id, Sound& sound, double volume, int repetitions) {
    constexpr int stream = MixerDevice::STREAM_CHANNEL;
    if (_mixer.isChannelPlaying(stream)) return false;
    // Ended, even if its notice has not been taken in yet.
    std::erase_if(_plays, [](const Play& p) { return p.channel == stream; });
    // With the ended play unlisted, this closes the previous stream before a new one is opened.
    letGoIdle();
    std::string error;
    MixerDevice::Stream opened = _mixer.openStream(sound.encoded, error);
    Play play{id, stream, volume, 0};
    if (!opened || !_mixer.startStream(*opened, repetitions, heardVolume(play), error)) {
        trace("Audio: cannot stream " + quoted(id) + ", decoding it whole: " + error);
        return false;
    }
    // Ownership moves only after a successful start; on failure the local handle closes the stream
    // on return. The stream reads the sound's encoded bytes in place, so it must be let go before
    // they are replaced or erased.
    _stream = std::move(opened);
    _plays.push_back(std::move(play));
    return true;
}

bool SdlSoundManager::isPlaying(const std::string& id) const {
    expirePlays();
    return std::any_of(_plays.begin(), _plays.end(), [&](const Play& p) { return p.id == id; });
}

void SdlSoundManager::stopSound(const std::string& id) {
    expirePlays();
    stopPlaysOf(id);
}

void SdlSoundManager::stopPlaysOf(const std::string& id) {
    // A channel has at most one listed play, because startPlay unlists the former one, so halting
    // by channel cannot cut off another id's sound.
    for (const Play& p : _plays) {
        if (p.id == id) _mixer.halt(p.channel);
    }
    std::erase_if(_plays, [&](const Play& p) { return p.id == id; });
    letGoIdle();
}

void SdlSoundManager::stopAllSounds() {
    _mixer.haltAll();
    _plays.clear();
    letGoIdle();
}

void SdlSoundManager::letGoIdle() {
    auto playing = [&](auto match) { return std::any_of(_plays.begin(), _plays.end(), match); };
    for (auto& [id, sound] : _sounds) {
        const std::string& name = id;
        // Short sounds have no encoded bytes to decode from again, so their chunks stay for as
        // long as they are registered.
        if (sound.encoded.empty() || !sound.chunk) continue;
        // A play on the stream has a negative channel and does not hold the chunk, even when it
        // plays the same id.
        if (!playing([&](const Play& p) { return p.id == name && p.channel >= 0; })) sound.chunk.reset();
    }
    if (_stream && !playing([](const Play& p) { return p.channel == MixerDevice::STREAM_CHANNEL; }))
        _stream.reset();
}

size_t SdlSoundManager::decodedBytes() const {
    size_t bytes = 0;
    for (const auto& [id, sound] : _sounds) {
        if (sound.chunk) bytes += MixerDevice::sizeOf(*sound.chunk);
    }
    return bytes;
}

void SdlSoundManager::muteAll(bool mute) {
    _muted = mute;
    // Each play keeps its own volume and only the heard one changes: 0.6 goes to 0 on mute and
    // back to 0.6 on unmute. The flag is set first because heardVolume reads it.
    for (const Play& p : _plays) _mixer.setVolume(p.channel, heardVolume(p));
}

std::optional<double> SdlSoundManager::playingVolume(const std::string& id) const {
    expirePlays();
    // New plays are appended, so searching from the back finds the latest one.
    for (auto it = _plays.rbegin(); it != _plays.rend(); ++it) {
        if (it->id == id) return heardVolume(*it);
    }
    return std::nullopt;
}

size_t SdlSoundManager::activePlays() const {
    expirePlays();
    return _plays.size();
}

void SdlSoundManager::takeFinishedChannels() {
    // Polled every pass of the loop: only a finished channel can leave something to let go.
    auto finished = _finished->drain();
    if (finished.empty()) return;
    for (int channel : finished) {
        // A notice can be older than a play started since on the same channel: that one goes on.
        if (_mixer.isChannelPlaying(channel)) continue;
        std::erase_if(_plays, [channel](const Play& p) { return p.channel == channel; });
    }
    letGoIdle();
}

void SdlSoundManager::expirePlays() const {
    // Plays on a heard output are left alone here; takeFinishedChannels unlists them once their
    // notices are drained.
    if (!_mixer.isSilent()) return;
    double now = _loop.now();
    // The end itself counts as over, so a sound of zero length is gone at the next check.
    std::erase_if(_plays, [now](const Play& p) { return now >= p.endMs; });
}

}  // namespace rt
