#pragma once
// The named event properties that a declared event handler receives as its arguments:
//   "data"                      the event's data: as std::any, or as the parameter's own type
//   "type"                      the event's type name (std::string)
//   "stopImmediatePropagation"  std::function<void()> that stops the event at once
//   "stopPropagation"           std::function<void()> that stops it after the current object
//   "preventDefault"            std::function<void()> that cancels the default action
// Which names a parameter type accepts is checked when the handler is declared; whether the data
// holds the parameter's type can only be checked when an event comes.
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/Event.h"
#include "mvc/BadEventProperty.h"

namespace rt {

template <class T>
class EventProperty {
public:
    using Stopper = std::function<void()>;

    static bool accepts(std::string_view name) {
        if (name == "data") return true;
        if (name == "type") return std::is_same_v<T, std::string> || std::is_same_v<T, std::any>;
        if (isStopper(name)) return std::is_same_v<T, Stopper>;
        return false;
    }

    // The property of a live event; a callable property refers to the event and is valid while the
    // handler runs.
    static T read(Event& event, std::string_view name) {
        if (name == "data") return data(event);
        if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::any>) {
            if (name == "type") return T(event.type());
        }
        if constexpr (std::is_same_v<T, Stopper>) {
            if (name == "stopImmediatePropagation") return [&event] { event.stopImmediatePropagation(); };
            if (name == "stopPropagation") return [&event] { event.stopPropagation(); };
            if (name == "preventDefault") return [&event] { event.preventDefault(); };
        }
        throw BadEventProperty("unknown event property \"" + std::string(name) + "\"");
    }

private:
    static bool isStopper(std::string_view name) {
        return name == "stopImmediatePropagation" || name == "stopPropagation" || name == "preventDefault";
    }

    static T data(Event& event) {
        if constexpr (std::is_same_v<T, std::any>) {
            return event.data;
        } else {
            if (const T* value = event.dataAs<T>()) return *value;
            throw BadEventProperty("the data of \"" + event.type() + "\" is not of the handler's type");
        }
    }
};

}  // namespace rt
