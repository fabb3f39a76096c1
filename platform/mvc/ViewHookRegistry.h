#pragma once
// Where a bean declares its view-added and view-removed hooks by screen id:
//
//   hooks.onViewAdded(ScreenIds::LobbyScreenVw, this, &LobbyScreenMediator::viewAdded);
//
// A member hook takes the view as a reference to the screen's class; a view of another class is
// traced and not handed to it.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/Trace.h"
#include "display/DisplayObject.h"
#include "mvc/ScreenId.h"
#include "mvc/ViewHooks.h"

namespace rt {

class ViewHookRegistry {
public:
    // owner: the bean, under which every hook is registered (and later removed).
    ViewHookRegistry(ViewHooks& hooks, const void* owner) : _hooks(hooks), _owner(owner) {}

    void onViewAdded(const ScreenId& id, ViewHooks::Hook hook) {
        _hooks.add(ViewHooks::Kind::Added, id, std::move(hook), _owner);
    }
    void onViewRemoved(const ScreenId& id, ViewHooks::Hook hook) {
        _hooks.add(ViewHooks::Kind::Removed, id, std::move(hook), _owner);
    }

    template <class T, class B, class V>
    void onViewAdded(const ScreenId& id, T* self, void (B::*method)(V&)) {
        onViewAdded(id, member(id, self, method));
    }
    template <class T, class B, class V>
    void onViewRemoved(const ScreenId& id, T* self, void (B::*method)(V&)) {
        onViewRemoved(id, member(id, self, method));
    }

private:
    template <class T, class B, class V>
    static ViewHooks::Hook member(const ScreenId& id, T* self, void (B::*method)(V&)) {
        static_assert(std::is_base_of_v<B, T>, "the hook is a member of the bean");
        static_assert(std::is_base_of_v<DisplayObject, V>, "a hook takes a display object");
        B* target = self;
        return [target, method, id](DisplayObject& view) {
            auto* typed = dynamic_cast<V*>(&view);
            if (!typed) {
                trace("Context: a view hook of " + id + " got a view of another class");
                return;
            }
            (target->*method)(*typed);
        };
    }

    ViewHooks& _hooks;
    const void* _owner;
};

}  // namespace rt
