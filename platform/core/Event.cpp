/*
 * Keeps listeners as shared entries in a shared list and delivers events from snapshots of it.
 * Removal clears an entry's alive flag as well as erasing it, so a dispatch already walking a
 * snapshot skips it. dispatchEvent fixes the chain of objects first, then invoke runs the matching
 * listeners of one object after another, in the order they were added. Alive flags held by shared
 * pointer tell the dispatch when a listener has destroyed an object.
 */
#include "core/Event.h"

#include <algorithm>
#include <atomic>

namespace rt {
namespace {
// One counter serves all dispatchers, so an id passed to the wrong dispatcher matches nothing
// there.
std::atomic<ListenerId> nextListenerId{1};
}

EventDispatcher::EventDispatcher()
    : _listeners(std::make_shared<Listeners>()), _aliveFlag(std::make_shared<bool>(true)) {}

EventDispatcher::~EventDispatcher() {
    *_aliveFlag = false;
    // A dispatch still on the stack may hold these entries in its snapshot.
    for (auto& e : _listeners->entries) e->alive = false;
}

ListenerId EventDispatcher::addListener(const std::string& type, const detail::ListenerIdentity& identity,
                                        Listener fn) {
    // Only owner and method pairs are deduplicated; the same callable added twice gets two ids and
    // runs twice.
    if (identity.hasMethod) {
        for (auto& e : _listeners->entries) {
            if (e->type == type && e->identity.sameAs(identity)) return e->id;
        }
    }
    auto entry = std::make_shared<Entry>(Entry{nextListenerId++, type, identity, std::move(fn)});
    _listeners->entries.push_back(entry);
    return entry->id;
}

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener fn, const void* owner) {
    detail::ListenerIdentity identity;
    identity.owner = owner;
    return addListener(type, identity, std::move(fn));
}

namespace {
template <class Entries, class Pred>
void eraseIf(Entries& entries, Pred pred) {
    for (auto& e : entries) {
        if (pred(*e)) e->alive = false;
    }
    std::erase_if(entries, [](const auto& e) { return !e->alive; });
}
}  // namespace

void EventDispatcher::removeListener(const std::string& type, const detail::ListenerIdentity& identity) {
    eraseIf(_listeners->entries, [&](const Entry& e) { return e.type == type && e.identity.sameAs(identity); });
}

bool EventDispatcher::hasListener(const std::string& type, const detail::ListenerIdentity& identity) const {
    return std::any_of(_listeners->entries.begin(), _listeners->entries.end(),
                       [&](const auto& e) { return e->type == type && e->identity.sameAs(identity); });
}

void EventDispatcher::removeEventListener(ListenerId id) {
    eraseIf(_listeners->entries, [id](const Entry& e) { return e.id == id; });
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    eraseIf(_listeners->entries, [&](const Entry& e) { return type.empty() || e.type == type; });
}

void EventDispatcher::removeEventListenersOf(const void* owner) {
    // A null owner matches the callables added without one, so passing null drops them all.
    eraseIf(_listeners->entries, [owner](const Entry& e) { return e.identity.owner == owner; });
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(_listeners->entries.begin(), _listeners->entries.end(),
                       [&](const auto& e) { return e->type == type; });
}

size_t EventDispatcher::numEventListeners(const std::string& type) const {
    return static_cast<size_t>(std::count_if(_listeners->entries.begin(), _listeners->entries.end(),
                                             [&](const auto& e) { return e->type == type; }));
}

void EventDispatcher::invoke(Event& event) {
    auto listeners = _listeners;  // survives the dispatcher being destroyed by a listener
    auto alive = _aliveFlag;
    auto snapshot = listeners->entries;
    for (auto& e : snapshot) {
        if (!e->alive || e->type != event.type()) continue;
        guarded("event listener", [&] { e->fn(event); });
        // The flag is read through the local copy, because this object may be gone once a listener
        // returns.
        if (event._stoppedImmediate || !*alive) break;
    }
}

bool EventDispatcher::dispatchEvent(Event& event) {
    event._target = this;
    // Both stop flags are reset so an event can be dispatched again; a prevented default carries
    // over.
    event._stopped = false;
    event._stoppedImmediate = false;
    // The chain is fixed when the dispatch starts, as on the display list, and held until it ends:
    // whatever a listener drops, event.target() and the objects still to be told stay valid.
    std::vector<EventDispatcher*> chain{this};
    std::vector<std::shared_ptr<bool>> aliveFlags{_aliveFlag};
    std::vector<std::shared_ptr<const void>> held{lifeline()};
    if (event.bubbles()) {
        for (auto* p = bubbleParent(); p; p = p->bubbleParent()) {
            chain.push_back(p);
            aliveFlags.push_back(p->_aliveFlag);
            held.push_back(p->lifeline());
        }
    }
    for (size_t i = 0; i < chain.size(); ++i) {
        // The target's flag is checked at each step too, since event.target() would dangle once it
        // is destroyed.
        if (!*aliveFlags[i] || !*aliveFlags[0]) break;
        event._currentTarget = chain[i];
        chain[i]->invoke(event);
        // Tested between objects only: after stopPropagation the current object's remaining
        // listeners still run, while stopImmediatePropagation also ends the loop in invoke.
        if (event._stopped) break;
    }
    event._currentTarget = nullptr;
    return !event._defaultPrevented;
}

bool EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles, std::any data) {
    Event event(type, bubbles, std::move(data));
    return dispatchEvent(event);
}

}  // namespace rt
