#pragma once
// The simulated vibration extension: vibrations are recorded and traced, nothing moves.
#include <vector>

namespace rt {

class ConfigReader;

class Vibration {
public:
    struct Config {
        bool supported = true;
        static Config fromConfig(const ConfigReader& reader);
    };

    Vibration();
    explicit Vibration(Config config);

    bool isSupported() const { return _config.supported; }
    // Ignored (and traced) where vibration is not supported, or for a duration that is not positive.
    void vibrate(double ms);
    // The durations of the vibrations done, in order.
    const std::vector<double>& vibrations() const { return _vibrations; }

    Config& config() { return _config; }

private:
    Config _config;
    std::vector<double> _vibrations;
};

}  // namespace rt
