#pragma once
// The configuration's outcome events, sent on the configuration object. They bubble unless told
// otherwise; whatever data an event carries travels in _dataObject.
#include <any>
#include <string>

#include "core/Event.h"

class GlobalEvent : public rt::Event {
public:
    static inline const std::string CONFIG_LOADED = "configLoaded";
    static inline const std::string CONFIG_FAILED = "configFailed";
    // Declared for screens that never shipped; nothing sends them.
    static inline const std::string ADD_PROGRESS_BAR = "addProgressBar";
    static inline const std::string DESTINATION_CLICK = "destinatonClick";

    explicit GlobalEvent(std::string type, std::any data = {}, bool bubbles = true);

    std::any _dataObject;
};
