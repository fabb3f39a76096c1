/*
 * Exercises rt::SocialNetwork: login, graph requests, dialogs and the share, mail and tweet
 * sheets, whose outcomes are set through its config. A call starts the work and the answer comes
 * as a SocialEvent on a later turn of the loop, so the tests check that nothing has arrived,
 * advance the loop and then read the events. init has to come before a login, and graph requests
 * need the open session a login gives. Dialogs and sheets are also kept in a list of requests.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DeviceTestSupport.h"
#include "device/SocialEvent.h"
#include "device/SocialNetwork.h"

namespace {

using rt::SocialEvent;

struct Social : devicetest::ManualLoop {
    rt::SocialNetwork social{loop};
    std::vector<SocialEvent> received;

    void SetUp() override {
        ManualLoop::SetUp();
        for (const char* type :
             {SocialEvent::LOGGED_IN, SocialEvent::LOGGED_OUT, SocialEvent::LOGIN_CANCELLED,
              SocialEvent::LOGIN_FAILED, SocialEvent::GRAPH_RESPONSE, SocialEvent::GRAPH_FAILED,
              SocialEvent::DIALOG_FINISHED, SocialEvent::DIALOG_CANCELLED, SocialEvent::DIALOG_FAILED,
              SocialEvent::SHARE_SHARED, SocialEvent::SHARE_CANCELLED, SocialEvent::MAIL_SENT,
              SocialEvent::MAIL_FAILED, SocialEvent::TWEET_FINISHED}) {
            social.addEventListener(
                type, [this](rt::Event& e) { received.push_back(dynamic_cast<SocialEvent&>(e)); });
        }
    }

    std::vector<std::string> types() const {
        std::vector<std::string> t;
        for (const auto& e : received) t.push_back(e.type());
        return t;
    }

    // Relies on the default config, where a login succeeds with no delay. It also clears what was
    // received, so a test that calls it midway loses its earlier events. A failed ASSERT leaves
    // only this helper.
    void logIn() {
        social.init("123456789012345");
        social.openSessionWithReadPermissions("user_photos,user_birthday");
        loop.advance(0);
        ASSERT_TRUE(social.isSessionOpen());
        received.clear();
    }
};

struct LoginCase {
    // Goes into config().login and also serves as the test's name, so it has to be unique and made
    // of letters, digits or underscores.
    const char* configured;
    const char* event;
    bool sessionOpen;
};

class SocialLogin : public Social, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(SocialLogin, EndsAsConfiguredLaterOnTheLoop) {
    social.config().login = GetParam().configured;
    social.init("123456789012345");
    social.openSessionWithReadPermissions("user_photos,user_birthday");
    EXPECT_TRUE(received.empty());
    EXPECT_FALSE(social.isSessionOpen());
    loop.advance(0);
    EXPECT_EQ(types(), (std::vector<std::string>{GetParam().event}));
    EXPECT_EQ(social.isSessionOpen(), GetParam().sessionOpen);
    // The permissions asked for are kept whatever the outcome, cancelled and failed logins
    // included.
    EXPECT_EQ(social.requestedPermissions(), "user_photos,user_birthday");
}

INSTANTIATE_TEST_SUITE_P(Outcomes, SocialLogin,
                         ::testing::Values(LoginCase{"success", SocialEvent::LOGGED_IN, true},
                                           LoginCase{"cancel", SocialEvent::LOGIN_CANCELLED, false},
                                           LoginCase{"fail", SocialEvent::LOGIN_FAILED, false}),
                         [](const auto& p) { return std::string(p.param.configured); });

TEST_F(Social, LoginBeforeInitFails) {
    // The configured outcome is still the default "success"; the missing init alone makes this
    // fail.
    social.openSessionWithReadPermissions("user_photos,user_birthday");
    loop.advance(0);
    EXPECT_EQ(types(), (std::vector<std::string>{SocialEvent::LOGIN_FAILED}));
}

TEST_F(Social, ConfiguredDelayHoldsTheAnswerBack) {
    social.config().delayMs = 500;
    social.init("123456789012345");
    social.openSessionWithReadPermissions("user_photos,user_birthday");
    // One millisecond short of the 500 configured above, so the answer must still be held back.
    loop.advance(499);
    EXPECT_TRUE(received.empty());
    loop.advance(1);
    EXPECT_EQ(types(), (std::vector<std::string>{SocialEvent::LOGGED_IN}));
}

TEST_F(Social, ProfileAndFriendsComeAsGraphAnswers) {
    logIn();
    social.requestGraph("me");
    social.requestGraph("me/friends", {{"fields", "installed,first_name"}});
    EXPECT_TRUE(received.empty());
    loop.advance(0);
    // One answer for each request, in the order the requests were made.
    ASSERT_EQ(received.size(), 2u);

    const SocialEvent& me = received[0];
    EXPECT_EQ(me.type(), SocialEvent::GRAPH_RESPONSE);
    EXPECT_EQ(me.graphPath, "me");
    // people is optional: set for the profile and for friends, unset for other paths.
    ASSERT_TRUE(me.people);
    ASSERT_EQ(me.people->size(), 1u);
    const rt::SocialPerson& profile = me.people->front();
    const rt::SocialPerson& configured = social.config().profile;
    EXPECT_EQ(profile.id, configured.id);
    EXPECT_FALSE(profile.firstName.empty());
    EXPECT_FALSE(profile.email.empty());
    EXPECT_FALSE(profile.birthday.empty());
    EXPECT_FALSE(profile.gender.empty());
    // The raw answer uses the JSON key first_name, where the parsed person has firstName.
    auto raw = nlohmann::json::parse(me.rawAnswer);
    EXPECT_EQ(raw["first_name"], configured.firstName);

    const SocialEvent& friends = received[1];
    EXPECT_EQ(friends.graphPath, "me/friends");
    ASSERT_TRUE(friends.people);
    ASSERT_EQ(friends.people->size(), social.config().friends.size());
    int without = 0;
    // Counts the friends who do not have the game, three in the built-in list; the dialog test
    // depends on the same number.
    for (const auto& f : *friends.people) without += f.installed ? 0 : 1;
    EXPECT_EQ(without, 3);
    // The friends answer wraps its list in "data", while the profile answer is the object itself.
    EXPECT_EQ(nlohmann::json::parse(friends.rawAnswer)["data"].size(), friends.people->size());
}

TEST_F(Social, GraphNeedsASessionAndOtherPathsCarryNoPeople) {
    // Initialised but not logged in: the request is answered by a failure that still names its
    // path.
    social.init("123456789012345");
    social.requestGraph("me");
    loop.advance(0);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].type(), SocialEvent::GRAPH_FAILED);
    EXPECT_EQ(received[0].graphPath, "me");

    // Also removes the failure above, so the next answer is again the only one.
    logIn();
    social.requestGraph("me/albums");
    loop.advance(0);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].type(), SocialEvent::GRAPH_RESPONSE);
    // A path other than the profile and friends succeeds, but brings no parsed people.
    EXPECT_FALSE(received[0].people);
}

TEST_F(Social, LogoutClosesTheSessionWhenTheEventArrives) {
    logIn();
    social.closeSession();
    // Closing is only requested so far. The session stays open until the loop delivers the logout,
    // so state and event change together.
    EXPECT_TRUE(social.isSessionOpen());
    loop.advance(0);
    EXPECT_EQ(types(), (std::vector<std::string>{SocialEvent::LOGGED_OUT}));
    EXPECT_FALSE(social.isSessionOpen());
}

TEST_F(Social, DialogsAreRecordedAndFinishWithTheInvitedIds) {
    logIn();
    // With a "to" parameter the result names just that id, under the key to[0].
    social.dialog("apprequests",
                  {{"message", "Inviting you"}, {"title", "Invite Friends"}, {"to", "100004200000003"}});
    // Without "to" the invitation goes to the friends lacking the game, which gives three result
    // entries.
    social.dialog("apprequests", {{"message", "Inviting you"}, {"title", "Invite Friends"}});
    social.dialog("feed", {{"name", "Harrow Club 3-card Poker"}});
    EXPECT_TRUE(received.empty());
    loop.advance(0);
    ASSERT_EQ(received.size(), 3u);
    using Data = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(received[0].dialogType, "apprequests");
    EXPECT_EQ(received[0].resultData, (Data{{"to[0]", "100004200000003"}}));
    EXPECT_EQ(received[1].resultData.size(), 3u);  // every friend without the game
    EXPECT_EQ(received[2].type(), SocialEvent::DIALOG_FINISHED);
    EXPECT_EQ(received[2].dialogType, "feed");
    // Requests are listed in call order, so index 2 is the feed dialog.
    ASSERT_EQ(social.requests().size(), 3u);
    EXPECT_EQ(social.requests()[0].params.at("title"), "Invite Friends");
    EXPECT_EQ(social.requests()[2].kind, "feed");

    received.clear();
    // The config can change between dialogs; the next one ends as set here, even with no
    // parameters.
    social.config().dialogResult = "cancelled";
    social.dialog("apprequests", {});
    loop.advance(0);
    EXPECT_EQ(types(), (std::vector<std::string>{SocialEvent::DIALOG_CANCELLED}));
}

TEST_F(Social, SheetsNeedTheirAvailabilityAndEndAsConfigured) {
    social.config().shareAvailable = false;
    social.config().mailResult = "failed";
    EXPECT_FALSE(social.isShareAvailable());
    // An unavailable sheet leaves a trace but neither an event nor a request, so three calls give
    // two of each and the mail is at index 0.
    social.share("Lets play", "I'm seated");
    social.composeMail("Harrow Club", "a@example.com,b@example.com", "Thanks for your feedback.");
    social.tweet("The great poker train");
    EXPECT_TRUE(received.empty());
    loop.advance(0);
    EXPECT_EQ(types(), (std::vector<std::string>{SocialEvent::MAIL_FAILED, SocialEvent::TWEET_FINISHED}));
    EXPECT_TRUE(traced("share sheet not available"));
    ASSERT_EQ(social.requests().size(), 2u);
    // Mail is recorded with its recipients even though it is set to fail.
    EXPECT_EQ(social.requests()[0].params.at("recipients"), "a@example.com,b@example.com");
    EXPECT_EQ(social.requests()[1].params.at("text"), "The great poker train");
}

TEST_F(Social, WithoutTheExtensionNothingHappens) {
    // Without support even init has no effect. The login then stays silent, unlike a login before
    // init on a supported device, which reports LOGIN_FAILED, and the dialog is not recorded.
    social.config().supported = false;
    EXPECT_FALSE(social.isNetworkSupported());
    EXPECT_FALSE(social.isShareAvailable());
    social.init("123456789012345");
    social.openSessionWithReadPermissions("user_photos,user_birthday");
    social.dialog("apprequests", {});
    loop.advance(0);
    EXPECT_TRUE(received.empty());
    EXPECT_FALSE(social.isInitialized());
    EXPECT_TRUE(social.requests().empty());
}

}  // namespace
