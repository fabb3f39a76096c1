#pragma once
// Where the game finds the device's native services. The shell attaches the one DeviceServices of
// the run at start-up and detaches it (nullptr) at shutdown, before the services go; the game asks
// here every time and never keeps the pointer, so nothing calls into a device that is gone. While
// none is attached, services() is null and the callers treat every extension as missing.
namespace rt {

class DeviceServices;

class DeviceAccess {
public:
    DeviceAccess() = delete;

    static void attach(DeviceServices* services) { _services = services; }
    static void detach() { _services = nullptr; }
    static DeviceServices* services() { return _services; }
    // held, while it is still the attached device; null once it has been detached (or replaced).
    // For objects that hooked into the device and may outlive it.
    static DeviceServices* stillAttached(DeviceServices* held) {
        return held && held == _services ? held : nullptr;
    }

private:
    static inline DeviceServices* _services = nullptr;
};

}  // namespace rt
