#pragma once
// The simulated analytics service: sessions and named events written as JSON lines to a file in the
// data directory, one line per call, each with the wall-clock time ("time", UTC) and the loop's clock
// ("loopMs"). The session key is never written or traced as it stands: only its fingerprint is.
//
// Lines: {"kind":"sessionStart","key":"#1a2b3c4d"}, {"kind":"event","name":..,"params":..},
// {"kind":"sessionEnd"}, and one kind per user property ("userId", "userAge", ...). Events logged while
// no session runs are still written, marked "inSession":false. With event logging switched off, events
// are dropped. A file that cannot be written is reported once; the calls go on working.
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace rt {

class ConfigReader;
class Loop;

class Analytics {
public:
    struct Config {
        bool enabled = true;
        std::string fileName = "analytics.jsonl";

        static Config fromConfig(const ConfigReader& reader);
    };

    // An empty data directory writes nothing.
    Analytics(Loop& loop, std::filesystem::path dataDir);
    Analytics(Loop& loop, std::filesystem::path dataDir, Config config);

    void startSession(const std::string& key);
    void endSession();
    bool inSession() const { return _inSession; }

    // params: any JSON value (callers pass a text, an object or nothing).
    void logEvent(const std::string& name, const nlohmann::json& params = nullptr);
    void logError(const std::string& id, const std::string& message);
    void startTimedEvent(const std::string& name, const nlohmann::json& params = nullptr);
    void endTimedEvent(const std::string& name, const nlohmann::json& params = nullptr);
    void setLoggingEnabled(bool enabled);

    void setUserId(const std::string& id);
    void setUserAge(int age);
    void setUserGender(const std::string& gender);
    void setVersion(const std::string& version);
    void setUserLocation(double latitude, double longitude, double horizontalAccuracy,
                         double verticalAccuracy);

    std::string agentVersion() const { return "sim-1.0"; }
    // Where the lines go (empty when nothing is written).
    std::filesystem::path filePath() const;

private:
    void write(nlohmann::json line);
    bool openFile();

    Loop& _loop;
    std::filesystem::path _dataDir;
    Config _config;
    std::ofstream _file;
    std::string _key;  // held only to keep it out of the file
    bool _openFailed = false;
    bool _inSession = false;
    bool _loggingEnabled = true;
};

}  // namespace rt
