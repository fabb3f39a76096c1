/*
 * Keeps a registered and a registering flag that decide what registerDevice returns: the id, or a
 * wait for the one timer that ends in a success or an error event. The id is fixed at
 * construction, so registering again after an unregister gives the same one. Unregistering and
 * injected messages skip that timer and post their events to the loop.
 */
#include "device/PushRegistration.h"

#include <cstdio>
#include <random>
#include <utility>

#include "core/Trace.h"
#include "device/ConfigReader.h"
#include "device/PushEvent.h"

namespace rt {
namespace {

void say(const std::string& line) {
    trace("[push] " + line);
}

// Twenty random bytes become 40 hex digits, so the id has 44 characters with its prefix; a byte of
// 5 is written as 05.
std::string madeUpId() {
    std::random_device device;
    std::string id = "sim-";
    char two[3];
    for (int i = 0; i < 20; ++i) {
        std::snprintf(two, sizeof two, "%02x", static_cast<unsigned>(device() & 0xff));
        id += two;
    }
    return id;
}

}  // namespace

PushRegistration::Config PushRegistration::Config::fromConfig(const ConfigReader& r) {
    Config c;
    c.supported = r.boolean("supported", c.supported);
    c.registeredBefore = r.boolean("registeredBefore", c.registeredBefore);
    c.registrationId = r.text("registrationId", c.registrationId);
    c.registerMs = r.number("registerMs", c.registerMs);
    c.fails = r.boolean("fails", c.fails);
    c.launchPayload = r.optionalText("launchPayload");
    return c;
}

PushRegistration::PushRegistration(Loop& loop) : PushRegistration(loop, Config{}) {}

// The id and the flag read _config, not the moved-from parameter; this relies on _config being
// declared before them in the class.
PushRegistration::PushRegistration(Loop& loop, Config config)
    : _config(std::move(config)),
      _later(loop),
      _id(_config.registrationId.empty() ? madeUpId() : _config.registrationId),
      _registered(_config.registeredBefore) {}

void PushRegistration::dispatchLater(PushEvent event) {
    _later.post([this, event = std::move(event)]() mutable { dispatchEvent(event); });
}

std::string PushRegistration::registerDevice(const std::string& senderId) {
    if (!_config.supported) {
        say("register ignored: no push on this device");
        return "unsupported";
    }
    _senderId = senderId;
    say("register with sender " + senderId);
    if (_registered) return REGISTERED_PREFIX + _id;
    // A second call during the wait starts no second timer; the one event answers both.
    if (_registering) return REGISTERING;
    _registering = true;
    _later.after(_config.registerMs, [this] {
        // Cleared on failure too, so the next call can try again, even from the error listener.
        _registering = false;
        if (_config.fails) {
            PushEvent failed(PushEvent::REGISTRATION_ERROR);
            failed.error = "registration refused";
            dispatchEvent(failed);
            return;
        }
        _registered = true;
        PushEvent done(PushEvent::REGISTERED);
        done.deviceRegistrationId = _id;
        dispatchEvent(done);
    });
    return REGISTERING;
}

std::string PushRegistration::checkPendingFromLaunch() {
    if (!_config.launchPayload) return NO_PAYLOAD;
    std::string payload = std::move(*_config.launchPayload);
    // A moved-from optional still holds a value, so it is emptied here to make the next call
    // return NO_PAYLOAD.
    _config.launchPayload.reset();
    return payload;
}

void PushRegistration::unregisterDevice() {
    if (!_config.supported) return;
    say("unregister");
    _registered = false;
    dispatchLater(PushEvent(PushEvent::UNREGISTERED));
}

void PushRegistration::injectMessage(const std::string& message) {
    PushEvent event(PushEvent::MESSAGE);
    event.message = message;
    dispatchLater(std::move(event));
}

void PushRegistration::injectError(const std::string& error, bool recoverable) {
    PushEvent event(recoverable ? PushEvent::RECOVERABLE_ERROR : PushEvent::REGISTRATION_ERROR);
    event.error = error;
    dispatchLater(std::move(event));
}

}  // namespace rt
