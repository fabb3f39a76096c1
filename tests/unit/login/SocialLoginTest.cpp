/*
 * Runs AdvanceFBManager from sign-in to account login against the device's simulated social
 * network and the fake HTTP client. A login passes through the device's session and profile to a
 * request to kLoginUrl, which stays open until the test answers it and calls settle(). The fixture
 * counts outcomes in successes and failures, and the tests read the player, the friends and the
 * stored profile from the shared state that a login fills. The later tests cover sign-out and
 * managers that must not react.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "ManagerFixture.h"
#include "models/UserInfo.h"
#include "server/SocialTokenVerifier.h"
#include "viral/AdvanceFBManager.h"
#include "viral/FBViralInterface.h"

namespace {

using login::kLoginUrl;

class SocialLogin : public login::ManagerFixture {
protected:
    // Returns with the account request sent but unanswered, or with the login already failed if
    // the device ended it. Attach a special device with useDevice() before calling this. The
    // caller must keep the returned pointer, because a manager that is gone no longer hears the
    // answer.
    std::shared_ptr<AdvanceFBManager> start() {
        auto manager = std::make_shared<AdvanceFBManager>();
        manager->Initialize();
        manager->login(false);
        settle();
        return manager;
    }
};

TEST_F(SocialLogin, TheProfileBecomesTheSignedInPlayerAndTheFriendsWithoutTheGameAreKept) {
    useDevice(R"({"social": {"profile": {"id": "1000042", "name": "Alexandrina Marsh",
        "first_name": "Alexandrina", "email": "a@example.com", "birthday": "04/12/1990", "gender": "female"}}})");
    auto manager = start();
    ASSERT_EQ(device->social().requestedPermissions(), "user_photos,user_birthday");
    const size_t sent = requestTo(kLoginUrl);
    const auto& request = http.request(sent);
    EXPECT_EQ(request.variable("externalid"), "1000042");
    // The first name is cut to ten characters: the 11 letters of "Alexandrina" lose the last.
    EXPECT_EQ(request.variable("firstname"), "Alexandrin");
    EXPECT_EQ(request.variable("emailid"), "a@example.com");
    EXPECT_EQ(request.variable("dob"), "04/12/1990");
    EXPECT_EQ(request.variable("gender"), "female");
    EXPECT_EQ(request.variable("did"), "100");
    EXPECT_EQ(profile().loggedInAs, Constants::FB_LOGIN_OPTION);
    // The session's access token, which the service checks with the network's public key alone.
    const hcserver::SocialTokenVerifier service(device->social().publicKey());
    EXPECT_EQ(service.profileId(request.variable("accesstoken").value_or(""), std::time(nullptr)), "1000042");

    http.respond(sent, okAnswer(57, "1000042", "Alexandrina"));
    settle();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    const auto& user = MainModel::getInstance().userInfo;
    ASSERT_TRUE(user);
    EXPECT_EQ(user->userID, 57);
    EXPECT_EQ(user->token, "t-57");
    EXPECT_EQ(user->loginCount, 1);
    EXPECT_EQ(profile().extid, "1000042");
    EXPECT_EQ(profile().guestExtid, "") << "a social login is not a guest's own id";
    ASSERT_TRUE(LocalStorage::getInstance().getUserInfo());
    EXPECT_EQ(LocalStorage::getInstance().getUserInfo()->userID, 57);
    // The built-in device's friends: three of four lack the game.
    ASSERT_EQ(Constants::FaceBook_Friends.size(), 3u);
    EXPECT_EQ(Constants::FaceBook_Friends[0], (FacebookFriend{"Alice Marsh", "100004200000002"}));
}

// One way for a login to fail. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores.
struct FailureCase {
    const char* name;
    const char* device;
    // Answers the login request (when one was sent); null: the device ends the login before.
    std::function<void(rt::FakeHttpClient&, size_t)> answer;
};

class SocialLoginFailure : public SocialLogin, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SocialLoginFailure, EndsInExactlyOneFailureAndStoresNobody) {
    useDevice(GetParam().device);
    auto manager = start();
    // An empty function converts to false. Those cases send no login request, so requestTo() would
    // fail the test.
    if (GetParam().answer) {
        const size_t sent = requestTo(kLoginUrl);
        GetParam().answer(http, sent);
        settle();
    }
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(MainModel::getInstance().userInfo);
    EXPECT_FALSE(LocalStorage::getInstance().getUserInfo());
    // Nothing that comes later turns the ended login into a second outcome.
    for (size_t i : http.pendingIndices()) http.respond(i, okAnswer(9, "x", "Late"));
    settle();
    EXPECT_EQ(failures + successes, 1);
}

// The first seven cases reach the service and fail on its answer; the last six end on the device,
// so their answer is null. "token_error" contains the letters "ok", so finding "ok" somewhere in
// the status is not enough, and an "ok" with user_id 0 still counts as a failure because it names
// no account.
INSTANTIATE_TEST_SUITE_P(
    Table, SocialLoginFailure,
    ::testing::Values(
        FailureCase{"transportFailure", "{}", [](auto& h, size_t i) { h.failIO(i); }},
        FailureCase{"securityFailure", "{}", [](auto& h, size_t i) { h.failSecurity(i); }},
        FailureCase{"noData", "{}", [](auto& h, size_t i) { h.respond(i, ""); }},
        FailureCase{"notJson", "{}", [](auto& h, size_t i) { h.respond(i, "<html>busy</html>"); }},
        FailureCase{"noStatus", "{}", [](auto& h, size_t i) { h.respond(i, R"({"user_id":5})"); }},
        FailureCase{"statusContainingOk", "{}",
                    [](auto& h, size_t i) { h.respond(i, R"({"status":"token_error","user_id":5})"); }},
        FailureCase{"okWithoutAccount", "{}",
                    [](auto& h, size_t i) { h.respond(i, R"({"status":"ok","user_id":0})"); }},
        FailureCase{"socialLoginCancelled", R"({"social": {"login": "cancel"}})", nullptr},
        FailureCase{"socialLoginFailed", R"({"social": {"login": "fail"}})", nullptr},
        FailureCase{"profileRequestFailed", R"({"social": {"graph": "fail"}})", nullptr},
        FailureCase{"profileWithoutFirstName", R"({"social": {"profile": {"id": "7", "first_name": ""}}})",
                    nullptr},
        FailureCase{"noExtension", R"({"social": {"supported": false}})", nullptr},
        FailureCase{"networkUnreachable", R"({"social": {"networkSupported": false}})", nullptr}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SocialLogin, AnOpenSessionGoesStraightToTheProfile) {
    useDevice(R"({"social": {"sessionOpen": true}})");
    auto manager = start();
    EXPECT_TRUE(device->social().requestedPermissions().empty()) << "no new sign-in is asked";
    http.respond(requestTo(kLoginUrl), okAnswer(58, "100004200000001", "Robin"));
    settle();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(MainModel::getInstance().userInfo->userID, 58);
}

TEST_F(SocialLogin, ALateLoggedOutEventLeavesTheKindOfALoginStartedAfterIt) {
    auto manager = start();
    http.respond(requestTo(kLoginUrl), okAnswer(57, "100004200000001", "Robin"));
    settle();
    ASSERT_EQ(successes, 1);

    // Signed out, then the guest link pressed before the network's logged-out event arrives.
    manager->logOut();
    // Checked before settle(): logOut() clears the friends at once, while the logged-out event
    // waits for the loop.
    EXPECT_TRUE(Constants::FaceBook_Friends.empty());
    auto p = profile();
    p.loggedInAs = Constants::GUEST_LOGIN_OPTION;
    LocalStorage::getInstance().setLocaluserprofile(p);
    settle();
    EXPECT_EQ(profile().loggedInAs, Constants::GUEST_LOGIN_OPTION);

    // Without anything in between, the event clears the social login's kind.
    p.loggedInAs = Constants::FB_LOGIN_OPTION;
    LocalStorage::getInstance().setLocaluserprofile(p);
    manager->logOut();
    settle();
    EXPECT_EQ(profile().loggedInAs, 0);
}

// Both objects are initialised on the same device, so the session that the invite opens could also
// reach the manager. With no account login under way, the manager must send nothing.
TEST_F(SocialLogin, ASignInMadeOnlyForAGuestsInviteStartsNoAccountLogin) {
    AdvanceFBManager manager;
    manager.Initialize();
    FBViralInterface invite(FBViralInterface::INVITE_PENDING);
    invite.Initialize();
    invite.login(false);
    settle();
    EXPECT_FALSE(http.findLast(kLoginUrl).has_value());
    EXPECT_EQ(successes + failures, 0);
    ASSERT_EQ(device->social().requests().size(), 1u);
    EXPECT_EQ(device->social().requests()[0].kind, "apprequests");
    EXPECT_EQ(invite.pendingRequest(), FBViralInterface::NOTHING_PENDING);
    // A second sign-in shows nothing more.
    device->social().closeSession();
    settle();
    invite.login(false);
    settle();
    EXPECT_EQ(device->social().requests().size(), 1u);
}

TEST_F(SocialLogin, AManagerLetGoOfForANewLoginHearsNothingThoughStillHeld) {
    auto manager = start();
    const size_t sent = requestTo(kLoginUrl);
    // The request is still in flight here. Its answer, the closed session and the newly opened one
    // are each a chance for the manager to react, and none may be taken.
    manager->disconnect();
    http.respond(sent, okAnswer(57, "1", "Robin"));
    device->social().closeSession();
    device->social().openSessionWithReadPermissions("user_photos");
    settle();
    EXPECT_EQ(successes + failures, 0);
    EXPECT_FALSE(MainModel::getInstance().userInfo);
}

TEST_F(SocialLogin, AManagerThatIsGoneHearsNothing) {
    auto manager = start();
    const size_t sent = requestTo(kLoginUrl);
    // Drops the test's pointer with the request still open: the answer below then arrives for a
    // manager that no longer exists.
    manager.reset();
    http.respond(sent, okAnswer(57, "1", "Robin"));
    device->social().openSessionWithReadPermissions("user_photos");
    settle();
    EXPECT_EQ(successes + failures, 0);
    EXPECT_FALSE(MainModel::getInstance().userInfo);
}

}  // namespace
