#pragma once
// The analytics manager: hands every operation to the device's analytics service, which writes one
// JSON line per session start, event and session end to a file in the user's data directory.
//
// The application key the session starts with is a packaged setting (APP_KEY_SETTING). Neither it nor
// the per-platform key of the remote configuration ever reaches the trace as it stands: only their
// fingerprints are written, and the service itself records the session key as a fingerprint.
#include <cstdint>
#include <string>

#include "analytics/FlurryManagerInetrface.h"

namespace rt {
class Analytics;
}  // namespace rt

class FlurryManager : public FlurryManagerInetrface {
    // Only getInstance() can name the guard; any other construction (a null guard) throws.
    struct Guard {};

public:
    // The packaged setting ("ConfigSetting.xml") holding the analytics application key.
    static inline const std::string APP_KEY_SETTING = "analytics_app_key";

    static FlurryManager& getInstance();

    explicit FlurryManager(const Guard* guard);

    // The device's analytics service (not owned). The shell attaches it at start and detaches it
    // (nullptr) before the service goes away. While none is attached, calls are dropped with a trace.
    void setAnalytics(rt::Analytics* analytics) { _analytics = analytics; }
    rt::Analytics* analytics() const { return _analytics; }

    void startSession() override;
    std::string flurryId() const override;
    void setUserID(const std::string& id) override;
    void setUserAge(int32_t age) override;
    void setUserGender(const std::string& gender) override;
    void setVersion(const std::string& version) override;
    void setUserLocation(double latitude, double longitude, double horizontalAccuracy,
                         double verticalAccuracy) override;
    void endSession() override;
    void setloggingEventEnable(bool enabled) override;
    void logEvent(const std::string& name, const rt::Json& params = nullptr) override;
    void logError(const std::string& id, const std::string& name) override;
    void startTimedEvent(const std::string& name, const rt::Json& params = nullptr) override;
    void endTimedEvent(const std::string& name, const rt::Json& params = nullptr) override;
    std::string getFlurryVersion() override;

private:
    // The attached service, or nullptr after tracing that the operation is dropped.
    rt::Analytics* service(const char* operation) const;

    rt::Analytics* _analytics = nullptr;
};
