#pragma once
// Typed synchronous signals.
//
// A listener has an identity: an owner with a member function (sig.add(this, &Table::onFoo)), or the
// id of the Connection that add(fn) returns. Adding the same owner+method again keeps one
// registration. Dispatch calls the listeners registered when it started, in the order they were
// added; a listener removed during the dispatch (itself or another) is not called afterwards, and
// one added during it is first called by the next dispatch. Nothing a listener throws escapes
// dispatch: it is traced and the remaining listeners still run.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/Guard.h"

namespace rt {

using ListenerId = std::uint64_t;

namespace detail {

// The bytes of a pointer to member function, so that listeners of different classes can be compared.
using MethodKey = std::array<unsigned char, 32>;

template <class M>
MethodKey methodKey(M method) {
    static_assert(sizeof(M) <= sizeof(MethodKey), "unexpected member pointer size");
    MethodKey key{};
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
}

struct ListenerIdentity {
    const void* owner = nullptr;
    std::type_index ownerType = typeid(void);
    MethodKey method{};
    bool hasMethod = false;

    bool sameAs(const ListenerIdentity& o) const {
        return hasMethod && o.hasMethod && owner == o.owner && ownerType == o.ownerType && method == o.method;
    }
};

// What a Connection needs to undo a registration without knowing the signal's value types.
class Disconnector {
public:
    virtual ~Disconnector() = default;
    virtual void disconnect(ListenerId id) = 0;
    virtual bool isConnected(ListenerId id) const = 0;
};

}  // namespace detail

// A handle on one registration. Copyable; it does not disconnect by itself (see ScopedConnections).
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::Disconnector> target, ListenerId id) : _target(std::move(target)), _id(id) {}

    void disconnect() {
        if (auto t = _target.lock()) t->disconnect(_id);
    }
    bool connected() const {
        auto t = _target.lock();
        return t && t->isConnected(_id);
    }
    ListenerId id() const { return _id; }

private:
    std::weak_ptr<detail::Disconnector> _target;
    ListenerId _id = 0;
};

// Disconnects everything it holds when its owner goes, so no signal calls into a destroyed object.
class ScopedConnections {
public:
    ScopedConnections() = default;
    ScopedConnections(const ScopedConnections&) = delete;
    ScopedConnections& operator=(const ScopedConnections&) = delete;
    ~ScopedConnections() { disconnectAll(); }

    void add(Connection c) { _connections.push_back(std::move(c)); }
    ScopedConnections& operator+=(Connection c) {
        add(std::move(c));
        return *this;
    }
    void disconnectAll() {
        auto all = std::move(_connections);
        _connections.clear();
        for (auto& c : all) c.disconnect();
    }
    size_t size() const { return _connections.size(); }

private:
    std::vector<Connection> _connections;
};

template <class... Args>
class Signal {
public:
    using Fn = std::function<void(Args...)>;

    Signal() : _core(std::make_shared<Core>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // Owner + member function. Registering the same pair again keeps the one registration.
    template <class T, class M>
        requires std::is_member_function_pointer_v<M>
    Connection add(T* owner, M method) {
        detail::ListenerIdentity identity{owner, typeid(T), detail::methodKey(method), true};
        for (auto& e : _core->entries) {
            if (e->identity.sameAs(identity)) return connection(e->id);
        }
        return connection(_core->push(identity, [owner, method](Args... args) {
            std::invoke(method, owner, std::forward<Args>(args)...);
        }));
    }

    // A free callable; its identity is the returned connection's id.
    Connection add(Fn fn) { return connection(_core->push({}, std::move(fn))); }

    // A callable that belongs to an owner: removeOwner(owner) drops every one of them.
    Connection add(const void* owner, Fn fn) {
        detail::ListenerIdentity identity;
        identity.owner = owner;
        return connection(_core->push(identity, std::move(fn)));
    }

    template <class T, class M>
        requires std::is_member_function_pointer_v<M>
    void remove(T* owner, M method) {
        detail::ListenerIdentity identity{owner, typeid(T), detail::methodKey(method), true};
        _core->removeIf([&](const Entry& e) { return e.identity.sameAs(identity); });
    }
    void remove(ListenerId id) { _core->disconnect(id); }
    void remove(const Connection& c) { _core->disconnect(c.id()); }
    void removeOwner(const void* owner) {
        _core->removeIf([&](const Entry& e) { return e.identity.owner == owner; });
    }
    void removeAll() { _core->removeIf([](const Entry&) { return true; }); }

    template <class T, class M>
        requires std::is_member_function_pointer_v<M>
    bool has(T* owner, M method) const {
        detail::ListenerIdentity identity{owner, typeid(T), detail::methodKey(method), true};
        for (auto& e : _core->entries) {
            if (e->identity.sameAs(identity)) return true;
        }
        return false;
    }

    size_t numListeners() const { return _core->entries.size(); }

    void dispatch(Args... args) const {
        // The core stays alive through the dispatch even if the signal itself is destroyed by a listener.
        auto core = _core;
        auto snapshot = core->entries;
        for (auto& e : snapshot) {
            if (!e->alive) continue;
            guarded("signal listener", [&] { e->fn(args...); });
        }
    }

private:
    struct Entry {
        ListenerId id = 0;
        detail::ListenerIdentity identity;
        Fn fn;
        bool alive = true;
    };

    struct Core : detail::Disconnector {
        std::vector<std::shared_ptr<Entry>> entries;
        ListenerId nextId = 1;

        ListenerId push(detail::ListenerIdentity identity, Fn fn) {
            auto e = std::make_shared<Entry>();
            e->id = nextId++;
            e->identity = identity;
            e->fn = std::move(fn);
            entries.push_back(e);
            return e->id;
        }
        template <class Pred>
        void removeIf(Pred pred) {
            std::vector<std::shared_ptr<Entry>> kept;
            kept.reserve(entries.size());
            for (auto& e : entries) {
                if (pred(*e)) {
                    e->alive = false;
                } else {
                    kept.push_back(e);
                }
            }
            entries = std::move(kept);
        }
        void disconnect(ListenerId id) override {
            removeIf([id](const Entry& e) { return e.id == id; });
        }
        bool isConnected(ListenerId id) const override {
            for (auto& e : entries) {
                if (e->id == id) return true;
            }
            return false;
        }
    };

    Connection connection(ListenerId id) const {
        return Connection(std::weak_ptr<detail::Disconnector>(std::static_pointer_cast<detail::Disconnector>(_core)),
                          id);
    }

    std::shared_ptr<Core> _core;
};

}  // namespace rt
