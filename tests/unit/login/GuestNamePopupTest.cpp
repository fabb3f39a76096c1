/*
 * Puts the guest-name popup on the stage and drives it by typing, tapping its button and pressing
 * Enter. An accepted name shows in two places, a true passed to the callback and a user record in
 * MainModel, and a refused one must leave both untouched.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LoginFixture.h"
#include "display/Button.h"
#include "display/Keyboard.h"
#include "ui/TextInput.h"
#include "utils/TextHandler.h"
#include "views/login/RegisterGuestUser.h"

namespace {

class GuestNamePopup : public login::LoginFixture {
protected:
    void SetUp() override {
        LoginFixture::SetUp();
        popup = std::make_shared<RegisterGuestUser>([this](bool accepted) { answers.push_back(accepted); });
        stage().addChild(popup);
        popup->loginText->validate();
        popup->loginText->setFocus();
        // A fatal failure in SetUp makes gtest skip the test body, so no test types into a field
        // without focus.
        ASSERT_TRUE(popup->loginText->hasFocus());
    }

    std::shared_ptr<RegisterGuestUser> popup;
    std::vector<bool> answers;
};

TEST_F(GuestNamePopup, TakesEightCharactersAndNoNinth) {
    // The button's picture leaves its word to the popup.
    EXPECT_EQ(popup->loginButton->text(), TextHandler::getInstance().getText("ok_btn"));
    // Nine characters are typed and the ninth, the 2, is dropped.
    type("Tazmere12");
    EXPECT_EQ(popup->text(), "Tazmere1");
    tap(*popup->loginButton);
    ASSERT_EQ(answers, std::vector<bool>{true});
    const auto& user = MainModel::getInstance().userInfo;
    ASSERT_TRUE(user);
    EXPECT_EQ(user->firstName, "Tazmere1");
    EXPECT_EQ(user->gender, "Male");
    EXPECT_EQ(user->userID, 0);
    EXPECT_EQ(user->externalID(), "");
}

TEST_F(GuestNamePopup, EnterSubmitsAndALeadingBlankIsKept) {
    type(" Robin");
    key(rt::Keyboard::ENTER);
    ASSERT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(MainModel::getInstance().userInfo->firstName, " Robin");
}

TEST_F(GuestNamePopup, BlanksOnlyEmptyTheInputAndAnEmptyNameDoesNothing) {
    type("   ");
    tap(*popup->loginButton);
    EXPECT_EQ(popup->text(), "");
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(MainModel::getInstance().userInfo);

    // The first tap dealt with three blanks and emptied the field; this one and Enter meet a name
    // that is already empty.
    tap(*popup->loginButton);
    key(rt::Keyboard::ENTER);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(MainModel::getInstance().userInfo);
}

TEST_F(GuestNamePopup, NamesOfTheOldTestShortcutAreOrdinaryNames) {
    for (const char* name : {"testing", "t"}) {
        popup->loginText->setText(name);
        // submit() is called directly, and each pass replaces the record, so the name is checked
        // inside the loop.
        popup->submit();
        EXPECT_EQ(MainModel::getInstance().userInfo->firstName, name);
    }
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
}

}  // namespace
