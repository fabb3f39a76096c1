/*
 * Follows a view manager as it swaps screens under a root sprite, stacks further views on top, and
 * tells hooks about views that come and go. The log of the fixture gives the order of the steps,
 * and weak pointers show when a screen is really released. The later tests change things in the
 * middle of a navigation: a hook navigates again, drops the manager or removes another hook. A
 * replaced screen is kept until the loop's next frame, so tests about its lifetime have to advance
 * the loop.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "MvcFixture.h"
#include "display/Events.h"
#include "display/Sprite.h"
#include "mvc/ViewManager.h"

namespace {

using mvctest::Log;
using mvctest::LoggingScreen;

const rt::ScreenId kLogin{"Login"};
const rt::ScreenId kLobby{"Lobby"};

// The manager held as the program holds it, by a shared pointer (which a hook may drop).
struct ViewManagerTest : mvctest::MvcFixture, ::testing::Test {
    std::shared_ptr<rt::ViewManager> vm;

    ViewManagerTest() { makeManager(); }
    void makeManager() {
        rt::ScreenRegistry screens;
        addLoggingScreen(screens, kLogin);
        addLoggingScreen(screens, kLobby);
        vm = std::make_shared<rt::ViewManager>(root, std::move(screens), &loop);
        // Registered before any hook a test adds, so these lines come first in the log, as in
        // "hook added Lobby" before "dropped".
        hookLogging(*vm, kLogin);
        hookLogging(*vm, kLobby);
    }
    // Gives null when no screen is shown or when it is not a LoggingScreen, so a test has to check
    // before using it if either can happen.
    LoggingScreen* current() const { return dynamic_cast<LoggingScreen*>(vm->currentScreen().get()); }
};

TEST_F(ViewManagerTest, SetScreenRunsEveryStepInOrderInsideTheCall) {
    ASSERT_TRUE(vm->setScreen(kLogin));
    auto stacked = std::make_shared<LoggingScreen>(log, "stacked");
    ASSERT_TRUE(vm->stackView(stacked));
    log.clear();

    // The text is wrapped in std::string because std::any keeps the exact type: a bare literal
    // would be stored as a const char* and the any_cast below would throw.
    ASSERT_TRUE(vm->setScreen(kLobby, std::string("room 7")));

    // The old screen leaves and its hook runs before the new one is even built, while the stacked
    // view stays until after the build. Post-construction follows the adding, and the hook comes
    // last, so it sees a finished screen.
    EXPECT_EQ(log, (Log{"Login1 off", "hook removed Login", "Lobby1 built", "stacked off", "Lobby1 added",
                        "Lobby1 postConstruct", "hook added Lobby"}));
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->label(), "Lobby1");
    EXPECT_EQ(std::any_cast<std::string>(current()->param), "room 7");
    EXPECT_EQ(vm->currentScreenId(), kLobby);
    ASSERT_EQ(root->numChildren(), 1);
    EXPECT_EQ(root->getChildAt(0), vm->currentScreen());
    EXPECT_EQ(stacked->parent(), nullptr);
}

TEST_F(ViewManagerTest, ScreenTakenOffIsNotDisposed) {
    ASSERT_TRUE(vm->setScreen(kLogin));
    auto first = vm->currentScreen();
    auto child = std::make_shared<rt::Sprite>();
    // currentScreen answers with the base display type, which has to be cast to a sprite before a
    // child can be added.
    std::static_pointer_cast<rt::Sprite>(first)->addChild(child);
    ASSERT_TRUE(vm->setScreen(kLobby));
    EXPECT_FALSE(first->isDisposed());
    // Leaving the root does not take the screen apart: whoever still holds it finds its children
    // in place.
    EXPECT_EQ(child->parent(), first.get());
}

TEST_F(ViewManagerTest, NavigatingToTheScreenShownBuildsASecondObject) {
    ASSERT_TRUE(vm->setScreen(kLogin));
    // Held on purpose: while the old screen is alive the new one cannot get the same address,
    // which makes the inequality below reliable.
    auto first = vm->currentScreen();
    log.clear();
    ASSERT_TRUE(vm->setScreen(kLogin));
    EXPECT_NE(vm->currentScreen(), first);
    EXPECT_EQ(current()->label(), "Login2");
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(root->numChildren(), 1);
    EXPECT_EQ(log, (Log{"Login1 off", "hook removed Login", "Login2 built", "Login2 added",
                        "Login2 postConstruct", "hook added Login"}));
}

TEST_F(ViewManagerTest, UnknownScreenChangesNothing) {
    ASSERT_TRUE(vm->setScreen(kLogin));
    auto shown = vm->currentScreen();
    log.clear();
    // Refused before the current screen is touched, as the empty log shows: nothing was taken off
    // and no hook was told.
    EXPECT_FALSE(vm->setScreen(rt::ScreenId("Nowhere")));
    EXPECT_EQ(vm->currentScreen(), shown);
    EXPECT_EQ(vm->currentScreenId(), kLogin);
    EXPECT_TRUE(log.empty());
}

TEST_F(ViewManagerTest, SecondStackingOfTheSameViewIsIgnored) {
    ASSERT_TRUE(vm->setScreen(kLogin));
    auto a = std::make_shared<LoggingScreen>(log, "a");
    auto b = std::make_shared<LoggingScreen>(log, "b");
    // Cleared after both views were built, so the expected list starts with the adding.
    log.clear();
    EXPECT_TRUE(vm->stackView(a));
    EXPECT_TRUE(vm->stackView(b));
    EXPECT_FALSE(vm->stackView(a));
    EXPECT_FALSE(vm->stackView(nullptr));
    ASSERT_EQ(root->numChildren(), 3);
    // Order of children is drawing order, so moving a to the end would have put it over b.
    EXPECT_EQ(root->getChildAt(1), a);  // not moved over b
    EXPECT_EQ(root->getChildAt(2), b);
    // Each view was added and post-constructed once.
    EXPECT_EQ(log, (Log{"a added", "a postConstruct", "b added", "b postConstruct"}));
}

TEST_F(ViewManagerTest, ViewThatLeftTheRootCanBeStackedAgain) {
    auto a = std::make_shared<LoggingScreen>(log, "a");
    ASSERT_TRUE(vm->stackView(a));
    a->removeFromParent();
    log.clear();
    EXPECT_TRUE(vm->stackView(a));
    EXPECT_EQ(a->parent(), root.get());
    // Being added is logged again because it happens each time, but the manager remembers that
    // this view has been post-constructed.
    EXPECT_EQ(log, (Log{"a added"}));  // post-constructed once only
}

TEST_F(ViewManagerTest, ScreenRemovedInsideItsOwnHandlerLivesUntilTheEventIsOver) {
    ASSERT_TRUE(vm->setScreen(kLogin));
    // Weak, so that the test itself does not keep the screen alive and hide an early release.
    std::weak_ptr<rt::DisplayObject> old = vm->currentScreen();
    auto button = std::make_shared<rt::Sprite>();
    std::static_pointer_cast<rt::Sprite>(vm->currentScreen())->addChild(button);
    bool aliveAfterNavigating = false;
    old.lock()->addEventListener("tap", [&](rt::Event& e) {
        ASSERT_TRUE(vm->setScreen(kLobby));
        // Still inside the old screen's own call stack: it must be intact.
        auto* self = dynamic_cast<LoggingScreen*>(e.currentTarget());
        aliveAfterNavigating = !old.expired() && self && self->label() == "Login1";
    });
    std::weak_ptr<rt::Sprite> tapped = button;
    // From here on the button belongs to the screen alone, and the screen to the manager. Keeping
    // the strong pointer would have weakened the test.
    button.reset();

    // Nothing but the view manager holds the screen while the tap bubbles through it.
    tapped.lock()->dispatchEventWith("tap", true);

    EXPECT_TRUE(aliveAfterNavigating);
    // The handler has returned, but the loop has not run yet, so the manager must still be holding
    // the old screen.
    EXPECT_FALSE(old.expired()) << "released inside the event";
    // Moves no time forward, yet runs the frame on which the screen is let go.
    loop.advance(0);
    EXPECT_TRUE(old.expired()) << "still held after the event";
    EXPECT_EQ(current()->label(), "Lobby1");
}

TEST_F(ViewManagerTest, HooksFireForDirectChildrenOfTheRootOnly) {
    struct Panel : rt::Sprite {};
    rt::ScreenRegistry screens;
    screens.add<Panel>(rt::ScreenId("Panel"));
    // A second manager on the same root as vm. Both watch it, but the Panel hooks counted here are
    // registered with this one alone.
    rt::ViewManager typed(root, std::move(screens), &loop);
    int added = 0, removed = 0;
    typed.hooks().add(
        rt::ViewHooks::Kind::Added, rt::ScreenId("Panel"), [&](rt::DisplayObject&) { ++added; }, nullptr);
    typed.hooks().add(
        rt::ViewHooks::Kind::Removed, rt::ScreenId("Panel"), [&](rt::DisplayObject&) { ++removed; }, nullptr);

    // A panel added by hand directly under the root is recognised by its class.
    auto direct = std::make_shared<Panel>();
    root->addChild(direct);
    EXPECT_EQ(added, 1);
    // One inside another object is not a screen change.
    auto holder = std::make_shared<rt::Sprite>();
    root->addChild(holder);
    auto nested = std::make_shared<Panel>();
    holder->addChild(nested);
    nested->removeFromParent();
    // Neither coming nor going inside the holder counted, so the value is still the one from the
    // direct panel.
    EXPECT_EQ(added, 1);
    EXPECT_EQ(removed, 0);
    direct->removeFromParent();
    EXPECT_EQ(removed, 1);
}

TEST_F(ViewManagerTest, TypedScreenTakesTheParameterWhenItCan) {
    struct WithParam : rt::Sprite {
        // A constructor that takes a std::any is how a screen class asks for the navigation
        // parameter. The cast throws if it holds anything but a std::string.
        explicit WithParam(const std::any& p) : roomID(std::any_cast<std::string>(p)) {}
        std::string roomID;
    };
    struct Plain : rt::Sprite {};
    vm->screens().add<WithParam>(rt::ScreenId("Room"), "game/");
    vm->screens().add<Plain>(rt::ScreenId("Plain"));
    ASSERT_TRUE(vm->setScreen(rt::ScreenId("Room"), std::string("r1")));
    EXPECT_EQ(dynamic_cast<WithParam&>(*vm->currentScreen()).roomID, "r1");
    // Plain has no constructor for a parameter, so the 42 is dropped and the navigation still
    // succeeds.
    ASSERT_TRUE(vm->setScreen(rt::ScreenId("Plain"), 42));
    EXPECT_NE(dynamic_cast<Plain*>(vm->currentScreen().get()), nullptr);
    EXPECT_EQ(vm->screens().spriteSheetName(rt::ScreenId("Room")), "game/");
    // The sheet name is optional at registration and reads as an empty text when left out.
    EXPECT_EQ(vm->screens().spriteSheetName(rt::ScreenId("Plain")), "");
}

TEST_F(ViewManagerTest, NavigationFromAViewAddedHookLetsTheLaterScreenWin) {
    bool redirected = false;
    vm->hooks().add(
        rt::ViewHooks::Kind::Added, kLogin,
        [&](rt::DisplayObject&) {
            // Makes the hook redirect a single time, even if the login screen should come up
            // again.
            if (redirected) return;
            redirected = true;
            ASSERT_TRUE(vm->setScreen(kLobby));
        },
        nullptr);
    // Counts calls of a hook that stands behind the redirecting one in the list for the same
    // screen.
    int lateLoginHooks = 0;
    vm->hooks().add(
        rt::ViewHooks::Kind::Added, kLogin, [&](rt::DisplayObject&) { ++lateLoginHooks; }, nullptr);

    // Answers true although the lobby is what ends up shown: the result says that the navigation
    // was accepted, not which screen won.
    ASSERT_TRUE(vm->setScreen(kLogin));

    EXPECT_EQ(vm->currentScreenId(), kLobby);
    ASSERT_EQ(root->numChildren(), 1);
    EXPECT_EQ(root->getChildAt(0), vm->currentScreen());
    // The login screen left before the hooks after the redirecting one could attach to it.
    EXPECT_EQ(lateLoginHooks, 0);
}

TEST_F(ViewManagerTest, NavigationFromAViewRemovedHookLetsTheLaterScreenWin) {
    ASSERT_TRUE(vm->setScreen(kLogin));
    bool redirected = false;
    vm->hooks().add(
        rt::ViewHooks::Kind::Removed, kLogin,
        [&](rt::DisplayObject&) {
            if (redirected) return;
            redirected = true;
            ASSERT_TRUE(vm->setScreen(kLogin));
        },
        nullptr);
    ASSERT_TRUE(vm->setScreen(kLobby));
    // The outer call was on its way to the lobby when the hook asked for the login screen. The
    // outer one has to notice this and give up, or it would put its older target over the newer
    // one.
    EXPECT_EQ(vm->currentScreenId(), kLogin);
    // The second build of that screen, so it is a new object and not the one just taken off.
    EXPECT_EQ(current()->label(), "Login2");
    EXPECT_EQ(root->numChildren(), 1);
}

TEST_F(ViewManagerTest, AManagerDroppedByItsOwnHookFinishesTheNavigationFirst) {
    struct Case {
        rt::ViewHooks::Kind kind;
        rt::ScreenId id;
        Log log;
    };
    // The same navigation, with the manager dropped at two points. In the first case everything
    // from "Lobby1 built" on happens after the last outside reference is gone, so the manager has
    // to keep itself alive until the call ends.
    const std::vector<Case> cases = {
        {rt::ViewHooks::Kind::Removed,
         kLogin,
         {"Login1 off", "hook removed Login", "dropped", "Lobby1 built", "Lobby1 added",
          "Lobby1 postConstruct", "hook added Lobby"}},
        {rt::ViewHooks::Kind::Added,
         kLobby,
         {"Login1 off", "hook removed Login", "Lobby1 built", "Lobby1 added", "Lobby1 postConstruct",
          "hook added Lobby", "dropped"}},
    };
    for (const auto& c : cases) {
        // Clears what the preceding round left on the root, so that the count of one child below
        // holds in each round.
        root->removeChildren();
        // New factories start counting at 1 again, which is why both cases can expect "Lobby1".
        makeManager();
        ASSERT_TRUE(vm->setScreen(kLogin));
        std::weak_ptr<rt::DisplayObject> login = vm->currentScreen();
        vm->hooks().add(
            c.kind, c.id,
            [this](rt::DisplayObject&) {
                log.push_back("dropped");
                vm.reset();
            },
            nullptr);
        std::weak_ptr<rt::ViewManager> manager = vm;
        // The call goes through a plain pointer because a second shared one would keep the manager
        // alive and the check for its end could not pass.
        rt::ViewManager* raw = vm.get();
        log.clear();

        EXPECT_TRUE(raw->setScreen(kLobby));
        EXPECT_EQ(log, c.log);
        // Gone once setScreen has returned, so it held on to itself for the length of the call and
        // no longer.
        EXPECT_TRUE(manager.expired());
        ASSERT_EQ(root->numChildren(), 1);
        auto* shown = dynamic_cast<LoggingScreen*>(root->getChildAt(0).get());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->label(), "Lobby1");
        // The screen taken off still goes on the next frame, through the loop the manager had.
        loop.advance(0);
        EXPECT_TRUE(login.expired());
    }
}

TEST(ViewHooks, HookRemovedDuringARunIsSkippedAndOwnersAreDropped) {
    rt::ViewHooks hooks;
    rt::Sprite view;
    const rt::ScreenId id("S");
    // Only the addresses matter, as marks of ownership; the values are never read.
    int owner1 = 0, owner2 = 0;
    std::vector<std::string> calls;
    hooks.add(
        rt::ViewHooks::Kind::Added, id,
        [&](rt::DisplayObject&) {
            calls.push_back("first");
            // Takes the second hook out while the list is being run. The run has to look at the
            // hooks as they are now, since the owner of a removed one may be gone.
            hooks.removeOwner(&owner2);
        },
        &owner1);
    hooks.add(
        rt::ViewHooks::Kind::Added, id, [&](rt::DisplayObject&) { calls.push_back("second"); }, &owner2);
    // The condition passed last answers true every time, so it cannot be the reason why the second
    // hook is skipped.
    hooks.run(rt::ViewHooks::Kind::Added, id, view, [] { return true; });
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    hooks.removeOwner(&owner1);
    // The second hook left during the run and the first one here, so none remain under this id.
    EXPECT_EQ(hooks.count(rt::ViewHooks::Kind::Added, id), 0u);
}

}  // namespace
