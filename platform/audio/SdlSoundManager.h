#pragma once
// The sound manager on SDL_mixer.
//
// With a device that is heard, each play takes a mixer channel and the sound plays until the mixer
// reports the channel finished. Those reports come on the audio thread; they are queued and taken in on
// the loop thread by a poller at the start of the next frame, so is-playing turns false on the frame
// after the sound ended and no game state is ever touched from the audio thread.
//
// With a silent output (no device, the dummy driver, or Options::silent) nothing is started on the mixer,
// but everything else goes on as if it were: sounds are decoded, so their lengths are known, and a play
// lasts its decoded length times its repetitions measured on the loop's clock. A manual or scaled clock
// therefore moves sounds along with the rest of the game, and is-playing stays meaningful.
//
// Decoded samples take about ten times the encoded bytes (a 37 s score some 6.5 MB), so they are held
// only where they are heard: a silent output keeps just each sound's length, and a heard one keeps
// short sounds decoded (Options::keepDecodedBytes) but long ones encoded. A long sound plays on the
// mixer's one stream, decoded as it is heard; a play that finds the stream taken, or asks for a
// channel, decodes it whole onto a channel. Either is let go when its play has ended or was stopped.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/MixerDevice.h"
#include "audio/SoundManager.h"
#include "core/Signal.h"

namespace rt {

class ChannelFinishQueue;
class Loop;

class SdlSoundManager : public SoundManager {
public:
    using Options = MixerDevice::Options;

    explicit SdlSoundManager(Loop& loop, const Options& options = Options());
    ~SdlSoundManager() override;
    SdlSoundManager(const SdlSoundManager&) = delete;
    SdlSoundManager& operator=(const SdlSoundManager&) = delete;

    SoundRegistration registerSound(const std::string& id, std::span<const std::uint8_t> bytes) override;
    void unregisterSound(const std::string& id) override;
    bool hasSound(const std::string& id) const override;
    std::optional<double> soundLengthMs(const std::string& id) const override;

    void playSound(const std::string& id, double volume = DEFAULT_VOLUME,
                   int repetitions = DEFAULT_REPETITIONS, int channel = ANY_CHANNEL) override;
    bool isPlaying(const std::string& id) const override;
    void stopSound(const std::string& id) override;
    void stopAllSounds() override;

    void muteAll(bool mute = true) override;
    bool isMuted() const override { return _muted; }

    // True when nothing is heard and plays are timed on the loop clock.
    bool isSilent() const { return _mixer.isSilent(); }
    // Plays going on now (every overlapping play of an id counts).
    size_t activePlays() const;
    // The volume the latest play of id is heard at now (0 while muted), or nothing when it is not playing.
    std::optional<double> playingVolume(const std::string& id) const;
    // Bytes of decoded samples held now, over every sound.
    size_t decodedBytes() const;

private:
    struct Sound {
        MixerDevice::Chunk chunk;           // decoded samples, while kept or playing
        std::vector<std::uint8_t> encoded;  // what they are decoded from again when let go between plays
        double lengthMs = 0;
    };
    struct Play {
        std::string id;
        int channel = -1;  // -1 on a silent output
        double volume = 1;
        double endMs = 0;  // silent output only: when the last repetition ends on the loop clock
    };

    void startPlay(const std::string& id, Sound& sound, double volume, int repetitions, int channel);
    void takeFinishedChannels();
    // Drops plays that have ended: silent ones by the clock, others as the mixer reported.
    void expirePlays() const;
    bool startStream(const std::string& id, Sound& sound, double volume, int repetitions);
    void stopPlaysOf(const std::string& id);
    // Lets go of what long sounds were decoded or streamed for, once no play of it is left.
    void letGoIdle();
    double heardVolume(const Play& play) const { return _muted ? 0.0 : play.volume; }

    Loop& _loop;
    MixerDevice _mixer;
    std::map<std::string, Sound> _sounds;
    MixerDevice::Stream _stream;  // the long sound on the mixer's stream; reads its sound's bytes
    mutable std::vector<Play> _plays;
    std::set<std::string> _reportedUnknown;
    size_t _keepDecodedBytes;
    std::shared_ptr<ChannelFinishQueue> _finished;
    ListenerId _poller = 0;
    bool _muted = false;
};

}  // namespace rt
