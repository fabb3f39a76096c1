#pragma once
// Hands a bean what it asks for by type: the context's shared dispatcher, its view manager, or the
// one bean of the list that is a T. Asking for a type that no bean, or more than one, is throws
// std::logic_error: a bean list that cannot be wired is a programming error.
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/Event.h"
#include "mvc/Bean.h"
#include "mvc/ViewManager.h"

namespace rt {

class Injector {
public:
    Injector(std::shared_ptr<EventDispatcher> dispatcher, std::shared_ptr<ViewManager> viewManager,
             const std::vector<std::shared_ptr<Bean>>& beans)
        : _dispatcher(std::move(dispatcher)), _viewManager(std::move(viewManager)), _beans(beans) {}

    template <class T>
    std::shared_ptr<T> get() const {
        if constexpr (std::is_same_v<T, EventDispatcher>) {
            return _dispatcher;
        } else if constexpr (std::is_same_v<T, ViewManager>) {
            return _viewManager;
        } else {
            auto found = find<T>();
            if (!found)
                throw std::logic_error(std::string("Injector: no single bean of type ") + typeid(T).name());
            return found;
        }
    }

    // The one bean that is a T, or null when there is none or more than one.
    template <class T>
    std::shared_ptr<T> find() const {
        std::shared_ptr<T> found;
        for (const auto& bean : _beans) {
            auto typed = std::dynamic_pointer_cast<T>(bean);
            if (!typed) continue;
            if (found) return nullptr;
            found = std::move(typed);
        }
        return found;
    }

private:
    std::shared_ptr<EventDispatcher> _dispatcher;
    std::shared_ptr<ViewManager> _viewManager;
    const std::vector<std::shared_ptr<Bean>>& _beans;
};

}  // namespace rt
