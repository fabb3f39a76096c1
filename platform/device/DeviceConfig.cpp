#include "device/DeviceConfig.h"

#include <fstream>
#include <iterator>
#include <string>

#include "core/Trace.h"
#include "device/ConfigReader.h"
#include "net/Json.h"

namespace rt {

DeviceConfig DeviceConfig::fromJson(const nlohmann::json& json) {
    // This name starts the path in traces, as in "device.analytics.file".
    ConfigReader root(json, "device");
    DeviceConfig c;
    c.social = SocialNetwork::Config::fromConfig(root.section("social"));
    c.store = StoreBilling::Config::fromConfig(root.section("store"));
    c.analytics = Analytics::Config::fromConfig(root.section("analytics"));
    c.ads = InterstitialAds::Config::fromConfig(root.section("ads"));
    c.push = PushRegistration::Config::fromConfig(root.section("push"));
    c.vibration = Vibration::Config::fromConfig(root.section("vibration"));
    c.mail = DeviceMail::Config::fromConfig(root.section("mail"));
    return c;
}

DeviceConfig DeviceConfig::fromText(std::string_view text) {
    auto json = parseJson(text);
    if (!json || !json->is_object()) {
        trace("Device file: not a JSON object; using the built-in device", TraceLevel::Warning);
        return DeviceConfig();
    }
    return fromJson(*json);
}

DeviceConfig DeviceConfig::fromFile(const std::filesystem::path& path) {
    if (path.empty()) return DeviceConfig();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        trace("Device file: cannot read " + path.string() + "; using the built-in device",
              TraceLevel::Warning);
        return DeviceConfig();
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return fromText(text);
}

}  // namespace rt
