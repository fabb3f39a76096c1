#pragma once
// String-typed events with data, dispatched on an EventDispatcher and, when they bubble, up the
// chain that bubbleParent() gives (the display list supplies it). Listener identity follows the
// signals: owner + member function, or the returned id.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/Signal.h"

namespace rt {

class EventDispatcher;

class Event {
public:
    explicit Event(std::string type, bool bubbles = false, std::any data = {})
        : _type(std::move(type)), _bubbles(bubbles), data(std::move(data)) {}
    virtual ~Event() = default;

    const std::string& type() const { return _type; }
    bool bubbles() const { return _bubbles; }
    EventDispatcher* target() const { return _target; }
    EventDispatcher* currentTarget() const { return _currentTarget; }

    void stopPropagation() { _stopped = true; }
    void stopImmediatePropagation() {
        _stopped = true;
        _stoppedImmediate = true;
    }
    void preventDefault() { _defaultPrevented = true; }
    bool isDefaultPrevented() const { return _defaultPrevented; }
    bool isPropagationStopped() const { return _stopped; }

    // Typed access to the data: a pointer to the value when it holds a T, else nullptr.
    template <class T>
    const T* dataAs() const {
        return std::any_cast<T>(&data);
    }

private:
    friend class EventDispatcher;
    std::string _type;
    bool _bubbles;
    EventDispatcher* _target = nullptr;
    EventDispatcher* _currentTarget = nullptr;
    bool _stopped = false;
    bool _stoppedImmediate = false;
    bool _defaultPrevented = false;

public:
    std::any data;
};

class EventDispatcher {
public:
    using Listener = std::function<void(Event&)>;

    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Owner + member function taking Event& or any subclass (called only for events of that class).
    template <class T, class E>
    ListenerId addEventListener(const std::string& type, T* owner, void (T::*method)(E&)) {
        static_assert(std::is_base_of_v<Event, E>);
        detail::ListenerIdentity identity{owner, typeid(T), detail::methodKey(method), true};
        return addListener(type, identity, [owner, method](Event& e) {
            if (auto* typed = dynamic_cast<E*>(&e)) (owner->*method)(*typed);
        });
    }
    template <class T, class E>
    void removeEventListener(const std::string& type, T* owner, void (T::*method)(E&)) {
        detail::ListenerIdentity identity{owner, typeid(T), detail::methodKey(method), true};
        removeListener(type, identity);
    }
    template <class T, class E>
    bool hasEventListener(const std::string& type, T* owner, void (T::*method)(E&)) const {
        detail::ListenerIdentity identity{owner, typeid(T), detail::methodKey(method), true};
        return hasListener(type, identity);
    }

    // A callable; an owner, when given, lets removeEventListenersOf(owner) drop it.
    ListenerId addEventListener(const std::string& type, Listener fn, const void* owner = nullptr);
    void removeEventListener(ListenerId id);
    // Every listener of a type, or every listener at all when type is empty.
    void removeEventListeners(const std::string& type = {});
    void removeEventListenersOf(const void* owner);
    bool hasEventListener(const std::string& type) const;
    size_t numEventListeners(const std::string& type) const;

    // Dispatches with this object as target; returns false when a listener prevented the default.
    bool dispatchEvent(Event& event);
    bool dispatchEventWith(const std::string& type, bool bubbles = false, std::any data = {});

protected:
    // The next object up a bubbling chain (the display list's parent); none by default.
    virtual EventDispatcher* bubbleParent() const { return nullptr; }
    // A shared owner of this object, which a dispatch holds while it goes on through or from it, so
    // that a listener dropping the last outside reference does not free it under the dispatch. None
    // by default: such an object is not told more once it is destroyed, and the bubbling stops when
    // the target is.
    virtual std::shared_ptr<const void> lifeline() { return nullptr; }

private:
    struct Entry {
        ListenerId id;
        std::string type;
        detail::ListenerIdentity identity;
        Listener fn;
        bool alive = true;
    };
    struct Listeners {
        std::vector<std::shared_ptr<Entry>> entries;
    };

    ListenerId addListener(const std::string& type, const detail::ListenerIdentity& identity, Listener fn);
    void removeListener(const std::string& type, const detail::ListenerIdentity& identity);
    bool hasListener(const std::string& type, const detail::ListenerIdentity& identity) const;
    void invoke(Event& event);

    std::shared_ptr<Listeners> _listeners;
    std::shared_ptr<bool> _aliveFlag;
};

}  // namespace rt
