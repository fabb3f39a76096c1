#pragma once
// Where a bean declares its event handlers: each listens, by event name, on the context's shared
// dispatcher and on the root, and receives the event properties it names as its arguments, in order:
//
//   handlers.on(NavigationEvent::CHANGE_VIEW, this, &NavigationController::changeView, {"data"});
//
// A declaration whose names do not fit the handler's parameters throws std::invalid_argument; an
// event whose data is not of the declared type is traced and not handed to the handler.
#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/Event.h"
#include "core/Trace.h"
#include "mvc/EventProperty.h"

namespace rt {

class HandlerRegistry {
public:
    // owner: the bean, under which every listener is registered (and later removed).
    HandlerRegistry(EventDispatcher& shared, EventDispatcher* root, const void* owner)
        : _shared(shared), _root(root), _owner(owner) {}

    template <class T, class B, class... P>
    void on(const std::string& type, T* self, void (B::*method)(P...), std::vector<std::string> names = {}) {
        static_assert(std::is_base_of_v<B, T>, "the handler is a member of the bean");
        B* target = self;
        if (!target || !method)
            throw std::invalid_argument("HandlerRegistry: no handler for \"" + type + "\"");
        if (names.size() != sizeof...(P)) {
            throw std::invalid_argument("HandlerRegistry: \"" + type + "\" names " +
                                        std::to_string(names.size()) + " properties for a handler of " +
                                        std::to_string(sizeof...(P)));
        }
        checkNames<std::decay_t<P>...>(type, names, std::index_sequence_for<P...>());
        listen(type, [target, method, names = std::move(names), type](Event& event) {
            call(target, method, event, names, type, std::index_sequence_for<P...>());
        });
    }

    // A handler that takes the event itself.
    void on(const std::string& type, std::function<void(Event&)> handler) {
        if (!handler) throw std::invalid_argument("HandlerRegistry: no handler for \"" + type + "\"");
        listen(type, std::move(handler));
    }

private:
    void listen(const std::string& type, EventDispatcher::Listener listener) {
        _shared.addEventListener(type, listener, _owner);
        if (_root) _root->addEventListener(type, std::move(listener), _owner);
    }

    template <class... D, std::size_t... I>
    static void checkNames([[maybe_unused]] const std::string& type,
                           [[maybe_unused]] const std::vector<std::string>& names,
                           std::index_sequence<I...>) {
        (checkName<D>(type, names[I]), ...);
    }
    template <class D>
    static void checkName(const std::string& type, const std::string& name) {
        if (!EventProperty<D>::accepts(name)) {
            throw std::invalid_argument("HandlerRegistry: \"" + type +
                                        "\" cannot pass the event property \"" + name + "\" to its handler");
        }
    }

    template <class B, class... P, std::size_t... I>
    static void call(B* target, void (B::*method)(P...), [[maybe_unused]] Event& event,
                     [[maybe_unused]] const std::vector<std::string>& names, const std::string& type,
                     std::index_sequence<I...>) {
        std::optional<std::tuple<std::decay_t<P>...>> args;
        try {
            args.emplace(EventProperty<std::decay_t<P>>::read(event, names[I])...);
        } catch (const BadEventProperty& e) {
            trace("Context: \"" + type + "\" not handled: " + e.what());
            return;
        }
        std::apply([&](auto&... a) { (target->*method)(a...); }, *args);
    }

    EventDispatcher& _shared;
    EventDispatcher* _root;
    const void* _owner;
};

}  // namespace rt
