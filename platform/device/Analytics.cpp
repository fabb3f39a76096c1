/*
 * Records sessions, events and user details as JSON, one object per line, appended to a file in
 * the data directory. The public calls build an object and hand it to write, which opens the file
 * on first use, adds the times, masks the session key and flushes. When analytics are disabled or
 * the file cannot be opened, the lines are dropped and callers are not told. The switch for
 * logging holds back events and timed events only, not sessions, errors or user details.
 */
#include "device/Analytics.h"

#include <chrono>
#include <ctime>
#include <system_error>
#include <utility>

#include "core/Loop.h"
#include "core/Trace.h"
#include "device/ConfigReader.h"
#include "device/SecretFingerprint.h"

namespace rt {
namespace {

void say(const std::string& line) {
    trace("[analytics] " + line);
}

std::string utcNow() {
    auto now = std::chrono::system_clock::now();
    // Only the part below a second: 12345678 ms gives 678, printed as ".678".
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return text;
}

}  // namespace

Analytics::Config Analytics::Config::fromConfig(const ConfigReader& r) {
    Config c;
    c.enabled = r.boolean("enabled", c.enabled);
    std::string name = r.text("file", c.fileName);
    // The file stays inside the data directory whatever the device file says.
    std::filesystem::path plain = std::filesystem::path(name).filename();
    // "logs/a.txt" is refused because its file name "a.txt" differs from the whole text. "." and
    // ".." need their own test, as each is equal to its own file name.
    if (plain.empty() || plain != std::filesystem::path(name) || name == "." || name == "..") {
        trace("Device file: " + r.path() + ".file must be a plain file name; keeping " + c.fileName,
              TraceLevel::Warning);
    } else {
        c.fileName = name;
    }
    return c;
}

Analytics::Analytics(Loop& loop, std::filesystem::path dataDir)
    : Analytics(loop, std::move(dataDir), Config{}) {}

Analytics::Analytics(Loop& loop, std::filesystem::path dataDir, Config config)
    : _loop(loop), _dataDir(std::move(dataDir)), _config(std::move(config)) {}

// An empty result means that nothing is recorded; openFile relies on it.
std::filesystem::path Analytics::filePath() const {
    if (!_config.enabled || _dataDir.empty()) return {};
    return _dataDir / _config.fileName;
}

bool Analytics::openFile() {
    if (_file.is_open()) return true;
    // A failure is remembered for the life of the object: it is traced once, and later lines do
    // not try the disk again.
    if (_openFailed) return false;
    auto path = filePath();
    if (path.empty()) {
        _openFailed = true;
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(_dataDir, ec);
    // Append mode keeps the lines of earlier runs.
    _file.open(path, std::ios::app);
    if (!_file) {
        _openFailed = true;
        say("cannot write " + path.string() + "; analytics are not recorded");
        return false;
    }
    return true;
}

void Analytics::write(nlohmann::json line) {
    if (!openFile()) return;
    // Set here so that each line carries both clocks; a "time" or "loopMs" already in the object
    // would be overwritten.
    line["time"] = utcNow();
    line["loopMs"] = _loop.now();
    // Texts from the game may hold anything; replace bad UTF-8 rather than throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Not even an event that happens to carry the key writes it out.
    if (_key.size() >= 4) {
        std::string fingerprint = secretFingerprint(_key);
        for (auto at = text.find(_key); at != std::string::npos;
             at = text.find(_key, at + fingerprint.size())) {
            text.replace(at, _key.size(), fingerprint);
        }
    }
    _file << text << '\n';
    // Flushed line by line, so lines already written are not lost in the stream's buffer if the
    // process dies.
    _file.flush();
}

void Analytics::startSession(const std::string& key) {
    _inSession = true;
    // Set before the first write, so that the session's own start line is masked as well.
    _key = key;
    std::string fingerprint = secretFingerprint(key);
    say("session start (key " + fingerprint + ")");
    write({{"kind", "sessionStart"}, {"key", fingerprint}});
}

void Analytics::endSession() {
    say("session end");
    // _key is kept on purpose of masking: lines written after the session still have it replaced.
    _inSession = false;
    write({{"kind", "sessionEnd"}});
}

void Analytics::logEvent(const std::string& name, const nlohmann::json& params) {
    if (!_loggingEnabled) return;
    nlohmann::json line = {{"kind", "event"}, {"name", name}};
    // params stays nested under its own field, so its names cannot collide with "kind" or "name".
    // A null value leaves the field out.
    if (!params.is_null()) line["params"] = params;
    // Written only for events outside a session; a line without the field belongs to one.
    if (!_inSession) line["inSession"] = false;
    write(std::move(line));
}

void Analytics::logError(const std::string& id, const std::string& message) {
    write({{"kind", "error"}, {"id", id}, {"message", message}});
}

void Analytics::startTimedEvent(const std::string& name, const nlohmann::json& params) {
    if (!_loggingEnabled) return;
    nlohmann::json line = {{"kind", "timedEventStart"}, {"name", name}};
    if (!params.is_null()) line["params"] = params;
    write(std::move(line));
}

// Start and end are independent lines: no duration is computed, and an end without a start is
// written too. A reader has to pair them by name and time.
void Analytics::endTimedEvent(const std::string& name, const nlohmann::json& params) {
    if (!_loggingEnabled) return;
    nlohmann::json line = {{"kind", "timedEventEnd"}, {"name", name}};
    if (!params.is_null()) line["params"] = params;
    write(std::move(line));
}

void Analytics::setLoggingEnabled(bool enabled) {
    _loggingEnabled = enabled;
}

void Analytics::setUserId(const std::string& id) {
    write({{"kind", "userId"}, {"value", id}});
}

void Analytics::setUserAge(int age) {
    write({{"kind", "userAge"}, {"value", age}});
}

void Analytics::setUserGender(const std::string& gender) {
    write({{"kind", "userGender"}, {"value", gender}});
}

void Analytics::setVersion(const std::string& version) {
    write({{"kind", "version"}, {"value", version}});
}

void Analytics::setUserLocation(double latitude, double longitude, double horizontalAccuracy,
                                double verticalAccuracy) {
    write({{"kind", "userLocation"},
           {"latitude", latitude},
           {"longitude", longitude},
           {"horizontalAccuracy", horizontalAccuracy},
           {"verticalAccuracy", verticalAccuracy}});
}

}  // namespace rt
