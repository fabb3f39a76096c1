#pragma once
// The simulated native services of the device, one of each, built from the device file: social
// network, store billing, analytics, interstitial ads, push registration, vibration, device mail and
// the external browser. Extensions reached by name are found through createExtensionContext().
//
// The services post to the loop and must not outlive it.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "device/Analytics.h"
#include "device/DeviceConfig.h"
#include "device/DeviceMail.h"
#include "device/ExternalBrowser.h"
#include "device/InterstitialAds.h"
#include "device/PushRegistration.h"
#include "device/SocialNetwork.h"
#include "device/StoreBilling.h"
#include "device/Vibration.h"

namespace rt {

class ExtensionContext;
class Loop;

class DeviceServices {
public:
    // In the data directory: the store's purchases not consumed yet.
    static constexpr const char* OWNED_PURCHASES_FILE = "store-purchases.json";

    // dataDir: where analytics, the store's owned purchases and the social network's key file are
    // written (nothing is written when empty).
    DeviceServices(Loop& loop, DeviceConfig config, std::filesystem::path dataDir);
    DeviceServices(const DeviceServices&) = delete;
    DeviceServices& operator=(const DeviceServices&) = delete;

    // A bad or missing file, or bad JSON text, gives the built-in device (and a trace).
    static std::unique_ptr<DeviceServices> fromFile(Loop& loop, const std::filesystem::path& deviceFile,
                                                    std::filesystem::path dataDir);
    static std::unique_ptr<DeviceServices> fromJsonText(Loop& loop, std::string_view json,
                                                        std::filesystem::path dataDir);

    SocialNetwork& social() { return _social; }
    StoreBilling& store() { return _store; }
    Analytics& analytics() { return _analytics; }
    InterstitialAds& ads() { return _ads; }
    PushRegistration& push() { return _push; }
    Vibration& vibration() { return _vibration; }
    DeviceMail& mail() { return _mail; }
    ExternalBrowser& browser() { return _browser; }

    // The context of a native extension reached by function name, or nullptr when the device does not
    // have that extension.
    std::shared_ptr<ExtensionContext> createExtensionContext(const std::string& extensionId,
                                                             const std::string& contextType = {}) const;

private:
    SocialNetwork _social;
    StoreBilling _store;
    Analytics _analytics;
    InterstitialAds _ads;
    PushRegistration _push;
    Vibration _vibration;
    DeviceMail _mail;
    ExternalBrowser _browser;
};

}  // namespace rt
