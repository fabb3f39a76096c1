#pragma once
// What a caller of the web-service clients hands over to hear of a request's outcome: a handler and
// the owner whose lifetime bounds it. The client never keeps the owner alive; once the owner is gone
// the handler is skipped and the answer dropped, so an answer can never call into a screen or panel
// that has been taken down while its request was in flight.
//
// The handler receives the request's event: for "complete" the answer text is
// rt::HttpRequest::from(event)->data(); failures arrive as rt::ErrorEvent.
//
// Owners are any object held by a shared pointer: a view made with make_shared passes
// shared_from_this(); an object that is not shared (a singleton, a stack object in a test) keeps a
// token, `std::shared_ptr<int> _life = std::make_shared<int>();`, and passes it.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "core/Event.h"

namespace rt {
class HttpRequest;
}

class ServiceCallback {
public:
    using Handler = std::function<void(rt::Event&)>;

    // No one listens.
    ServiceCallback() = default;

    template <class T>
    ServiceCallback(std::weak_ptr<T> owner, Handler handler)
        : _owner(std::move(owner)), _handler(std::move(handler)) {}

    template <class T>
    ServiceCallback(const std::shared_ptr<T>& owner, Handler handler)
        : _owner(std::weak_ptr<T>(owner)), _handler(std::move(handler)) {}

    // A member function of the owner: ServiceCallback(shared_from_this(), &AntePanel::onAnteAnswer).
    template <class T, class E>
    ServiceCallback(const std::shared_ptr<T>& owner, void (T::*method)(E&))
        : _owner(std::weak_ptr<T>(owner)) {
        static_assert(std::is_base_of_v<rt::Event, E>);
        std::weak_ptr<T> weak = owner;
        _handler = [weak, method](rt::Event& event) {
            auto alive = weak.lock();
            auto* typed = dynamic_cast<E*>(&event);
            if (alive && typed) (alive.get()->*method)(*typed);
        };
    }

    bool empty() const { return !_handler; }
    // Whether the owner is gone (a callback without a handler counts as gone too).
    bool expired() const { return empty() || _owner.expired(); }

    // Registers the handler for events of that type on the request, bound to the owner.
    void attach(rt::HttpRequest& request, const std::string& type) const;

private:
    std::weak_ptr<const void> _owner;
    Handler _handler;
};
