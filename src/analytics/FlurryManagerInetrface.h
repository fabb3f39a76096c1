#pragma once
// The analytics service as the game sees it: one session per run, named events and a few user
// properties. Callers reach it only through FlurryManagerFactory.
#include <cstdint>
#include <string>

#include "net/Json.h"

class FlurryManagerInetrface {
public:
    virtual ~FlurryManagerInetrface() = default;

    virtual void startSession() = 0;
    // The per-platform analytics key of the remote configuration (empty on other platforms).
    virtual std::string flurryId() const = 0;
    virtual void setUserID(const std::string& id) = 0;
    virtual void setUserAge(int32_t age) = 0;
    virtual void setUserGender(const std::string& gender) = 0;
    virtual void setVersion(const std::string& version) = 0;
    virtual void setUserLocation(double latitude, double longitude, double horizontalAccuracy,
                                 double verticalAccuracy) = 0;
    virtual void endSession() = 0;
    virtual void setloggingEventEnable(bool enabled) = 0;
    // params: any value; the callers pass a plain text or nothing (null).
    virtual void logEvent(const std::string& name, const rt::Json& params = nullptr) = 0;
    virtual void logError(const std::string& id, const std::string& name) = 0;
    virtual void startTimedEvent(const std::string& name, const rt::Json& params = nullptr) = 0;
    virtual void endTimedEvent(const std::string& name, const rt::Json& params = nullptr) = 0;
    virtual std::string getFlurryVersion() = 0;
};
