#pragma once
// A sound manager for tests: decodes nothing and plays nothing, but records every command in order as
// a text line and keeps just enough state for callers that ask before they act:
//   "register <id>", "unregister <id>", "play <id> <volume> <repetitions>[ <channel>]", "stop <id>",
//   "stopAll", "mute true", "mute false".
// Queries (is-playing, has-sound, lengths) are not recorded. A play of a registered id goes on until it
// is stopped or the test ends it with finish(); a play of an unknown id is recorded but plays nothing.
#include <map>
#include <string>
#include <vector>

#include "audio/SoundManager.h"

namespace rt {

class RecordingSoundManager : public SoundManager {
public:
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

    // Scripting.
    // Registrations fail with this error while it is not empty (empty bytes always fail).
    void setRegistrationError(std::string error) { _registrationError = std::move(error); }
    // The length reported for sounds registered afterwards under id (1000 ms unless set).
    void setSoundLength(const std::string& id, double ms) { _lengths[id] = ms; }
    // Ends every play of id as if it had run its course (recorded as nothing).
    void finish(const std::string& id) { _playing.erase(id); }

    const std::vector<std::string>& log() const { return _log; }
    void clearLog() { _log.clear(); }

private:
    std::vector<std::string> _log;
    std::map<std::string, double> _registered;
    std::map<std::string, double> _lengths;
    std::map<std::string, int> _playing;
    std::string _registrationError;
    bool _muted = false;
};

}  // namespace rt
