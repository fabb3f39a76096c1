#pragma once
// The device-mail extension: the address of the mail account set up on the device, read by function
// name through an extension context. Its functions: "getMailId" (the address as a text, or null when
// the device gives no answer) and "init" (true).
#include <memory>
#include <optional>
#include <string>

namespace rt {

class ConfigReader;
class ExtensionContext;

class DeviceMail {
public:
    static constexpr const char* EXTENSION_ID = "com.example.androiddevicedata";
    static constexpr const char* GET_MAIL_ID = "getMailId";
    static constexpr const char* INIT = "init";

    struct Config {
        bool available = true;  // the extension exists on this device
        // Nothing by default: a desktop has no device account, and one shared made-up address would make
        // every guest on a shared service the same player.
        std::optional<std::string> address;

        static Config fromConfig(const ConfigReader& reader);
    };

    DeviceMail();
    explicit DeviceMail(Config config);

    // The extension's context, or nullptr when the extension is not on this device.
    std::shared_ptr<ExtensionContext> createContext() const;

    Config& config() { return *_config; }

private:
    // Shared with the contexts handed out, which may outlive this object.
    std::shared_ptr<Config> _config;
};

}  // namespace rt
