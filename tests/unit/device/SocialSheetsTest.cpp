/*
 * Puts sign-in, share, mail and tweet requests to the social network on a hand-advanced loop, and
 * checks what the attached sheets are told and which events follow. The fixture records event
 * types, sign-in sheet visibility and sheet kinds in three separate vectors. A test sets the
 * config first, then makes the request, then advances the loop, because results arrive from the
 * loop and not inside the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DeviceTestSupport.h"
#include "device/SocialEvent.h"
#include "device/SocialNetwork.h"

namespace {

using rt::SocialEvent;

// The social network with the shell's sheets attached, recording what they are told and the events.
struct SocialSheets : devicetest::ManualLoop {
    rt::SocialNetwork social{loop};
    std::vector<std::string> events;
    std::vector<bool> signInSheet;
    std::vector<std::string> sheets;  // the kind opened, "-" when closed

    void SetUp() override {
        ManualLoop::SetUp();
        for (const char* type :
             {SocialEvent::LOGGED_IN, SocialEvent::LOGIN_CANCELLED, SocialEvent::LOGIN_FAILED,
              SocialEvent::SHARE_SHARED, SocialEvent::SHARE_CANCELLED, SocialEvent::MAIL_SENT,
              SocialEvent::MAIL_CANCELLED, SocialEvent::TWEET_FINISHED, SocialEvent::TWEET_CANCELLED}) {
            social.addEventListener(type, [this](rt::Event& e) { events.push_back(e.type()); });
        }
        social.setSignInSheetHook([this](bool visible) { signInSheet.push_back(visible); });
        // A null request marks a closing, so one vector keeps openings and closings in the order
        // they happened.
        social.setSheetsHook(
            [this](const rt::SocialNetwork::Request* open) { sheets.push_back(open ? open->kind : "-"); });
        social.init("123456789012345");
    }
    void signIn() { social.openSessionWithReadPermissions("user_photos,user_birthday"); }
};

TEST_F(SocialSheets, AnAskingSignInWaitsForThePlayersAnswer) {
    social.config().login = "ask";
    signIn();
    // With "ask" no timer may answer: after a full minute the sheet is still up and no event has
    // come.
    loop.advance(60000);
    EXPECT_EQ(signInSheet, std::vector<bool>{true});
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(social.isSignInSheetUp());

    social.answerSignIn("success");
    EXPECT_EQ(signInSheet, (std::vector<bool>{true, false}));
    EXPECT_TRUE(events.empty()) << "the answer comes later on the loop";
    loop.advance(0);
    EXPECT_EQ(events, std::vector<std::string>{SocialEvent::LOGGED_IN});
    EXPECT_TRUE(social.isSessionOpen());
    social.answerSignIn("cancel");  // no sheet up: nothing
    loop.advance(0);
    EXPECT_EQ(events.size(), 1u);
}

struct AnswerCase {
    const char* configured;
    const char* expected;
};

class SheetAnswersByItself : public SocialSheets, public ::testing::WithParamInterface<AnswerCase> {};

// With a delay of 500 ms the sheet is still up at 400 and down at 600. The event has not come by
// 600 but has by 1200, so the sheet's delay and the network's answer are two separate waits.
TEST_P(SheetAnswersByItself, AfterTheDelayWhileShown) {
    social.config().login = GetParam().configured;
    social.config().delayMs = 500;
    signIn();
    loop.advance(400);
    EXPECT_TRUE(social.isSignInSheetUp());
    loop.advance(200);
    EXPECT_FALSE(social.isSignInSheetUp());
    // The network then takes its time to answer as well.
    EXPECT_TRUE(events.empty());
    loop.advance(600);
    EXPECT_EQ(events, std::vector<std::string>{GetParam().expected});
}

INSTANTIATE_TEST_SUITE_P(Device, SheetAnswersByItself,
                         ::testing::Values(AnswerCase{"success", SocialEvent::LOGGED_IN},
                                           AnswerCase{"cancel", SocialEvent::LOGIN_CANCELLED},
                                           AnswerCase{"fail", SocialEvent::LOGIN_FAILED}));

TEST_F(SocialSheets, WithoutASheetAnAskingSignInIsCancelled) {
    // With no hook nobody could ever answer "ask", so the request has to end as a cancellation
    // instead of waiting for good.
    social.setSignInSheetHook(nullptr);
    social.config().login = "ask";
    signIn();
    loop.advance(0);
    EXPECT_EQ(events, std::vector<std::string>{SocialEvent::LOGIN_CANCELLED});
}

TEST_F(SocialSheets, ShareMailAndTweetSheetsOpenOneAtATimeAndAnswerAsTold) {
    social.config().shareResult = "ask";
    social.config().mailResult = "ask";
    social.share("Subject", "Message");
    // Stops the test on null, because the next line dereferences the request.
    ASSERT_TRUE(social.openSheetRequest());
    EXPECT_EQ(social.openSheetRequest()->params.at("message"), "Message");
    // A second sheet takes the place of the first, which is cancelled.
    social.composeMail("Harrow Club", "a@x.test,b@x.test", "Thanks");
    social.answerSheet("sent");
    social.tweet("The great poker train");  // answers by itself (finished)
    loop.advance(16);
    loop.advance(16);
    // Replacing the share sheet records no "-" of its own: "mail" follows "share" directly, and
    // the two closings belong to mail and tweet.
    EXPECT_EQ(sheets, (std::vector<std::string>{"share", "mail", "-", "tweet", "-"}));
    EXPECT_EQ(events, (std::vector<std::string>{SocialEvent::SHARE_CANCELLED, SocialEvent::MAIL_SENT,
                                                SocialEvent::TWEET_FINISHED}));
    // The replaced share request still counts, although it was cancelled.
    EXPECT_EQ(social.requests().size(), 3u);
}

}  // namespace
