#pragma once
// The living objects of one kind, in the order they joined (the last is the newest), for registries
// that objects of any lifetime use -- including objects of static duration, destroyed at exit in an
// order no one controls. The registry itself is two plain pointers and each member carries its own
// link, so it owns no memory and has nothing to destroy: an instance at namespace scope or
// thread_local is usable for the whole life of its thread, before the first static of any file is
// built and after the last is gone.
#include <type_traits>

namespace rt {

template <class T>
class LiveRegistry {
public:
    // A member's place in at most one registry; leaves it when destroyed.
    class Link {
    public:
        explicit Link(T& owner) : _owner(&owner) {}
        ~Link() {
            if (_registry) _registry->remove(*this);
        }
        Link(const Link&) = delete;
        Link& operator=(const Link&) = delete;

        bool linked() const { return _registry != nullptr; }
        T& owner() const { return *_owner; }

    private:
        friend class LiveRegistry;
        T* _owner;
        LiveRegistry* _registry = nullptr;
        Link* _prev = nullptr;
        Link* _next = nullptr;
    };

    constexpr LiveRegistry() = default;
    LiveRegistry(const LiveRegistry&) = delete;
    LiveRegistry& operator=(const LiveRegistry&) = delete;

    // Makes link the newest member (moving it to the end when it is a member already).
    void append(Link& link) {
        if (link._registry) link._registry->remove(link);
        link._registry = this;
        link._prev = _last;
        link._next = nullptr;
        if (_last) {
            _last->_next = &link;
        } else {
            _first = &link;
        }
        _last = &link;
    }

    // Takes link out; a link of another registry or of none is left alone.
    void remove(Link& link) {
        if (link._registry != this) return;
        if (link._prev) {
            link._prev->_next = link._next;
        } else {
            _first = link._next;
        }
        if (link._next) {
            link._next->_prev = link._prev;
        } else {
            _last = link._prev;
        }
        link._registry = nullptr;
        link._prev = link._next = nullptr;
    }

    bool empty() const { return _first == nullptr; }
    // The newest member, or nullptr.
    T* newest() const { return _last ? _last->_owner : nullptr; }

    // Calls fn(T&) for each member, oldest first. fn must not add or remove members: callers that
    // act on what they find collect first, then act.
    template <class Fn>
    void forEach(Fn&& fn) const {
        for (const Link* l = _first; l; l = l->_next) fn(*l->_owner);
    }

private:
    Link* _first = nullptr;
    Link* _last = nullptr;
};

}  // namespace rt
