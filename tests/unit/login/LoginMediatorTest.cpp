/*
 * Drives the login screen with taps and typed keys on a real context, view manager and mediator,
 * while the login managers merely count their calls. SetUp registers one maker per login kind with
 * SNManagerFactory and opens the login screen; a press then has a manager made, which the test
 * reads through social or guest. No manager here reports an outcome, so a test that needs one
 * fires it itself through ProxySignals. The factory is shared by the whole process, which is why
 * TearDown takes the makers out again.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "LoginFixture.h"
#include "app/SNManagerFactory.h"
#include "controls/NavigationController.h"
#include "device/DeviceAccess.h"
#include "device/DeviceServices.h"
#include "display/Button.h"
#include "display/Keyboard.h"
#include "display/Sprite.h"
#include "mvc/Context.h"
#include "mvc/View.h"
#include "mvc/ViewManager.h"
#include "net/FakeHttpClient.h"
#include "signals/ProxySignals.h"
#include "ui/TextInput.h"
#include "utils/BusyIndicator.h"
#include "utils/CustomTextfield.h"
#include "views/ScreenIds.h"
#include "views/login/LoginScreenView.h"
#include "views/login/RegisterGuestUser.h"
#include "views/mediators/LoginScreenMediator.h"
#include "viral/SNManager.h"

namespace {

// A screen of another part of the game: only its class matters to the navigation.
class StandInScreen : public rt::Sprite, public rt::View {};

// A login manager whose outcome the test decides.
struct CountingManager : SNManager {
    // Counts the calls on this one manager. A new attempt gets a new manager, so two attempts read
    // 1 and 1, not 2.
    int logins = 0;
    bool lastFlag = false;
    void login(bool isNewUser) override {
        ++logins;
        lastFlag = isNewUser;
    }
};

class LoginMediator : public login::LoginFixture {
protected:
    // The device is attached and the makers registered before the login screen opens, so that
    // whatever the screen or its mediator asks for is already there.
    void SetUp() override {
        LoginFixture::SetUp();
        device = std::make_unique<rt::DeviceServices>(loop(), rt::DeviceConfig{}, std::filesystem::path{});
        rt::DeviceAccess::attach(device.get());
        SNManagerFactory::resetSNManager();
        SNManagerFactory::registerManager(Constants::FB_LOGIN_OPTION, [this] { return make(social); });
        SNManagerFactory::registerManager(Constants::GUEST_LOGIN_OPTION, [this] { return make(guest); });

        rt::ScreenRegistry screens;
        screens.add(ScreenIds::PreLoadingScreenView,
                    [](const std::any&) { return std::make_shared<StandInScreen>(); });
        screens.add<LoginScreenView>(ScreenIds::LoginScreenView, "login/");
        screens.add(ScreenIds::LobbyScreenVw,
                    [](const std::any&) { return std::make_shared<StandInScreen>(); });
        gameRoot = std::make_shared<rt::Sprite>();
        stage().addChild(gameRoot);
        viewManager = std::make_shared<rt::ViewManager>(gameRoot, std::move(screens), &loop());
        rt::BeanList beans;
        beans.add<NavigationController>();
        beans.add<LoginScreenMediator>();
        context = std::make_unique<rt::Context>(viewManager, beans);
        // A fatal failure in SetUp keeps the test body from running, so tests may use screen()
        // without checking first; TearDown still runs.
        ASSERT_TRUE(viewManager->setScreen(ScreenIds::LoginScreenView, true));
    }

    // The context goes before the view manager it was built on, and the device only after the
    // screens have gone.
    void TearDown() override {
        context.reset();
        viewManager.reset();
        gameRoot->removeFromParent();
        gameRoot.reset();
        loop().advance(0);
        SNManagerFactory::resetSNManager();
        // The makers captured this fixture, so they must not outlive it in the shared factory.
        SNManagerFactory::registerManager(Constants::FB_LOGIN_OPTION, nullptr);
        SNManagerFactory::registerManager(Constants::GUEST_LOGIN_OPTION, nullptr);
        rt::DeviceAccess::detach();
        device.reset();
        LoginFixture::TearDown();
    }

    // Hands the manager to the factory and keeps a second owner in slot, so its counts stay
    // readable whatever the factory does with it. The next call replaces the pointer and loses the
    // earlier counts.
    std::shared_ptr<SNInterface> make(std::shared_ptr<CountingManager>& slot) {
        slot = std::make_shared<CountingManager>();
        return slot;
    }

    // Only for use while the login screen is up: on the lobby the cast to a reference throws
    // std::bad_cast.
    LoginScreenView& screen() { return dynamic_cast<LoginScreenView&>(*viewManager->currentScreen()); }
    LoginScreenMediator& mediator() { return *context->find<LoginScreenMediator>(); }
    bool onLobby() const { return viewManager->currentScreenId() == ScreenIds::LobbyScreenVw; }
    bool busy() {
        return mediator().busyIndicator() &&
               rt::PopUpManager::instance().isPopUp(mediator().busyIndicator().get());
    }

    // Typed as the popup opens, with no tap on the field first.
    void enterName(const std::string& name) {
        auto popup = mediator().namePopup();
        // A fatal assertion returns from this helper only; the test that called it carries on.
        ASSERT_TRUE(popup);
        type(name);
        EXPECT_EQ(popup->text(), name);
    }

    std::unique_ptr<rt::DeviceServices> device;
    std::shared_ptr<rt::Sprite> gameRoot;
    std::shared_ptr<rt::ViewManager> viewManager;
    std::unique_ptr<rt::Context> context;
    std::shared_ptr<CountingManager> social;
    std::shared_ptr<CountingManager> guest;
};

TEST_F(LoginMediator, AGuestNameLeadsThroughTheGuestLoginToTheLobby) {
    tap(*screen().GuestLoginBtn);
    EXPECT_FALSE(mediator().controlsArmed());
    // The login kind is stored on the press itself, before a name has been given.
    EXPECT_EQ(LocalStorage::getInstance().localuserprofile().loggedInAs, Constants::GUEST_LOGIN_OPTION);
    EXPECT_EQ(AppInfo::loginOption, Constants::GUEST_LOGIN_OPTION);
    auto popup = mediator().namePopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->parent(), &screen());
    EXPECT_TRUE(popup->loginText->hasFocus());

    enterName("Tazmere");
    tap(*popup->loginButton);
    // The popup's own event has finished; the popup goes on the next frame.
    EXPECT_FALSE(popup->visible());
    EXPECT_NE(popup->parent(), nullptr);
    frames(1);
    EXPECT_EQ(popup->parent(), nullptr);
    EXPECT_TRUE(busy());
    ASSERT_TRUE(guest);
    EXPECT_EQ(guest->logins, 1);
    EXPECT_TRUE(guest->lastFlag) << "the guest road always registers";

    ProxySignals::getInstance().onWebServiceLoginSuccess();
    EXPECT_TRUE(onLobby());
    // numPopUps is a count: false means zero, so the busy indicator is gone as well.
    EXPECT_FALSE(rt::PopUpManager::instance().numPopUps());
}

TEST_F(LoginMediator, AFailedLoginArmsTheControlsAgainAndTheNextGuestIsNewAgain) {
    tap(*screen().GuestLoginBtn);
    enterName("Robin");
    key(rt::Keyboard::ENTER);
    frames(1);
    ProxySignals::getInstance().onLoginFailure();
    EXPECT_TRUE(mediator().controlsArmed());
    EXPECT_FALSE(busy());
    EXPECT_FALSE(mediator().namePopup());
    EXPECT_FALSE(onLobby());

    tap(*screen().GuestLoginBtn);
    ASSERT_TRUE(mediator().namePopup());
    // "Robin" from the failed attempt must not be carried into the new popup.
    EXPECT_EQ(mediator().namePopup()->text(), "");
    enterName("Robin");
    key(rt::Keyboard::ENTER);
    frames(1);
    EXPECT_EQ(guest->logins, 1) << "a new manager for the new attempt";
    EXPECT_TRUE(guest->lastFlag);
}

TEST_F(LoginMediator, ASocialPressDuringALoginIsIgnored) {
    tap(*screen().fbLoginBtn);
    ASSERT_TRUE(social);
    EXPECT_EQ(social->logins, 1);
    EXPECT_TRUE(busy());
    EXPECT_EQ(LocalStorage::getInstance().localuserprofile().loggedInAs, Constants::FB_LOGIN_OPTION);
    // The busy indicator's overlay takes touches; the press reaches the button only if it is armed.
    rt::Event press(rt::Events::TRIGGERED);
    screen().fbLoginBtn->dispatchEvent(press);
    // The guest button must stay without effect too: a press that got through would open the name
    // popup.
    tap(*screen().GuestLoginBtn);
    EXPECT_EQ(social->logins, 1);
    EXPECT_FALSE(mediator().namePopup());

    ProxySignals::getInstance().onLoginFailure();
    tap(*screen().fbLoginBtn);
    EXPECT_EQ(social->logins, 1) << "counted on the new manager of the new attempt";
    EXPECT_TRUE(busy());
}

TEST_F(LoginMediator, TheSocialLoginAfterAGuestAttemptPassesTheNewUserFlag) {
    tap(*screen().GuestLoginBtn);
    enterName("Robin");
    key(rt::Keyboard::ENTER);
    frames(1);
    ProxySignals::getInstance().onLoginFailure();
    // The guest attempt has failed, yet it still makes this press pass true to login().
    tap(*screen().fbLoginBtn);
    ASSERT_TRUE(social);
    EXPECT_TRUE(social->lastFlag);
}

TEST_F(LoginMediator, StoringTheLoginKindKeepsWhatAnEarlierLoginOfTheVisitStored) {
    auto& storage = LocalStorage::getInstance();
    auto changed = storage.localuserprofile();
    changed.guestExtid = "guest@one.test";
    changed.logInCount = 3;
    storage.setLocaluserprofile(changed);
    tap(*screen().fbLoginBtn);
    const auto stored = storage.localuserprofile();
    EXPECT_EQ(stored.loggedInAs, Constants::FB_LOGIN_OPTION);
    EXPECT_EQ(stored.guestExtid, "guest@one.test");
    EXPECT_EQ(stored.logInCount, 3);
}

TEST_F(LoginMediator, LeavingTheScreenTakesDownWhatItShowed) {
    tap(*screen().GuestLoginBtn);
    // Taken before the screen changes, since the mediator hands out no popup afterwards.
    auto popup = mediator().namePopup();
    ASSERT_TRUE(viewManager->setScreen(ScreenIds::LobbyScreenVw, true));
    EXPECT_FALSE(mediator().namePopup());
    EXPECT_EQ(popup->parent(), nullptr);
    // An outcome after the screen has gone reaches nothing of it.
    ProxySignals::getInstance().onLoginFailure();
    // A login failure arms the controls while the screen is up, so false here shows that the
    // mediator no longer reacts.
    EXPECT_FALSE(mediator().controlsArmed());
}

}  // namespace
