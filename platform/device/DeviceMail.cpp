/*
 * Offers the device's mail address as a named function on an ExtensionContext. Each
 * createContext() call builds a new context over the same shared configuration. Availability is
 * therefore decided when the context is created, the address at each call.
 */
#include "device/DeviceMail.h"

#include "core/Trace.h"
#include "device/ConfigReader.h"
#include "device/ExtensionContext.h"

namespace rt {

DeviceMail::DeviceMail() : DeviceMail(Config{}) {}

DeviceMail::DeviceMail(Config config) : _config(std::make_shared<Config>(std::move(config))) {}

DeviceMail::Config DeviceMail::Config::fromConfig(const ConfigReader& r) {
    Config c;
    c.available = r.boolean("available", c.available);
    // A missing, null or non-text address all end up as no address.
    c.address = r.optionalText("address");
    return c;
}

std::shared_ptr<ExtensionContext> DeviceMail::createContext() const {
    if (!_config->available) return nullptr;
    auto context = std::make_shared<ExtensionContext>(EXTENSION_ID);
    // The address is read when asked, so a test may change the configuration after the context exists.
    context->define(GET_MAIL_ID, [config = _config](const std::vector<nlohmann::json>&) -> nlohmann::json {
        if (!config->address) {
            trace("[mail] the device gives no mail address");
            // The caller gets the same null as for an unknown function; only the trace tells the
            // two apart.
            return nullptr;
        }
        trace("[mail] device mail address asked");
        return *config->address;
    });
    context->define(INIT, [](const std::vector<nlohmann::json>&) -> nlohmann::json { return true; });
    return context;
}

}  // namespace rt
