/*
 * Builds a list of beans, wires them to one dispatcher, the root and the view hooks, and undoes
 * that wiring when it goes. Each registration carries the bean's address as its owner key, which
 * is how unregister() finds it again without a list of its own.
 */
#include "mvc/Context.h"

#include <stdexcept>
#include <utility>

#include "core/Guard.h"
#include "mvc/HandlerRegistry.h"
#include "mvc/ViewHookRegistry.h"

namespace rt {

Context::Context(std::shared_ptr<ViewManager> viewManager, const BeanList& beans)
    : _dispatcher(std::make_shared<EventDispatcher>()), _viewManager(std::move(viewManager)) {
    if (!_viewManager) throw std::invalid_argument("Context: no view manager");
    build(beans);
    try {
        wire();
    } catch (...) {
        // The destructor does not run for a constructor that throws, so handlers of the beans
        // already wired must be removed here.
        unregister();
        throw;
    }
    for (auto& bean : _beans) guarded("bean postConstruct", [&] { bean->postConstruct(); });
}

Context::~Context() {
    // Handlers and hooks are still registered during preDestroy, so a bean can still be called
    // until unregister() runs.
    for (auto it = _beans.rbegin(); it != _beans.rend(); ++it) {
        guarded("bean preDestroy", [&] { (*it)->preDestroy(); });
    }
    unregister();
}

void Context::build(const BeanList& list) {
    _beans.reserve(list.size());
    for (const auto& factory : list.factories()) {
        auto bean = factory();
        if (!bean) throw std::logic_error("Context: a bean factory built nothing");
        _beans.push_back(std::move(bean));
    }
}

void Context::wire() {
    Injector injector(_dispatcher, _viewManager, _beans);
    // A bean received here may not have had its own inject() call yet.
    for (auto& bean : _beans) bean->inject(injector);
    auto* root = _viewManager->root().get();
    for (auto& bean : _beans) {
        HandlerRegistry handlers(*_dispatcher, root, bean.get());
        bean->registerHandlers(handlers);
    }
    for (auto& bean : _beans) {
        ViewHookRegistry hooks(_viewManager->hooks(), bean.get());
        bean->registerViewHooks(hooks);
    }
}

void Context::unregister() {
    auto& root = *_viewManager->root();
    for (auto& bean : _beans) {
        _dispatcher->removeEventListenersOf(bean.get());
        root.removeEventListenersOf(bean.get());
        _viewManager->hooks().removeOwner(bean.get());
    }
}

}  // namespace rt
