#pragma once
// A long-lived object of a context's bean list. A context calls, for every bean in list order and one
// phase after the other: inject, registerHandlers, registerViewHooks, postConstruct; and preDestroy
// when it goes. Every step is optional.
namespace rt {

class HandlerRegistry;
class Injector;
class ViewHookRegistry;

class Bean {
public:
    virtual ~Bean() = default;

    // Takes what the bean needs: the shared dispatcher, the view manager, other beans by type.
    virtual void inject(Injector&) {}
    // Event handlers by event name, with named event properties as arguments.
    virtual void registerHandlers(HandlerRegistry&) {}
    // View-added and view-removed hooks by screen id.
    virtual void registerViewHooks(ViewHookRegistry&) {}
    virtual void postConstruct() {}
    virtual void preDestroy() {}
};

}  // namespace rt
