/*
 * Forwards analytics operations from one shared instance to a service that is attached from
 * outside. Each forwarding method asks service() for the pointer first, and a null answer means
 * the call has already been traced as dropped, so the method simply does nothing more. No session
 * or event state is kept here; the only member is the pointer, which has to be attached before
 * startSession() for a session to begin.
 */
#include "analytics/FlurryManager.h"

#include <stdexcept>

#include "app/Capabilities.h"
#include "app/ConfigSettings.h"
#include "app/Global.h"
#include "core/Trace.h"
#include "device/Analytics.h"
#include "device/SecretFingerprint.h"

namespace {

constexpr std::string_view kTag = "[FlurryManager] ";

void say(const std::string& message) {
    rt::trace(std::string(kTag) + message);
}

}  // namespace

FlurryManager& FlurryManager::getInstance() {
    // Built before the instance, whose constructor only tests that the address is not null.
    static const Guard guard;
    static FlurryManager instance(&guard);
    return instance;
}

FlurryManager::FlurryManager(const Guard* guard) {
    // A null pointer can be passed without naming Guard, so this has to be caught at run time.
    if (!guard) {
        throw std::logic_error(
            "Cannot create instance of singleton class FlurryManager, use getInstance() instead");
    }
}

rt::Analytics* FlurryManager::service(const char* operation) const {
    // The operation text serves only this trace; it does not choose what is called.
    if (!_analytics) say(std::string("no analytics service attached; ") + operation + " dropped");
    return _analytics;
}

std::string FlurryManager::flurryId() const {
    // Only the first three characters count, and case matters: a version starting "AND" picks the
    // Android key. A shorter text is taken whole and matches neither platform.
    const std::string platform = rt::Capabilities::current().version.substr(0, 3);
    // A key that the configuration does not hold becomes the empty text, the same answer as for
    // other platforms.
    if (platform == "IOS") return Global::flurryIOSAppKey().value_or("");
    if (platform == "AND") return Global::flurryAndroidAppKey().value_or("");
    return {};
}

// Two keys are involved: the per-platform one is only traced, while the session starts with the
// one from the packaged settings.
void FlurryManager::startSession() {
    // Keys are secrets of the account: the log tells them apart by fingerprint only.
    say("flurryId : " + rt::secretFingerprint(flurryId()));
    const std::string key = ConfigSettings::getInstance().getValue(APP_KEY_SETTING);
    // An empty key is reported but does not stop the call below.
    if (key.empty()) say("the packaged settings have no analytics application key (" + APP_KEY_SETTING + ")");
    if (auto* analytics = service("startSession")) analytics->startSession(key);
}

void FlurryManager::endSession() {
    if (auto* analytics = service("endSession")) analytics->endSession();
}

void FlurryManager::logEvent(const std::string& name, const rt::Json& params) {
    // Traced before the service is looked up, so the name appears in the log even when the event
    // is then dropped.
    say("EvenLoged :" + name);
    if (auto* analytics = service("logEvent")) analytics->logEvent(name, params);
}

void FlurryManager::logError(const std::string& id, const std::string& name) {
    if (auto* analytics = service("logError")) analytics->logError(id, name);
}

void FlurryManager::startTimedEvent(const std::string& name, const rt::Json& params) {
    if (auto* analytics = service("startTimedEvent")) analytics->startTimedEvent(name, params);
}

// Nothing remembers which events were started; matching this to an earlier startTimedEvent() is
// left to the service.
void FlurryManager::endTimedEvent(const std::string& name, const rt::Json& params) {
    if (auto* analytics = service("endTimedEvent")) analytics->endTimedEvent(name, params);
}

void FlurryManager::setloggingEventEnable(bool enabled) {
    if (auto* analytics = service("setloggingEventEnable")) analytics->setLoggingEnabled(enabled);
}

void FlurryManager::setUserID(const std::string& id) {
    if (auto* analytics = service("setUserID")) analytics->setUserId(id);
}

void FlurryManager::setUserAge(int32_t age) {
    if (auto* analytics = service("setUserAge")) analytics->setUserAge(age);
}

void FlurryManager::setUserGender(const std::string& gender) {
    if (auto* analytics = service("setUserGender")) analytics->setUserGender(gender);
}

void FlurryManager::setVersion(const std::string& version) {
    if (auto* analytics = service("setVersion")) analytics->setVersion(version);
}

void FlurryManager::setUserLocation(double latitude, double longitude, double horizontalAccuracy,
                                    double verticalAccuracy) {
    if (auto* analytics = service("setUserLocation")) {
        analytics->setUserLocation(latitude, longitude, horizontalAccuracy, verticalAccuracy);
    }
}

std::string FlurryManager::getFlurryVersion() {
    auto* analytics = service("getFlurryVersion");
    // Without a service the version is the empty text, so callers need no null check.
    return analytics ? analytics->agentVersion() : std::string();
}
