/*
 * Stores the payload here, while the base event takes type and bubbling.
 */
#include "events/LoginEvent.h"

#include <utility>

LoginEvent::LoginEvent(std::string type, std::any data, bool bubbles)
    : rt::Event(std::move(type), bubbles), _dataObject(std::move(data)) {}
