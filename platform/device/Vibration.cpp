/*
 * Records requested vibrations in memory and traces them, turning a request away when vibration is
 * unsupported or the duration is unusable.
 */
#include "device/Vibration.h"

#include <cmath>
#include <string>

#include "core/Trace.h"
#include "device/ConfigReader.h"

namespace rt {

Vibration::Vibration() : Vibration(Config{}) {}

Vibration::Vibration(Config config) : _config(config) {}

Vibration::Config Vibration::Config::fromConfig(const ConfigReader& r) {
    Config c;
    c.supported = r.boolean("supported", c.supported);
    return c;
}

void Vibration::vibrate(double ms) {
    if (!_config.supported) {
        trace("[vibration] not supported on this device");
        return;
    }
    // Written as a negation so that NaN, which fails every comparison, is turned away along with
    // zero and negatives; isfinite() then stops infinity.
    if (!(ms > 0) || !std::isfinite(ms)) {
        trace("[vibration] ignored a vibration of " + std::to_string(ms) + " ms");
        return;
    }
    _vibrations.push_back(ms);
    trace("[vibration] vibrate " + std::to_string(std::lround(ms)) + " ms");
}

}  // namespace rt
