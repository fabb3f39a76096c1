/*
 * Records each listener it adds as a dispatcher and id pair, so that one call can remove them all.
 * Entries of a dispatcher that has gone stay, and count in size(), until unmapListeners().
 */
#include "mvc/EventMap.h"

#include <algorithm>
#include <utility>

namespace rt {

void EventMap::mapListener(const std::shared_ptr<EventDispatcher>& dispatcher, const std::string& type,
                           EventDispatcher::Listener listener) {
    if (!dispatcher || !listener) return;
    remember(dispatcher, dispatcher->addEventListener(type, std::move(listener)));
}

void EventMap::remember(const std::shared_ptr<EventDispatcher>& dispatcher, ListenerId id) {
    // A member listener mapped twice keeps one registration on the dispatcher, and one entry here.
    bool known = std::any_of(_entries.begin(), _entries.end(),
                             [&](const Entry& e) { return e.id == id && e.dispatcher.lock() == dispatcher; });
    if (!known) _entries.push_back({dispatcher, id});
}

void EventMap::unmapListeners() {
    // The list is emptied first, so a call back into this map during removal cannot disturb the
    // loop.
    auto entries = std::move(_entries);
    _entries.clear();
    for (auto& e : entries) {
        if (auto dispatcher = e.dispatcher.lock()) dispatcher->removeEventListener(e.id);
    }
}

}  // namespace rt
