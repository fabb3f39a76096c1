#include "device/DeviceServices.h"

#include <utility>

#include "core/Trace.h"
#include "device/ExtensionContext.h"

namespace rt {

namespace {

SocialNetwork::Config withSigner(SocialNetwork::Config social, const std::filesystem::path& dataDir) {
    SocialNetwork::resolveSigner(social, dataDir);
    return social;
}

}  // namespace

DeviceServices::DeviceServices(Loop& loop, DeviceConfig config, std::filesystem::path dataDir)
    : _social(loop, withSigner(std::move(config.social), dataDir)),
      _store(loop, std::move(config.store),
             dataDir.empty() ? std::filesystem::path() : dataDir / OWNED_PURCHASES_FILE),
      _analytics(loop, std::move(dataDir), std::move(config.analytics)),
      _ads(loop, config.ads),
      _push(loop, std::move(config.push)),
      _vibration(config.vibration),
      _mail(std::move(config.mail)) {}

std::unique_ptr<DeviceServices> DeviceServices::fromFile(Loop& loop, const std::filesystem::path& deviceFile,
                                                         std::filesystem::path dataDir) {
    return std::make_unique<DeviceServices>(loop, DeviceConfig::fromFile(deviceFile), std::move(dataDir));
}

std::unique_ptr<DeviceServices> DeviceServices::fromJsonText(Loop& loop, std::string_view json,
                                                             std::filesystem::path dataDir) {
    return std::make_unique<DeviceServices>(loop, DeviceConfig::fromText(json), std::move(dataDir));
}

std::shared_ptr<ExtensionContext> DeviceServices::createExtensionContext(
    const std::string& extensionId, const std::string& contextType) const {
    (void)contextType;
    // The result can still be null here, without a trace, when the mail extension is configured as
    // unavailable.
    if (extensionId == DeviceMail::EXTENSION_ID) return _mail.createContext();
    trace("[extension] no extension " + extensionId + " on this device");
    return nullptr;
}

}  // namespace rt
