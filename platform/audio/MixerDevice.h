#pragma once
// The process's one audio output, opened through SDL_mixer, and the only code that talks to the mixer.
//
// When no real device can be opened (no sound hardware, or SDL_AUDIODRIVER=dummy as on CI) the mixer is
// opened on SDL's dummy driver instead, which is said in one line (the sound libraries' own complaints
// are kept off the output): sounds still decode in memory, so their ids and lengths are known, but
// the device reports itself silent and nothing is ever started on a channel. The mixer
// belongs to the whole process, so only the first device made may play; devices made while it lives
// are silent too (they still decode).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;
typedef struct _Mix_Music Mix_Music;
struct SDL_RWops;

namespace rt {

class ChannelFinishQueue;

class MixerDevice {
public:
    struct Options {
        // Never play anything even when a real device is there (headless runs, tests).
        bool silent = false;
        // Start channels even on the dummy driver, which consumes them at the real rate without
        // sound. Lets tests run the channel path; plays then end by the wall clock, not the loop's.
        bool playOnDummyDriver = false;
        int channels = 32;
        int frequency = 44100;
        // Decoded sounds up to this many bytes (about 6 s of CD-quality stereo) stay decoded between
        // plays on an output that is heard; longer ones keep their encoded bytes and are decoded when
        // a play starts, and let go when the last play of them ends.
        size_t keepDecodedBytes = size_t(1) << 20;
    };

    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    using Chunk = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
    struct StreamDeleter {
        void operator()(Mix_Music* stream) const;
    };
    using Stream = std::unique_ptr<Mix_Music, StreamDeleter>;

    // Beside its channels the mixer plays one stream, decoded bit by bit as it is heard. The channel
    // calls below take this number for it, and its finish notices come as this channel.
    static constexpr int STREAM_CHANNEL = -2;

    explicit MixerDevice(const Options& options);
    ~MixerDevice();
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    // The drivers to offer SDL when the user named none, as SDL_AUDIODRIVER lists them: empty for
    // SDL's own choice, which is kept when a PulseAudio server can be reached. When none can, the
    // PulseAudio driver is left out: its client would only find no server, after making a runtime
    // folder under /tmp and a link to it in ~/.config that stay behind.
    static std::string driversToTry(const std::vector<std::string>& available, bool pulseReachable);
    // Whether a PulseAudio server (or a stand-in that speaks its protocol) is named or has its socket
    // in the session's runtime folder or the system's.
    static bool pulseServerReachable();

    // False only when not even the dummy driver could be opened: nothing can be decoded then.
    bool canDecode() const { return _open; }
    // True when playing would not be heard; channels are never used then.
    bool isSilent() const { return !_plays; }
    // True when the output is silent because no device could be opened (which has been said).
    bool hasNoDevice() const { return _noDevice; }
    int channels() const { return _channels; }
    const std::string& driverName() const { return _driver; }

    // Decodes WAV, OGG or MP3 bytes into the output's format; nullptr with error set when it cannot.
    Chunk decode(std::span<const std::uint8_t> bytes, std::string& error) const;
    // The same from a stream, which is closed whatever the outcome (null: an error).
    Chunk decode(SDL_RWops* source, std::string& error) const;
    double lengthMs(const Mix_Chunk& chunk) const;
    // The bytes of decoded samples a chunk holds.
    static size_t sizeOf(const Mix_Chunk& chunk);

    // A stream over encoded bytes, which must stay where they are, unchanged, while it lives.
    Stream openStream(std::span<const std::uint8_t> bytes, std::string& error) const;

    // Channel control, for devices that are not silent. Volumes are 0..1.
    bool hasChannel(int channel) const { return _plays && channel >= 0 && channel < _channels; }
    int freeChannel() const;
    bool start(int channel, Mix_Chunk& chunk, int repetitions, double volume, std::string& error);
    bool startStream(Mix_Music& stream, int repetitions, double volume, std::string& error);
    void setVolume(int channel, double volume);
    void halt(int channel);
    void haltAll();
    bool isChannelPlaying(int channel) const;

    // Where the mixer's finish notices go (they come on the audio thread). Only the playing device
    // receives them; the queue is held weakly.
    void setFinishQueue(const std::shared_ptr<ChannelFinishQueue>& queue);

private:
    bool _open = false;
    bool _plays = false;
    bool _noDevice = false;
    int _channels = 0;
    int _frequency = 0;
    int _outputChannels = 0;
    int _bytesPerSample = 0;
    std::string _driver;
};

}  // namespace rt
