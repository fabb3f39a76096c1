/*
 * Drives a context through its whole life: it builds the beans of a list, injects them, registers
 * their event handlers and view hooks, runs their post-construction hooks, and undoes this on
 * destruction. Beans and screens write into one shared log, and comparing that log gives the exact
 * order across both. The failure tests then check that a list which cannot be wired throws and
 * leaves no listener on the root. A bean that fails in its post-construction hook is treated
 * differently: it is traced and the context stays up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "MvcFixture.h"
#include "core/Trace.h"
#include "mvc/Context.h"
#include "mvc/HandlerRegistry.h"
#include "mvc/ViewHookRegistry.h"

namespace {

using mvctest::Log;
using mvctest::LoggingScreen;

const rt::ScreenId kFirst{"First"};

// Writes every phase it goes through; navigates to kFirst from its post-construction hook when asked.
class PhaseBean : public rt::Bean {
public:
    PhaseBean(Log* log, std::string name, bool navigates = false)
        : _log(log), _name(std::move(name)), _navigates(navigates) {
        // Uses the member and not the parameter, which has been moved from and may be empty by
        // now.
        _log->push_back(_name + " built");
    }
    void inject(rt::Injector& injector) override {
        _log->push_back(_name + " inject");
        viewManager = injector.get<rt::ViewManager>();
        dispatcher = injector.get<rt::EventDispatcher>();
    }
    void registerHandlers(rt::HandlerRegistry& handlers) override {
        _log->push_back(_name + " handlers");
        // The name in braces says which property of the event fills the one parameter of onPing.
        // The count of names has to match the parameters, and the data must really hold a
        // std::string.
        handlers.on("ping", this, &PhaseBean::onPing, {"data"});
    }
    void registerViewHooks(rt::ViewHookRegistry& hooks) override {
        _log->push_back(_name + " hooks");
        // The parameter type of viewAdded, LoggingScreen, is part of the registration: a view of
        // another class shown under kFirst is traced instead of passed on.
        hooks.onViewAdded(kFirst, this, &PhaseBean::viewAdded);
        hooks.onViewRemoved(kFirst, this, &PhaseBean::viewRemoved);
    }
    void postConstruct() override {
        _log->push_back(_name + " postConstruct");
        if (_navigates) {
            // A failed ASSERT returns from this function only, it does not stop the test; the
            // missing log lines then fail the comparison there.
            ASSERT_TRUE(viewManager->setScreen(kFirst));
        }
    }
    void preDestroy() override { _log->push_back(_name + " preDestroy"); }

    void onPing(const std::string& text) { _log->push_back(_name + " ping " + text); }
    void viewAdded(LoggingScreen& view) { _log->push_back(_name + " viewAdded " + view.label()); }
    void viewRemoved(LoggingScreen& view) { _log->push_back(_name + " viewRemoved " + view.label()); }

    std::shared_ptr<rt::ViewManager> viewManager;
    std::shared_ptr<rt::EventDispatcher> dispatcher;

private:
    Log* _log;
    std::string _name;
    bool _navigates;
};

// Asks for a bean of another class.
class NeedsPhaseBean : public rt::Bean {
public:
    // Succeeds only if exactly one PhaseBean is in the list. With none or with two, the get throws
    // and the construction of the context fails.
    void inject(rt::Injector& injector) override { other = injector.get<PhaseBean>(); }
    std::shared_ptr<PhaseBean> other;
};

// The fixture base is built before vm and destroyed after it, so the root, the loop and the log
// are there for as long as the manager uses them.
struct ContextTest : mvctest::MvcFixture, ::testing::Test {
    std::shared_ptr<rt::ViewManager> vm;

    ContextTest() {
        rt::ScreenRegistry screens;
        addLoggingScreen(screens, kFirst);
        // The loop is handed over as a plain pointer, so it has to outlive the manager.
        vm = std::make_shared<rt::ViewManager>(root, std::move(screens), &loop);
    }
};

TEST_F(ContextTest, SetUpRunsEachPhaseOverTheWholeListAndANavigationInItReachesTheHooks) {
    // The first bean navigates from its post-construction hook; the second one's hook must hear it.
    rt::BeanList beans;
    beans.add<PhaseBean>(&log, std::string("A"), true).add<PhaseBean>(&log, std::string("B"));
    {
        rt::Context context(vm, beans);
        // Each phase covers A and B before the next one starts. A navigates during its
        // post-construction, when B has its hooks in place but has not been post-constructed, so
        // "B viewAdded First1" comes before "B postConstruct".
        EXPECT_EQ(log,
                  (Log{"A built", "B built", "A inject", "B inject", "A handlers", "B handlers", "A hooks",
                       "B hooks", "A postConstruct", "First1 built", "First1 added", "First1 postConstruct",
                       "A viewAdded First1", "B viewAdded First1", "B postConstruct"}));
        // Leaves only what the destructor writes at the closing brace, which comes in the reverse
        // of the list order.
        log.clear();
    }
    EXPECT_EQ(log, (Log{"B preDestroy", "A preDestroy"}));
}

TEST_F(ContextTest, InjectionHandsOutTheSharedDispatcherTheViewManagerAndBeansByType) {
    rt::BeanList beans;
    beans.add<NeedsPhaseBean>().add<PhaseBean>(&log, std::string("A"));
    rt::Context context(vm, beans);
    auto phase = context.find<PhaseBean>();
    ASSERT_NE(phase, nullptr);
    // Pointers are compared: beans must share the one dispatcher of the context, or events sent by
    // one would not reach the handlers of another.
    EXPECT_EQ(phase->dispatcher, context.dispatcher());
    EXPECT_EQ(phase->viewManager, vm);
    // Injected by type even though it comes later in the list: every bean exists before injection.
    EXPECT_EQ(context.find<NeedsPhaseBean>()->other, phase);
}

TEST_F(ContextTest, UnwirableListThrowsAndLeavesNothingRegistered) {
    struct Case {
        const char* what;
        std::function<void(rt::BeanList&)> fill;
    };
    std::vector<Case> cases = {
        {"missing bean", [](rt::BeanList& b) { b.add<NeedsPhaseBean>(); }},
        {"ambiguous bean",
         [&](rt::BeanList& b) {
             // Both A and B fit the request for a PhaseBean, and the injector must refuse instead
             // of picking one by position.
             b.add<PhaseBean>(&log, std::string("A"))
                 .add<PhaseBean>(&log, std::string("B"))
                 .add<NeedsPhaseBean>();
         }},
        {"factory without a bean",
         [&](rt::BeanList& b) {
             // The return type is spelled out because a lambda that returns a bare nullptr would
             // otherwise have the type std::nullptr_t. A stands before it, so a good bean already
             // exists when the empty one turns up.
             b.add<PhaseBean>(&log, std::string("A")).add([]() -> std::shared_ptr<rt::Bean> {
                 return nullptr;
             });
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        rt::BeanList beans;
        c.fill(beans);
        log.clear();
        EXPECT_THROW(rt::Context(vm, beans), std::logic_error);
        // The root and the manager outlive the failed context, so a registration left on either
        // would call into a destroyed bean.
        EXPECT_FALSE(root->hasEventListener("ping"));
        EXPECT_EQ(vm->hooks().count(rt::ViewHooks::Kind::Added, kFirst), 0u);
        // The wiring has to fail before the last phase, so no bean has begun its work in a
        // half-built context.
        EXPECT_EQ(std::count(log.begin(), log.end(), "A postConstruct"), 0);
    }
}

TEST_F(ContextTest, HandlersListenOnTheSharedDispatcherAndOnTheRootWithNamedProperties) {
    rt::BeanList beans;
    beans.add<PhaseBean>(&log, std::string("A"));
    auto context = std::make_unique<rt::Context>(vm, beans);
    log.clear();

    context->dispatcher()->dispatchEventWith("ping", false, std::string("shared"));
    root->dispatchEventWith("ping", false, std::string("root"));
    auto child = std::make_shared<rt::Sprite>();
    root->addChild(child);
    // The event starts at the child and reaches the handler only by bubbling up to the root, hence
    // the true; the two dispatches above go to an object the handler listens on directly.
    child->dispatchEventWith("ping", true, std::string("bubbled"));
    EXPECT_EQ(log, (Log{"A ping shared", "A ping root", "A ping bubbled"}));

    // Data of another type never reaches a handler that declared a string.
    rt::TraceCapture traces;
    log.clear();
    // An int where onPing wants a text: the call is skipped and traced, and no exception reaches
    // the code that dispatched.
    context->dispatcher()->dispatchEventWith("ping", false, 42);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(traces.contains("\"ping\" not handled"));

    // Gone with the context.
    context.reset();
    root->dispatchEventWith("ping", false, std::string("late"));
    EXPECT_FALSE(root->hasEventListener("ping"));
}

TEST_F(ContextTest, HandlerGetsTheEventTypeAndCanStopTheEvent) {
    struct Stopper : rt::Bean {
        void registerHandlers(rt::HandlerRegistry& handlers) override {
            // The names are matched to the parameters by position. Taking the data as std::any
            // switches off the check of its type, so the cast to int in onGo is up to the handler
            // itself.
            handlers.on("go", this, &Stopper::onGo, {"type", "data", "stopImmediatePropagation"});
        }
        void onGo(const std::string& type, const std::any& data, const std::function<void()>& stop) {
            seen = type + " " + std::to_string(std::any_cast<int>(data));
            stop();
        }
        std::string seen;
    };
    rt::BeanList beans;
    beans.add<Stopper>();
    rt::Context context(vm, beans);
    bool laterListener = false;
    // Added after the context registered the bean, so it stands behind the handler in the list.
    // That order is what lets stop() keep the event from it.
    context.dispatcher()->addEventListener("go", [&](rt::Event&) { laterListener = true; });
    context.dispatcher()->dispatchEventWith("go", false, 5);
    EXPECT_EQ(context.find<Stopper>()->seen, "go 5");
    EXPECT_FALSE(laterListener);
}

TEST_F(ContextTest, MalformedHandlerDeclarationsThrowAndUndoEarlierRegistrations) {
    struct Wrong : rt::Bean {
        explicit Wrong(int which) : which(which) {}
        void registerHandlers(rt::HandlerRegistry& handlers) override {
            if (which == 0) handlers.on("x", this, &Wrong::onText, {});                  // too few names
            // The count of names is right in this case and the two below, so it is the name or the
            // type that is refused. All of it is found at registration, before any event is sent.
            if (which == 1) handlers.on("x", this, &Wrong::onText, {"colour"});          // unknown name
            if (which == 2) handlers.on("x", this, &Wrong::onText, {"preventDefault"});  // not a callable
            if (which == 3) handlers.on("x", this, &Wrong::onStop, {"type"});            // not a text
        }
        void onText(const std::string&) {}
        void onStop(const std::function<void()>&) {}
        int which;
    };
    for (int which = 0; which < 4; ++which) {
        SCOPED_TRACE(which);
        // The bean before it has registered its handler on the root by then: it must be undone.
        rt::BeanList beans;
        beans.add<PhaseBean>(&log, std::string("A")).add<Wrong>(which);
        // Narrower than the std::logic_error expected for lists that cannot be wired:
        // invalid_argument derives from it and marks a wrong declaration.
        EXPECT_THROW(rt::Context(vm, beans), std::invalid_argument);
        EXPECT_FALSE(root->hasEventListener("ping"));
        EXPECT_FALSE(root->hasEventListener("x"));
    }
}

TEST_F(ContextTest, AFailingPostConstructIsTracedAndTheOthersStillRun) {
    struct Throws : rt::Bean {
        void postConstruct() override { throw std::runtime_error("boom"); }
    };
    rt::TraceCapture traces;
    rt::BeanList beans;
    // The throwing bean comes first, so B's hook can run only if the loop over the beans goes on
    // after the exception.
    beans.add<Throws>().add<PhaseBean>(&log, std::string("B"));
    rt::Context context(vm, beans);
    EXPECT_TRUE(traces.contains("boom"));
    EXPECT_NE(std::find(log.begin(), log.end(), "B postConstruct"), log.end());
}

TEST_F(ContextTest, ViewHookOfAnotherViewClassIsNotCalled) {
    rt::BeanList beans;
    beans.add<PhaseBean>(&log, std::string("A"));
    rt::Context context(vm, beans);
    // Replaces the factory of kFirst after the context has registered its hooks, so the id stays
    // the same while the class of the view changes.
    vm->screens().add(kFirst, [](const std::any&) { return std::make_shared<rt::Sprite>(); });
    rt::TraceCapture traces;
    log.clear();
    ASSERT_TRUE(vm->setScreen(kFirst));
    // Shows two things: neither hook of the bean ran, and the old factory was not used, since it
    // would have written "First1 built".
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(traces.contains("a view hook of First got a view of another class"));
}

}  // namespace
