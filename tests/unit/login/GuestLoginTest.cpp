/*
 * Checks guest sign-in, from the choice of the guest's id to what the profile holds afterwards. A
 * login test typically starts a manager, finds the request it sent in the fake HTTP client,
 * answers or fails that request, and calls settle() before it looks at the results. The stored
 * profile ties logins together: the guest id and secret kept by one login are what the next one
 * sends. Two tables cover the order in which an id is chosen and the answers that count as
 * failures. The last tests cover sharing and the separate test guest.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>

#include "ManagerFixture.h"
#include "app/ConfigSettings.h"
#include "core/Trace.h"
#include "models/UserInfo.h"
#include "viral/AndroidGuestManager.h"
#include "viral/FBViralInterface.h"
#include "viral/TestGuestUser.h"

namespace {

using login::kLoginUrl;
using login::kNewGuestUrl;

constexpr int64_t kMadeAt = 1766750000123;

class GuestLogin : public login::ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        AppInfo::loginOption = Constants::GUEST_LOGIN_OPTION;
        // A new guest's request takes its name and gender from this record, here Tazmere and Male.
        // The user id is 0 until the service's answer supplies one.
        MainModel::getInstance().userInfo = std::make_shared<UserInfo>("", 0, "Tazmere", 0, 0, 0, "Male");
    }

    // Initialize() comes before login(), and settle() lets the request go out, so the caller can
    // look it up at once. The caller holds the returned manager while it answers the request.
    std::shared_ptr<AndroidGuestManager> start(bool isNewUser = true) {
        auto manager = std::make_shared<AndroidGuestManager>(kMadeAt);
        manager->Initialize();
        manager->login(isNewUser);
        settle();
        return manager;
    }

    // Changes the two ids in a copy of the profile and writes it back, so fields such as the
    // secret and the stored kind are kept.
    void storeProfile(const std::string& extid, const std::string& guestExtid) {
        auto p = profile();
        p.extid = extid;
        p.guestExtid = guestExtid;
        LocalStorage::getInstance().setLocaluserprofile(p);
    }
};

// One row: what the device answers, the two ids already in the profile, and the id that must come
// out. The name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
struct IdentityCase {
    const char* name;
    const char* device;
    const char* storedExtid;
    const char* storedGuestId;
    const char* expected;
};

class GuestIdentity : public GuestLogin, public ::testing::WithParamInterface<IdentityCase> {};

// Asks for the id directly, with no login and no request, so just the order of the sources is
// tested.
TEST_P(GuestIdentity, StoredGuestIdThenDeviceMailThenAMadeUpId) {
    useDevice(GetParam().device);
    storeProfile(GetParam().storedExtid, GetParam().storedGuestId);
    AndroidGuestManager manager(kMadeAt);
    EXPECT_EQ(manager.getDeviceMailID(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Order, GuestIdentity,
    ::testing::Values(IdentityCase{"storedGuestId", R"({"mail": {"address": "owner@device.test"}})",
                                   "guest@one.test", "guest@one.test", "guest@one.test"},
                      IdentityCase{"deviceMail", R"({"mail": {"address": "owner@device.test"}})", "", "",
                                   "owner@device.test"},
                      IdentityCase{"noMailAnswer", "{}", "", "", "androidguest@1766750000123.com"},
                      // The last login was a social one: its id is the social account's, never a guest's.
                      IdentityCase{"socialIdNotTaken", R"({"mail": {"address": "owner@device.test"}})",
                                   "100004200000001", "", "owner@device.test"},
                      IdentityCase{"socialIdOverGuestId", "{}", "100004200000001", "guest@one.test",
                                   "guest@one.test"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(GuestLogin, ANewGuestSendsNameAndGenderToTheNewGuestAddressAndIsRemembered) {
    useDevice(R"({"mail": {"address": "owner%40device.test"}})");
    auto manager = start(true);
    const size_t sent = requestTo(kNewGuestUrl);
    const auto& request = http.request(sent);
    EXPECT_EQ(request.variable("externalid"), "owner@device.test") << "percent-decoded once";
    EXPECT_EQ(request.variable("did"), "201");
    EXPECT_EQ(request.variable("name"), "Tazmere");
    EXPECT_EQ(request.variable("gender"), "Male");

    http.respond(sent, okAnswer(61, "owner@device.test", "Tazmere"));
    settle();
    EXPECT_EQ(successes, 1);
    // A success leaves 2 here; the rows of the failure table expect 0 or -1.
    EXPECT_EQ(AppInfo::dLoginState, 2);
    EXPECT_EQ(AppInfo::localUserImage, "http://pics.test/1.png");
    EXPECT_EQ(profile().loggedInID, "61");
    EXPECT_EQ(profile().guestExtid, "owner@device.test");
    EXPECT_EQ(MainModel::getInstance().userInfo->userID, 61);
    EXPECT_TRUE(Constants::FaceBook_Friends.empty()) << "no friends list for a guest";

    // A returning guest goes to the login address with the stored guest id and nothing else.
    auto again = start(false);
    const auto& second = http.request(requestTo(kLoginUrl));
    EXPECT_EQ(second.variable("externalid"), "owner@device.test");
    // nullopt means that the variable is absent from the request, which is not the same as being
    // sent empty.
    EXPECT_EQ(second.variable("name"), std::nullopt);
    EXPECT_EQ(second.variable("gender"), std::nullopt);
    // The answer carries id 62 where the first one carried 61, so the check below can tell a kept
    // id from a replaced one. The login count still rises to 2.
    http.respond(requestTo(kLoginUrl), okAnswer(62, "owner@device.test", "Tazmere"));
    settle();
    EXPECT_EQ(profile().loggedInID, "61") << "the first guest login's id stays";
    EXPECT_EQ(profile().logInCount, 2);
}

TEST_F(GuestLogin, TheDeviceMakesOneSecretKeepsItInTheProfileAndProvesEveryLoginWithIt) {
    useDevice(R"({"mail": {"address": "owner@device.test"}})");
    // Capturing starts before the first login, so the search at the end covers the traces of the
    // whole run, including the making of the secret.
    rt::TraceCapture traces;
    auto manager = start(true);
    const size_t sent = requestTo(kNewGuestUrl);
    const std::string secret = http.request(sent).variable("guestsecret").value_or("");
    // regex_match must cover the whole string, so exactly 64 lower-case hex digits pass. A missing
    // variable turns into an empty string and fails here.
    EXPECT_TRUE(std::regex_match(secret, std::regex("[0-9a-f]{64}"))) << secret;
    // Kept before any answer: a lost answer must not lose a secret the service may have registered.
    EXPECT_EQ(profile().guestSecret, secret);

    // The service answers under an id of its own (the mail address was another device's guest's).
    http.respond(sent, okAnswer(61, "guest-0f0f", "Tazmere"));
    settle();
    EXPECT_EQ(successes, 1);
    // The service's id replaces the mail address that was sent, and later logins send guest-0f0f
    // although the device still offers its address.
    EXPECT_EQ(profile().guestExtid, "guest-0f0f");
    EXPECT_EQ(LocalStorage::getInstance().store().getText(LocalStorage::USER_INFO_ITEM)->find(secret),
              std::string::npos)
        << "not in the player record";

    // Signed out and in again, as a registration and as a returning guest: the same id, the same secret.
    AndroidGuestManager(kMadeAt).logOut();
    // Signing out and clearing the player record leave the profile in place, and that is where the
    // guest id and the secret live.
    LocalStorage::getInstance().clearLocalUserData(LocalStorage::USER_INFO_ITEM);
    // A registration goes to the new-guest address and a returning guest to the login address.
    // Neither request is answered, as only what they send matters here.
    for (bool isNewUser : {true, false}) {
        auto again = start(isNewUser);
        const auto& request = http.request(requestTo(isNewUser ? kNewGuestUrl : kLoginUrl));
        EXPECT_EQ(request.variable("externalid"), "guest-0f0f");
        EXPECT_EQ(request.variable("guestsecret"), secret);
    }
    for (const auto& line : traces.lines()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

// A guest remembered by a store written before devices had secrets: its next login makes one, which the
// service takes for an account that has none yet.
TEST_F(GuestLogin, AStoredGuestWithoutASecretGetsOneAtItsNextLogin) {
    storeProfile("guest@one.test", "guest@one.test");
    // The precondition of the test: without it a secret that was already stored would pass for a
    // newly made one.
    ASSERT_EQ(profile().guestSecret, "");
    auto manager = start(true);
    const auto& request = http.request(requestTo(kNewGuestUrl));
    EXPECT_EQ(request.variable("externalid"), "guest@one.test");
    EXPECT_EQ(request.variable("guestsecret").value_or("").size(), 64u);
    // The secret sent and the secret stored must be the same, or the next login could not prove
    // itself with it.
    EXPECT_EQ(request.variable("guestsecret"), profile().guestSecret);
    EXPECT_EQ(profile().guestExtid, "guest@one.test");
}

// Because the ids survive a sign-out, the next guest login finds the same guest id and does not
// make up another. Only loggedInAs goes back to 0.
TEST_F(GuestLogin, SignOutChangesOnlyTheStoredKind) {
    storeProfile("guest@one.test", "guest@one.test");
    auto p = profile();
    p.loggedInAs = Constants::GUEST_LOGIN_OPTION;
    LocalStorage::getInstance().setLocaluserprofile(p);
    AndroidGuestManager(kMadeAt).logOut();
    EXPECT_EQ(profile().loggedInAs, 0);
    EXPECT_EQ(profile().extid, "guest@one.test");
    EXPECT_EQ(profile().guestExtid, "guest@one.test");
}

// One row: answer receives the fake client and the index of the login request and ends that
// request in its own way; loginState is the value expected in dLoginState afterwards.
struct GuestFailure {
    const char* name;
    std::function<void(rt::FakeHttpClient&, size_t)> answer;
    double loginState;
};

class GuestLoginFailure : public GuestLogin, public ::testing::WithParamInterface<GuestFailure> {};

// Besides the single failure, nothing may be left behind: no player record and no guest id in the
// profile. A failed login therefore does not affect which id the next one picks.
TEST_P(GuestLoginFailure, EndsInExactlyOneFailure) {
    auto manager = start(true);
    GetParam().answer(http, requestTo(kNewGuestUrl));
    settle();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(AppInfo::dLoginState, GetParam().loginState);
    EXPECT_FALSE(LocalStorage::getInstance().getUserInfo());
    EXPECT_EQ(profile().guestExtid, "");
}

// The state is 0 where no readable answer arrived: a transport failure, an empty body or broken
// JSON. It is -1 where the JSON was read but not accepted. The status has to be exactly ok, so
// token_ok fails even with a user id beside it, and ok without account data fails too.
INSTANTIATE_TEST_SUITE_P(
    Table, GuestLoginFailure,
    ::testing::Values(
        GuestFailure{"transportFailure", [](auto& h, size_t i) { h.failIO(i); }, 0},
        GuestFailure{"noData", [](auto& h, size_t i) { h.respond(i, ""); }, 0},
        GuestFailure{"notJson", [](auto& h, size_t i) { h.respond(i, "{oops"); }, 0},
        GuestFailure{"error", [](auto& h, size_t i) { h.respond(i, R"({"status":"error"})"); }, -1},
        GuestFailure{"unknownStatus", [](auto& h, size_t i) { h.respond(i, R"({"status":"pending"})"); }, -1},
        GuestFailure{"statusContainingOk",
                     [](auto& h, size_t i) { h.respond(i, R"({"status":"token_ok","user_id":3})"); }, -1},
        GuestFailure{"okWithoutAccount", [](auto& h, size_t i) { h.respond(i, R"({"status":"ok"})"); }, -1}),
    [](const auto& param) { return std::string(param.param.name); });

// An unavailable mail extension differs from a device that answers {} without a mail address:
// there an id is made up, here the login ends before a request is sent.
TEST_F(GuestLogin, WithoutTheDeviceMailExtensionTheLoginFails) {
    useDevice(R"({"mail": {"available": false}})");
    auto manager = start(true);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(http.findLast(kNewGuestUrl), std::nullopt);
}

// The manager is neither initialized nor logged in here; sharing and inviting work straight after
// construction.
TEST_F(GuestLogin, TheFirstShareMakesTheWrapperThatLaterInvitesUse) {
    AndroidGuestManager manager(kMadeAt);
    manager.shareWithFriends("", "Subject", "Message");
    settle();
    ASSERT_TRUE(manager.viralInterface());
    ASSERT_EQ(device->social().requests().size(), 1u);
    EXPECT_EQ(device->social().requests()[0].kind, "share");
    // The wrapper is kept: the invite opens the request dialog at once, with no sign-in.
    manager.inviteFriends();
    settle();
    ASSERT_EQ(device->social().requests().size(), 2u);
    EXPECT_EQ(device->social().requests()[1].kind, "apprequests");
    EXPECT_TRUE(device->social().requestedPermissions().empty());
}

TEST_F(GuestLogin, TheTestGuestSignsInUnderTheTestAddressWithItsOwnAnswerKeys) {
    // The setting holds the address percent-encoded. MailId keeps that form, while the request and
    // the player record carry it decoded, with an @.
    ConfigSettings::getInstance().setValue(TestGuestUser::MAIL_SETTING, "tester%40harrow.test");
    TestGuestUser tester;
    tester.login(true);
    settle();
    EXPECT_EQ(MainModel::getInstance().MailId, "tester%40harrow.test");
    const size_t sent = requestTo(kNewGuestUrl);
    EXPECT_EQ(http.request(sent).variable("externalid"), "tester@harrow.test");
    // The answer has both bonusId 4 and bonusid 9. The record must end up with 4, so the two
    // spellings are not interchangeable.
    http.respond(sent, R"({"status":"ok","user_id":70,"extid":"tester%40harrow.test","first_name":"Tester",
        "bonusId":4,"bonusChips":250,"bonusid":9,"sku_id":12})");
    settle();
    // The settings outlive the test, and the ASSERT_TRUE below can leave it early, so the value is
    // cleared before the checks.
    ConfigSettings::getInstance().clearValue(TestGuestUser::MAIL_SETTING);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(AppInfo::dLoginState, 2);
    EXPECT_EQ(AppInfo::localUserImage, "icon");
    EXPECT_EQ(profile().loggedInAs, Constants::GUEST_LOGIN_OPTION);
    const auto& user = MainModel::getInstance().userInfo;
    ASSERT_TRUE(user);
    EXPECT_EQ(user->externalID(), "tester@harrow.test");
    EXPECT_EQ(user->bonusId, 4);
    EXPECT_EQ(user->bonusChips, 250);
    EXPECT_EQ(user->skuID, 12);
}

}  // namespace
