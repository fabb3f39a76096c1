#pragma once
// What a popup calls when one of its buttons is pressed: either a function of the press event,
// whose current target is the pressed button (named "Ok" or "Cancel"), or a function of nothing.
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "core/Event.h"

class PopupCallback {
public:
    PopupCallback() = default;
    PopupCallback(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)

    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, PopupCallback> &&
             !std::is_same_v<std::decay_t<F>, std::nullptr_t>)
        PopupCallback(F&& fn) {  // NOLINT(google-explicit-constructor)
        if constexpr (std::is_invocable_v<std::decay_t<F>&, rt::Event&>) {
            _withEvent = std::forward<F>(fn);
        } else {
            static_assert(std::is_invocable_v<std::decay_t<F>&>,
                          "a popup callback takes the event or nothing");
            _plain = std::forward<F>(fn);
        }
    }

    explicit operator bool() const { return _withEvent || _plain; }
    bool takesEvent() const { return static_cast<bool>(_withEvent); }

    void operator()(rt::Event& event) const {
        if (_withEvent) {
            _withEvent(event);
        } else if (_plain) {
            _plain();
        }
    }

private:
    std::function<void(rt::Event&)> _withEvent;
    std::function<void()> _plain;
};
