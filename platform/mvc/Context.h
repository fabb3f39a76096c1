#pragma once
// The view-and-mediator framework over one view manager. Constructing a context sets it up, in
// phases, each over the whole bean list in list order:
//   1. every bean is built (its factory);
//   2. injection: each bean takes the shared dispatcher, the view manager and other beans by type;
//   3. event handlers: by event name, on the shared dispatcher and on the view manager's root;
//   4. view hooks: view added / removed under the root, by screen id;
//   5. post-construction hooks -- a bean may navigate here, and the hooks of phase 4 hear it.
// A bean list that cannot be wired (a factory giving nothing, a missing or ambiguous bean, a
// malformed declaration) throws std::logic_error or std::invalid_argument out of the constructor,
// leaving nothing registered. What a post-construction hook throws is traced; the others still run.
//
// Destroying the context runs the beans' preDestroy hooks (last bean first) and removes every handler
// and view hook it registered.
#include <memory>
#include <vector>

#include "core/Event.h"
#include "mvc/Bean.h"
#include "mvc/BeanList.h"
#include "mvc/Injector.h"
#include "mvc/ViewManager.h"

namespace rt {

class Context {
public:
    Context(std::shared_ptr<ViewManager> viewManager, const BeanList& beans);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // The dispatcher that every bean receives by injection; navigation events travel on it.
    const std::shared_ptr<EventDispatcher>& dispatcher() const { return _dispatcher; }
    const std::shared_ptr<ViewManager>& viewManager() const { return _viewManager; }
    const std::vector<std::shared_ptr<Bean>>& beans() const { return _beans; }

    // The one bean of type T, or null.
    template <class T>
    std::shared_ptr<T> find() const {
        return Injector(_dispatcher, _viewManager, _beans).find<T>();
    }

private:
    void build(const BeanList& list);
    void wire();
    void unregister();

    std::shared_ptr<EventDispatcher> _dispatcher;
    std::shared_ptr<ViewManager> _viewManager;
    std::vector<std::shared_ptr<Bean>> _beans;
};

}  // namespace rt
