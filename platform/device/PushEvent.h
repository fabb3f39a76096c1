#pragma once
// The events of the push registration service, with the type names the push extension uses.
#include <string>
#include <utility>

#include "core/Event.h"

namespace rt {

class PushEvent : public Event {
public:
    static constexpr const char* REGISTERED = "GCMEvent.REGISTERED";
    static constexpr const char* UNREGISTERED = "GCMEvent.UNREGISTERED";
    static constexpr const char* MESSAGE = "GCMEvent.MESSAGE";
    static constexpr const char* REGISTRATION_ERROR = "GCMEvent.ERROR";
    static constexpr const char* RECOVERABLE_ERROR = "GCMEvent.RECOVERABLE_ERROR";

    explicit PushEvent(std::string type) : Event(std::move(type)) {}

    std::string deviceRegistrationId;
    std::string message;
    std::string error;
};

}  // namespace rt
