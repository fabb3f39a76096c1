#pragma once
// The beans of a context, as factories in list order; the context builds them all before anything
// else happens.
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "mvc/Bean.h"

namespace rt {

class BeanList {
public:
    using Factory = std::function<std::shared_ptr<Bean>()>;

    // A bean of class T, built from copies of args.
    template <class T, class... Args>
    BeanList& add(Args... args) {
        static_assert(std::is_base_of_v<Bean, T>, "a bean derives from rt::Bean");
        _factories.push_back([args = std::make_tuple(std::move(args)...)]() -> std::shared_ptr<Bean> {
            return std::apply([](const auto&... a) { return std::make_shared<T>(a...); }, args);
        });
        return *this;
    }
    BeanList& add(Factory factory) {
        if (factory) _factories.push_back(std::move(factory));
        return *this;
    }
    // A bean built elsewhere (a singleton of the application, a test double).
    BeanList& addInstance(std::shared_ptr<Bean> bean) {
        if (bean) _factories.push_back([bean] { return bean; });
        return *this;
    }

    const std::vector<Factory>& factories() const { return _factories; }
    size_t size() const { return _factories.size(); }

private:
    std::vector<Factory> _factories;
};

}  // namespace rt
