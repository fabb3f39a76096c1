#pragma once
// The simulated push registration service. registerDevice() answers at once with a text: for a device
// registered before, "registrationID:" and the id, and nothing else follows; otherwise "registering",
// and the id arrives later with a PushEvent::REGISTERED (after which the device counts as registered
// before, so a second registration answers at once). A payload left from launch is handed out once;
// tests inject messages and errors, which arrive later on the loop.
#include <optional>
#include <string>

#include "core/Event.h"
#include "device/DeferredCalls.h"
#include "device/PushEvent.h"

namespace rt {

class ConfigReader;
class Loop;

class PushRegistration : public EventDispatcher {
public:
    static constexpr const char* REGISTERED_PREFIX = "registrationID:";
    static constexpr const char* REGISTERING = "registering";
    static constexpr const char* NO_PAYLOAD = "false";

    struct Config {
        bool supported = true;
        bool registeredBefore = false;
        std::string registrationId;  // made up when empty
        double registerMs = 200;     // how long a first registration takes
        bool fails = false;          // a first registration ends in an error event
        std::optional<std::string> launchPayload;

        static Config fromConfig(const ConfigReader& reader);
    };

    explicit PushRegistration(Loop& loop);
    PushRegistration(Loop& loop, Config config);

    bool isSupported() const { return _config.supported; }
    std::string registerDevice(const std::string& senderId);
    std::optional<std::string> registrationId() const {
        return _registered ? std::optional(_id) : std::nullopt;
    }
    const std::string& senderId() const { return _senderId; }
    // The payload that started the application, once; NO_PAYLOAD when there is none (left).
    std::string checkPendingFromLaunch();
    void unregisterDevice();

    // Scripting.
    void injectMessage(const std::string& message);
    void injectError(const std::string& error, bool recoverable = false);

    Config& config() { return _config; }

private:
    void dispatchLater(PushEvent event);

    Config _config;
    DeferredCalls _later;
    std::string _id;
    std::string _senderId;
    bool _registered = false;
    bool _registering = false;
};

}  // namespace rt
