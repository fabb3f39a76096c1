/*
 * Builds a menu event around optional named fields and traces their "type" entry.
 */
#include "events/MenuEvent.h"

#include <utility>

#include "core/Trace.h"

MenuEvent::MenuEvent(std::string type, std::optional<UserData> data, bool bubbles)
    : rt::Event(std::move(type), bubbles), userData(std::move(data)) {
    // Reads the member, because the parameter has already been moved from.
    if (!userData) return;
    auto it = userData->find("type");
    // Using find() keeps a missing "type" from being inserted into the event's data.
    rt::trace("USER DATA " + (it == userData->end() ? std::string() : it->second));
}
