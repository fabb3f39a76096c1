/*
 * Runs NavigationController in a real Context and ViewManager with fake screens, and checks how
 * navigation events turn into screen changes. A test registers screen factories, then calls setUp,
 * which builds the context and opens the first screen; after that it sends events through the
 * shared dispatcher, the root or a button inside the screen. The factories, the screens and the
 * probe mediator all write to one log, so its order shows the sequence of building, constructing,
 * adding and removing. Most results are read straight after the send, without turning the loop.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "controls/NavigationController.h"
#include "core/Clock.h"
#include "core/Loop.h"
#include "core/Trace.h"
#include "display/Events.h"
#include "display/Sprite.h"
#include "events/ChangeRoomData.h"
#include "events/NavigationEvent.h"
#include "mvc/Context.h"
#include "mvc/View.h"
#include "mvc/ViewHookRegistry.h"
#include "views/ScreenIds.h"

namespace {

using Log = std::vector<std::string>;

// Stands in for a screen class: writes its life into the log, keeps its parameter, holds a button.
class FakeScreen : public rt::Sprite, public rt::View {
public:
    FakeScreen(Log& log, rt::ScreenId id, std::any param)
        : _log(log), id(std::move(id)), param(std::move(param)) {
        // The button sits inside the screen so that an event sent from it has to bubble through
        // the screen to reach the root.
        button = std::make_shared<rt::Sprite>();
        addChild(button);
    }
    void postConstruct() override { _log.push_back("postConstruct " + id); }
    // Reads the screen's own id, so calling it after the screen was replaced shows that its
    // members are still alive.
    void note(const std::string& what) { _log.push_back(what + " " + id); }

private:
    Log& _log;

public:
    rt::ScreenId id;
    std::any param;
    std::shared_ptr<rt::Sprite> button;
};

// Stands in for the screen mediators: hooks on every screen of the table, listed after the controller.
class ProbeMediator : public rt::Bean {
public:
    explicit ProbeMediator(Log* log) : _log(log) {}
    void inject(rt::Injector& injector) override { dispatcher = injector.get<rt::EventDispatcher>(); }
    void registerViewHooks(rt::ViewHookRegistry& hooks) override {
        for (const auto& id :
             {ScreenIds::PreLoadingScreenView, ScreenIds::LoginScreenView, ScreenIds::LobbyScreenVw,
              ScreenIds::GameRoomVw, ScreenIds::LoadingScreenVw, ScreenIds::IntermediateView}) {
            // The handlers take a FakeScreen, so these hooks fit the screens that registerScreen's
            // factory builds.
            hooks.onViewAdded(id, this, &ProbeMediator::viewAdded);
            hooks.onViewRemoved(id, this, &ProbeMediator::viewRemoved);
        }
    }
    void viewAdded(FakeScreen& view) { _log->push_back("viewAdded " + view.id); }
    void viewRemoved(FakeScreen& view) { _log->push_back("viewRemoved " + view.id); }

    std::shared_ptr<rt::EventDispatcher> dispatcher;

private:
    Log* _log;
};

struct NavigationTest : ::testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::Loop loop{clock};
    std::shared_ptr<rt::Sprite> root = std::make_shared<rt::Sprite>();
    Log log;
    std::shared_ptr<rt::ViewManager> vm;
    std::unique_ptr<rt::Context> context;

    NavigationTest() {
        loop.makeCurrent();
        vm = std::make_shared<rt::ViewManager>(root, rt::ScreenRegistry(), &loop);
    }
    ~NavigationTest() override {
        // The context was built over the view manager, so it goes first, while the loop, the root
        // and the log still exist.
        context.reset();
        vm.reset();
    }

    void registerScreen(const rt::ScreenId& id) {
        // The factory outlives this call, so it takes id by copy. It logs before constructing the
        // screen, which puts "built" ahead of "postConstruct".
        vm->screens().add(
            id,
            [this, id](const std::any& param) -> std::shared_ptr<rt::DisplayObject> {
                log.push_back("built " + id);
                return std::make_shared<FakeScreen>(log, id, param);
            },
            ScreenIds::getSpriteSheetName(id));
    }
    void registerAllScreens() {
        for (const auto& id :
             {ScreenIds::PreLoadingScreenView, ScreenIds::LoginScreenView, ScreenIds::LobbyScreenVw,
              ScreenIds::GameRoomVw, ScreenIds::LoadingScreenVw, ScreenIds::IntermediateView}) {
            registerScreen(id);
        }
    }
    // The order of the application's bean list: the controller first, the mediators after it.
    void setUp() {
        // The lower-case name keeps this apart from gtest's SetUp hook: each test calls it itself,
        // after registering its screens, because building the context already navigates to the
        // first one.
        rt::BeanList beans;
        beans.add<NavigationController>().add<ProbeMediator>(&log);
        context = std::make_unique<rt::Context>(vm, beans);
    }
    // Needs an open screen, since the pointer is dereferenced unchecked. A screen of another class
    // makes the reference cast throw std::bad_cast.
    FakeScreen& current() const { return dynamic_cast<FakeScreen&>(*vm->currentScreen()); }
};

TEST_F(NavigationTest, SetUpOpensThePreLoadingScreenAndTheLaterMediatorHearsIt) {
    registerAllScreens();
    setUp();
    EXPECT_EQ(vm->currentScreenId(), ScreenIds::PreLoadingScreenView);
    // The controller comes first in the bean list, yet the probe hears viewAdded. The first
    // navigation therefore has to wait until the later beans have registered their hooks.
    EXPECT_EQ(log, (Log{"built PreLoadingScreenView", "postConstruct PreLoadingScreenView",
                        "viewAdded PreLoadingScreenView"}));
}

TEST_F(NavigationTest, WithoutAPreLoadingScreenTheFirstNavigationIsOnlyTraced) {
    registerScreen(ScreenIds::LobbyScreenVw);
    rt::TraceCapture traces;
    setUp();
    EXPECT_TRUE(traces.contains("NavigationController: no screen registered for PreLoadingScreenView"));
    EXPECT_EQ(root->numChildren(), 0);
    EXPECT_EQ(vm->currentScreen(), nullptr);
    // The lobby screen is registered but was not built: a missing first screen has no fallback.
    EXPECT_TRUE(log.empty());
}

TEST_F(NavigationTest, ChangeViewHasRunWhenTheSendReturns) {
    struct Case {
        const char* how;
        std::function<void(NavigationTest&)> send;
    };
    const std::vector<Case> cases = {
        {"shared dispatcher",
         [](NavigationTest& t) {
             t.context->dispatcher()->dispatchEventWith(NavigationEvent::CHANGE_VIEW, false,
                                                        ScreenIds::LobbyScreenVw);
         }},
        {"root",
         [](NavigationTest& t) {
             NavigationEvent e(NavigationEvent::CHANGE_VIEW, true, ScreenIds::LobbyScreenVw);
             t.root->dispatchEvent(e);
         }},
        {"bubbling up from inside the screen",
         [](NavigationTest& t) {
             // The last argument makes the event bubble. Without it the event would stop at the
             // button and not reach the root.
             NavigationEvent e(NavigationEvent::CHANGE_VIEW, true, ScreenIds::LobbyScreenVw, true);
             t.current().button->dispatchEvent(e);
         }},
    };
    registerAllScreens();
    setUp();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Goes straight to the view manager, so each case starts from the login screen whatever
        // the one before it left. Clearing the log then drops the entries of this change.
        ASSERT_TRUE(vm->setScreen(ScreenIds::LoginScreenView));
        log.clear();
        c.send(*this);
        // The old screen's removal is reported before the new one is built, and all four entries
        // are there although the loop has not been advanced.
        EXPECT_EQ(log, (Log{"viewRemoved LoginScreenView", "built LobbyScreenVw",
                            "postConstruct LobbyScreenVw", "viewAdded LobbyScreenVw"}));
        EXPECT_EQ(vm->currentScreenId(), ScreenIds::LobbyScreenVw);
        EXPECT_EQ(root->numChildren(), 1);
    }
}

TEST_F(NavigationTest, NavigatingFromInsideTheOldScreensOwnHandlerLeavesItIntactUntilTheEventIsOver) {
    registerAllScreens();
    setUp();
    // A weak pointer here and a raw one in the listener keep the test from holding the screen
    // alive, which would spoil the expiry checks below.
    std::weak_ptr<rt::DisplayObject> old = vm->currentScreen();
    auto* screen = &current();
    auto dispatcher = context->dispatcher();
    screen->button->addEventListener(rt::Events::TRIGGERED, [screen, dispatcher](rt::Event&) {
        dispatcher->dispatchEventWith(NavigationEvent::CHANGE_VIEW, false, ScreenIds::LoginScreenView);
        // The screen has been replaced; its own state must still be there for the rest of the handler.
        screen->note("handler went on in");
        screen->button->setName("still here");
    });
    // The change of screen runs nested inside this dispatch, while the button of the outgoing
    // screen is still calling its listener.
    screen->button->dispatchEventWith(rt::Events::TRIGGERED, true);

    EXPECT_EQ(vm->currentScreenId(), ScreenIds::LoginScreenView);
    EXPECT_EQ(log.back(), "handler went on in PreLoadingScreenView");
    EXPECT_FALSE(old.expired());
    // Advancing by zero passes no time but gives the loop a turn, and that turn lets go of the old
    // screen.
    loop.advance(0);
    EXPECT_TRUE(old.expired());
}

TEST_F(NavigationTest, ChangeRoomBuildsTheNextViewWithTheRoomId) {
    registerAllScreens();
    setUp();
    context->dispatcher()->dispatchEventWith(NavigationEvent::CHANGE_ROOM, false,
                                             ChangeRoomData{"room-42", ScreenIds::IntermediateView});
    EXPECT_EQ(vm->currentScreenId(), ScreenIds::IntermediateView);
    // The pointer form of any_cast gives null for any type but std::string, so a wrong parameter
    // fails the assertion below instead of throwing.
    auto* roomID = std::any_cast<std::string>(&current().param);
    ASSERT_NE(roomID, nullptr);
    EXPECT_EQ(*roomID, "room-42");
}

TEST_F(NavigationTest, AddViewStopsTheEventAndStacksTheViewOnce) {
    registerAllScreens();
    setUp();
    int laterListeners = 0;
    // Added after the controller's own listener, so it would run later in the same dispatch. A
    // count of zero shows that the controller stopped the event.
    context->dispatcher()->addEventListener(NavigationEvent::ADD_VIEW, [&](rt::Event&) { ++laterListeners; });
    // Typed as the base pointer on purpose: std::any matches exact types, and a shared_ptr to
    // Sprite would count as different data.
    std::shared_ptr<rt::DisplayObject> overlay = std::make_shared<rt::Sprite>();

    context->dispatcher()->dispatchEventWith(NavigationEvent::ADD_VIEW, false, overlay);
    context->dispatcher()->dispatchEventWith(NavigationEvent::ADD_VIEW, false, overlay);

    EXPECT_EQ(laterListeners, 0);
    // One screen plus one overlay: the second send of the same view added nothing.
    ASSERT_EQ(root->numChildren(), 2);
    EXPECT_EQ(root->getChildAt(1), overlay);
    // The next screen takes stacked views off.
    context->dispatcher()->dispatchEventWith(NavigationEvent::CHANGE_VIEW, false, ScreenIds::LobbyScreenVw);
    EXPECT_EQ(overlay->parent(), nullptr);
    EXPECT_EQ(root->numChildren(), 1);
}

TEST_F(NavigationTest, NavigationDataOfAnotherTypeIsTracedAndChangesNothing) {
    registerAllScreens();
    setUp();
    log.clear();
    rt::TraceCapture traces;
    // The text names a registered screen, but a string is not a ScreenId. The next two sends are
    // wrong in the same way: an id in place of ChangeRoomData, and an int in place of a view.
    context->dispatcher()->dispatchEventWith(NavigationEvent::CHANGE_VIEW, false,
                                             std::string("LobbyScreenVw"));
    context->dispatcher()->dispatchEventWith(NavigationEvent::CHANGE_ROOM, false, ScreenIds::LobbyScreenVw);
    context->dispatcher()->dispatchEventWith(NavigationEvent::ADD_VIEW, false, 7);
    EXPECT_EQ(traces.count("not handled"), 3u);
    EXPECT_EQ(vm->currentScreenId(), ScreenIds::PreLoadingScreenView);
    EXPECT_EQ(root->numChildren(), 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(NavigationTest, NavigationToAnUnregisteredScreenIsTracedAndKeepsTheScreen) {
    registerScreen(ScreenIds::PreLoadingScreenView);
    setUp();
    rt::TraceCapture traces;
    context->dispatcher()->dispatchEventWith(NavigationEvent::CHANGE_VIEW, false, ScreenIds::GameRoomVw);
    EXPECT_TRUE(traces.contains("NavigationController: no screen registered for GameRoomVw"));
    // The missing screen has to be noticed before the old one is given up, or the user would be
    // left with no screen.
    EXPECT_EQ(vm->currentScreenId(), ScreenIds::PreLoadingScreenView);
}

}  // namespace
