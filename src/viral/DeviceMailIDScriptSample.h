#pragma once
// The bridge to the device-mail extension: the mail address of the account set up on the device.
// Making it on a device without the extension fails with the extension's error text.
#include <memory>
#include <optional>
#include <string>

namespace rt {
class ExtensionContext;
}

class DeviceMailIDScriptSample {
public:
    static inline const std::string EXTENSION_ID = "com.example.androiddevicedata";
    static inline const std::string NOT_SUPPORTED =
        "Volume native extension is not supported on this platform.";

    // Throws std::runtime_error(NOT_SUPPORTED) when the device gives no extension context.
    DeviceMailIDScriptSample();

    // The device account's address; none when the extension gives no answer at all.
    std::optional<std::string> showDeviceMailID() const;
    void init() const;

private:
    std::shared_ptr<rt::ExtensionContext> _context;
};
