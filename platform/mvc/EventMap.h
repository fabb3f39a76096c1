#pragma once
// The listeners a mediator puts on its view's display objects, armed one by one and disarmed all in
// one call (and when the map goes). The map holds its dispatchers weakly: one that is already gone
// is skipped.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/Event.h"

namespace rt {

class EventMap {
public:
    EventMap() = default;
    ~EventMap() { unmapListeners(); }
    EventMap(const EventMap&) = delete;
    EventMap& operator=(const EventMap&) = delete;

    void mapListener(const std::shared_ptr<EventDispatcher>& dispatcher, const std::string& type,
                     EventDispatcher::Listener listener);

    // Owner + member function taking Event& or a subclass (as EventDispatcher::addEventListener).
    template <class D, class T, class E>
    void mapListener(const std::shared_ptr<D>& dispatcher, const std::string& type, T* owner,
                     void (T::*method)(E&)) {
        static_assert(std::is_base_of_v<EventDispatcher, D>);
        if (!dispatcher) return;
        remember(dispatcher, dispatcher->addEventListener(type, owner, method));
    }

    void unmapListeners();
    size_t size() const { return _entries.size(); }

private:
    struct Entry {
        std::weak_ptr<EventDispatcher> dispatcher;
        ListenerId id;
    };

    void remember(const std::shared_ptr<EventDispatcher>& dispatcher, ListenerId id);

    std::vector<Entry> _entries;
};

}  // namespace rt
