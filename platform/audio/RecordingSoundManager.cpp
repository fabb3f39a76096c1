/*
 * Turns each sound command into a text line before deciding anything, so refused registrations and
 * plays of unknown ids show up in the log too. Queries are answered from two maps, the registered
 * ids with their lengths and the play counts, and an id enters the second only while it is in the
 * first.
 */
#include "audio/RecordingSoundManager.h"

#include <charconv>

namespace rt {
namespace {

// Gives the shortest text that reads back as the same double, whatever the locale: 1.0 becomes 1
// and 0.25 stays 0.25.
std::string number(double value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string("nan");
}

}  // namespace

SoundRegistration RecordingSoundManager::registerSound(const std::string& id,
                                                       std::span<const std::uint8_t> bytes) {
    _log.push_back("register " + id);
    // Both refusals return before any state changes, so a failed registration leaves an earlier
    // sound under the id registered and playing.
    if (bytes.empty()) return SoundRegistration::failure("cannot decode sound \"" + id + "\": no sound data");
    if (!_registrationError.empty()) return SoundRegistration::failure(_registrationError);
    _playing.erase(id);
    auto length = _lengths.find(id);
    _registered[id] = length == _lengths.end() ? 1000.0 : length->second;
    return SoundRegistration::success();
}

void RecordingSoundManager::unregisterSound(const std::string& id) {
    _log.push_back("unregister " + id);
    _playing.erase(id);
    _registered.erase(id);
}

bool RecordingSoundManager::hasSound(const std::string& id) const {
    return _registered.contains(id);
}

std::optional<double> RecordingSoundManager::soundLengthMs(const std::string& id) const {
    auto it = _registered.find(id);
    if (it == _registered.end()) return std::nullopt;
    return it->second;
}

void RecordingSoundManager::playSound(const std::string& id, double volume, int repetitions, int channel) {
    std::string line = "play " + id + " " + number(volume) + " " + std::to_string(repetitions);
    if (channel != ANY_CHANNEL) line += " " + std::to_string(channel);
    _log.push_back(line);
    // isPlaying tests only that the key is present, so one stop ends two overlapping plays
    // together.
    if (_registered.contains(id)) ++_playing[id];
}

bool RecordingSoundManager::isPlaying(const std::string& id) const {
    return _playing.contains(id);
}

void RecordingSoundManager::stopSound(const std::string& id) {
    _log.push_back("stop " + id);
    _playing.erase(id);
}

void RecordingSoundManager::stopAllSounds() {
    _log.push_back("stopAll");
    _playing.clear();
}

void RecordingSoundManager::muteAll(bool mute) {
    _log.push_back(mute ? "mute true" : "mute false");
    _muted = mute;
}

}  // namespace rt
