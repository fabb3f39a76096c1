/*
 * Passes type and bubbling to the base event and keeps the payload itself.
 */
#include "events/GlobalEvent.h"

#include <utility>

GlobalEvent::GlobalEvent(std::string type, std::any data, bool bubbles)
    : rt::Event(std::move(type), bubbles), _dataObject(std::move(data)) {}
