/*
 * Puts the login screen on the fixture's stage and checks which children it has and when the train
 * horn plays. Each test builds its view through show(), which adds it to the stage before calling
 * postConstruct(), and then moves the loop on by hand, so no real time passes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "LoginFixture.h"
#include "display/Button.h"
#include "utils/CustomTextfield.h"
#include "views/login/LoginScreenView.h"

namespace {

class LoginScreen : public login::LoginFixture {
protected:
    std::shared_ptr<LoginScreenView> show() {
        auto view = std::make_shared<LoginScreenView>();
        stage().addChild(view);
        view->postConstruct();
        return view;
    }
};

TEST_F(LoginScreen, HasTheSocialButtonAndTheGuestLinkByName) {
    auto view = show();
    EXPECT_EQ(view->getChildByName("fbLoginBtn").get(), view->fbLoginBtn.get());
    EXPECT_EQ(view->getChildByName("GuestLoginBtn").get(), view->GuestLoginBtn.get());
    EXPECT_TRUE(view->GuestLoginBtn->underline());
    EXPECT_EQ(LoginScreenView::getSpriteSheetName(), "login/");
}

TEST_F(LoginScreen, TheGuestLinkIsLeftOffWhereThereIsNoGuestLogin) {
    // Set before show(), because the view is built and given its children there.
    AppInfo::loginSource = Constants::IOS_LOGIN_SOURCE;
    auto view = show();
    EXPECT_EQ(view->getChildByName("GuestLoginBtn"), nullptr);
    EXPECT_NE(view->getChildByName("fbLoginBtn"), nullptr);
}

TEST_F(LoginScreen, TheHornSoundsOnceAtTwentySecondsOfRunningTime) {
    auto view = show();
    loop().advance(5000);
    EXPECT_FALSE(played(SoundDirector::TRAIN_HORN));
    // With 5000 ms already run, this stops 100 ms short of HORN_AFTER_MS; the 200 ms step after it
    // crosses the mark, which pins the horn to that narrow window.
    loop().advance(LoginScreenView::HORN_AFTER_MS - 5000 - 100);
    EXPECT_FALSE(played(SoundDirector::TRAIN_HORN));
    loop().advance(200);
    EXPECT_TRUE(played(SoundDirector::TRAIN_HORN));
    // Emptying the log means a horn found after the next 30 seconds could only be a second one.
    sound.clearLog();
    loop().advance(30000);
    EXPECT_FALSE(played(SoundDirector::TRAIN_HORN));
}

TEST_F(LoginScreen, OpenedLateTheHornSoundsOnTheFirstFrame) {
    // The loop runs past the mark before the view exists, so the delay counts the loop's time and
    // not the time since opening. Opening alone plays nothing; the first frame does.
    loop().advance(25000);
    auto view = show();
    EXPECT_FALSE(view->hornSounded());
    frames(1);
    EXPECT_TRUE(view->hornSounded());
    EXPECT_TRUE(played(SoundDirector::TRAIN_HORN));
}

}  // namespace
