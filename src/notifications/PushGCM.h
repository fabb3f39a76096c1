#pragma once
// The push notifier of the device's push service. Once initialised it registers the device with the
// sender id of the packaged settings and tells the game's web service the registration id for the
// signed-in player -- at once when the id is known, and again after every login success of the run,
// so that a player who signs in later also gets it. Incoming messages and payloads are kept and
// have no effect.
#include <optional>
#include <string>

#include "core/Signal.h"
#include "utils/notifications/Push.h"

namespace rt {
class AppLifecycle;
class DeviceServices;
class Event;
class PushRegistration;
}  // namespace rt

class PushGCM : public Push {
public:
    static inline const std::string CLASS_NAME = "PushGCM";
    static inline const std::string SENDER_ID_SETTING = "push_sender_id";
    static inline const std::string REGISTER_PATH = "/pushnotify/regdeviceid";
    // Ids this long or shorter are not real registration ids and are never uploaded.
    static constexpr size_t MIN_UPLOAD_LENGTH = 16;

    PushGCM();
    ~PushGCM() override;

    // The sender id of the packaged settings.
    static std::string GCM_SENDER_ID();

    // Hooks the device's push service and registers; a second call does nothing.
    void initialize() override;
    void localMessage(int32_t when, const std::string& title, const std::string& message) override;

    const std::optional<std::string>& getDeviceRegistrationId() const { return _registrationId; }
    void checkPendingFromLaunchPayload();
    void handlePayload() {}
    const std::string& lastPayload() const { return _payload; }

    // Sends the registration id for the signed-in player when it is worth sending (see the rules in
    // the source); true when a request left.
    bool uploadRegistrationId();

private:
    rt::PushRegistration* push() const;
    void onRegistered(rt::Event& event);
    void onUnregistered(rt::Event& event);
    void onMessage(rt::Event& event);
    void onInvoke();
    void onLoginSuccess();

    // The device service hooked, while it is still the attached one.
    rt::DeviceServices* _services = nullptr;
    rt::AppLifecycle* _invokeSource = nullptr;
    bool _initialized = false;
    std::optional<std::string> _registrationId;
    std::string _payload;
    rt::ScopedConnections _connections;
};
