#pragma once
// The sound manager the game plays through: sounds registered under text ids, played at a volume for a
// number of repetitions, stopped one by one or all together, and muted as a whole.
//
// Shared rules of every implementation:
// - A volume is 0..1 (values outside are clamped, NaN counts as 0).
// - A repetition count of 1 plays once, n plays n times back to back; counts below 1 play once.
// - The channel picks the mixer channel to play on: ANY_CHANNEL (-1, the default) takes the first free
//   one; a channel of the mixer's range stops what plays there and plays on it; any other value counts
//   as ANY_CHANNEL.
// - Playing an id that is not registered plays nothing and is not an error.
// - While muted every sound is silent, also the ones started during the mute; unmuting gives the sounds
//   still playing their own volumes back. Muted sounds still count as playing.
// - Several plays of one id overlap; stopping the id stops all of them.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "audio/SoundRegistration.h"

namespace rt {

class SoundManager {
public:
    static constexpr double DEFAULT_VOLUME = 1.0;
    static constexpr int DEFAULT_REPETITIONS = 1;
    static constexpr int ANY_CHANNEL = -1;

    virtual ~SoundManager() = default;

    // Decodes encoded bytes (WAV, OGG, MP3) and keeps the sound under id, replacing (and stopping) a sound
    // already registered under it. Bytes that cannot be decoded leave the id as it was.
    virtual SoundRegistration registerSound(const std::string& id, std::span<const std::uint8_t> bytes) = 0;
    virtual void unregisterSound(const std::string& id) = 0;
    virtual bool hasSound(const std::string& id) const = 0;
    // The decoded length of one repetition of the sound, or nothing for an unknown id.
    virtual std::optional<double> soundLengthMs(const std::string& id) const = 0;

    virtual void playSound(const std::string& id, double volume = DEFAULT_VOLUME,
                           int repetitions = DEFAULT_REPETITIONS, int channel = ANY_CHANNEL) = 0;
    virtual bool isPlaying(const std::string& id) const = 0;
    virtual void stopSound(const std::string& id) = 0;
    virtual void stopAllSounds() = 0;

    virtual void muteAll(bool mute = true) = 0;
    void unmuteAll() { muteAll(false); }
    virtual bool isMuted() const = 0;
};

}  // namespace rt
