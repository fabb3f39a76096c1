#pragma once
// The failure event of the runtime's loaders (HTTP requests, packaged-file reads): "ioError" or
// "securityError", with an error number and a text that handlers write to the trace.
#include <string>
#include <utility>

#include "core/Event.h"

namespace rt {

class ErrorEvent : public Event {
public:
    static constexpr const char* IO_ERROR = "ioError";
    static constexpr const char* SECURITY_ERROR = "securityError";

    ErrorEvent(std::string type, int errorID, std::string text)
        : Event(std::move(type)), _errorID(errorID), _text(std::move(text)) {}

    int errorID() const { return _errorID; }
    const std::string& text() const { return _text; }

private:
    int _errorID;
    std::string _text;
};

}  // namespace rt
