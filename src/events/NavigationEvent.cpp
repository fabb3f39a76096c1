/*
 * Gives the payload to the base event and keeps only the result flag.
 */
#include "events/NavigationEvent.h"

#include <utility>

NavigationEvent::NavigationEvent(std::string type, bool result, std::any data, bool bubbles)
    : rt::Event(std::move(type), bubbles, std::move(data)), _result(result) {}
