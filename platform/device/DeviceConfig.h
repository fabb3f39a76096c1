#pragma once
// The device file: how the simulated device services behave. Every section and field is optional;
// whatever is missing, of the wrong kind or unreadable keeps its built-in default (and is traced).
//
// {
//   "social":    {"supported", "networkSupported", "sessionOpen", "login": "ask|success|cancel|fail",
//                 "graph": "success|fail", "dialog": "finished|cancelled|failed", "delayMs",
//                 "profile": {"id", "name", "first_name", "email", "birthday", "gender"},
//                 "friends": [{"id", "name", "first_name", "installed"}],
//                 "share": {"available", "result"}, "mail": {"available", "result"},
//                 "tweet": {"available", "result"},    (each result may be "ask": the player answers)
//                 "signingKey": "<64 hex digits>"},     (the seed of the network's signing key)
//   "store":     {"supported", "becomesReady", "delayMs", "outcome": "success|cancel|userCancel|fail",
//                 "outcomes": {"<product id>": "<outcome>"}, "packageName",
//                 "sheet": "ask|buy|cancel|fail", "listings": {"<product id>": {"title", "price"}}},
//   "analytics": {"enabled", "file"},
//   "ads":       {"supported", "load": "success|fail", "loadMs", "showMs", "reloadAfterClose",
//                 "answer": "close|leave|none"},
//   "push":      {"supported", "registeredBefore", "registrationId", "registerMs", "fails", "launchPayload"},
//   "vibration": {"supported"},
//   "mail":      {"available", "address"}
// }
#include <filesystem>
#include <string_view>

#include "device/Analytics.h"
#include "device/DeviceMail.h"
#include "device/InterstitialAds.h"
#include "device/PushRegistration.h"
#include "device/SocialNetwork.h"
#include "device/StoreBilling.h"
#include "device/Vibration.h"

namespace rt {

struct DeviceConfig {
    SocialNetwork::Config social = SocialNetwork::Config::defaults();
    StoreBilling::Config store;
    Analytics::Config analytics;
    InterstitialAds::Config ads;
    PushRegistration::Config push;
    Vibration::Config vibration;
    DeviceMail::Config mail;

    static DeviceConfig fromJson(const nlohmann::json& json);
    // Text that is not a JSON object gives the defaults.
    static DeviceConfig fromText(std::string_view text);
    // An empty path gives the defaults; a file that cannot be read gives the defaults too.
    static DeviceConfig fromFile(const std::filesystem::path& path);
};

}  // namespace rt
