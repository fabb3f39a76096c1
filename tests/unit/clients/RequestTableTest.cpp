// Every operation of the three clients: the URL it goes to and the query variables it sends, in
// their fixed order.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ClientFixture.h"
#include "app/Constants.h"
#include "services/FbDetails.h"
#include "services/FreeChipsService.h"
#include "services/WebServiceInterface.h"

namespace clienttest {
namespace {

using Vars = std::vector<std::pair<std::string, std::string>>;

// One row of the table. The request is wrapped in a function so that it runs inside the test body,
// once the fixture is set up, and not while the table itself is being built.
struct RequestCase {
    std::string name;
    // Rows whose client method takes no callback leave this parameter unnamed; for them the
    // request alone is checked.
    std::function<void(ServiceCallback)> send;
    std::string baseUrl;
    // A vector of pairs and not a map, because order is part of the expectation: the same
    // variables with token before uid fail the comparison.
    Vars variables;
};

// gtest finds this operator by argument-dependent lookup and prints the row's name when a case
// fails; without it the parameter would be shown as raw bytes.
std::ostream& operator<<(std::ostream& out, const RequestCase& c) {
    return out << c.name;
}

// The three accessors fetch the singleton at the moment of the call, so the lambdas in the table
// need no capture and hold no reference to a client.
GameServerProxy& proxy() {
    return GameServerProxy::getInstance();
}
WebServiceInterface& web() {
    return WebServiceInterface::getInstance();
}
FreeChipsService& freeChips() {
    return FreeChipsService::getInstance();
}

// Many rows expect values that are not among the arguments of their call. The uid 42 comes from
// the signed-in player and 777 from the game id set on the proxy, so these rows depend on the
// state ClientFixture prepares. The play, ante and purchase rows use distinct values, so that two
// swapped arguments would show up under the wrong variable name.
std::vector<RequestCase> requestCases() {
    // Shared by the returning guest and the Facebook row. Their lambdas capture it by value
    // because they run long after this function has returned.
    const std::string login = "https://login.test/auth/login";
    return {
        {"startgame",
         [](ServiceCallback cb) { proxy().startNewGameService(std::move(cb)); },
         kGameBase + "/playnow/startgame",
         {{"uid", "42"}, {"token", kToken}}},
        {"anteround",
         [](ServiceCallback cb) { proxy().anteRoundService("200", "50", std::move(cb)); },
         kGameBase + "/playnow/anteround",
         {{"uid", "42"}, {"gameid", "777"}, {"ante", "200"}, {"pp", "50"}, {"token", kToken}}},
        {"playround",
         [](ServiceCallback cb) { proxy().playRoundService("1", std::move(cb)); },
         kGameBase + "/playnow/playround",
         {{"uid", "42"}, {"gameid", "777"}, {"play", "1"}, {"token", kToken}}},
        {"fold",
         [](ServiceCallback cb) { proxy().playRoundService("0", std::move(cb)); },
         kGameBase + "/playnow/playround",
         {{"uid", "42"}, {"gameid", "777"}, {"play", "0"}, {"token", kToken}}},
        {"accessorypurchase",
         [](ServiceCallback cb) { proxy().accessoryPurchaseService("hat_01", 2000, std::move(cb)); },
         kGameBase + "/playnow/accessorypurchase",
         {{"uid", "42"}, {"item", "hat_01"}, {"chips", "2000"}, {"token", kToken}}},
        {"buychips",
         [](ServiceCallback cb) {
             // The arguments go out in the order they are given, as productid, chips and transid,
             // between the player's uid and the closing token.
             proxy().buyChipsService("zuv.pack.small", "25000", "GPA.1234-5678", std::move(cb));
         },
         kGameBase + "/auth/buychips",
         {{"uid", "42"},
          {"productid", "zuv.pack.small"},
          {"chips", "25000"},
          {"transid", "GPA.1234-5678"},
          {"token", kToken}}},
        {"callStartGameService",
         [](ServiceCallback) { proxy().callStartGameService("9"); },
         kGameBase + "/playnow/startgame",
         {{"uid", "9"}, {"token", kToken}}},
        {"callSubmitAntePPvaluesService",
         [](ServiceCallback) { proxy().callSubmitAntePPvaluesService("1", "2", "300", "25"); },
         kGameBase + "/playnow/anteround",
         {{"uid", "42"}, {"gameid", "777"}, {"ante", "300"}, {"pp", "25"}, {"token", kToken}}},
        {"callSubmitPlayValuesService",
         [](ServiceCallback) { proxy().callSubmitPlayValuesService("1", "2", "0", "1", "25"); },
         kGameBase + "/playnow/playround",
         {{"uid", "42"}, {"gameid", "777"}, {"play", "0"}, {"token", kToken}}},

        {"likeus",
         [](ServiceCallback cb) { freeChips().likeUsService(std::move(cb)); },
         kGameBase + "/freechips/likeus",
         {{"uid", "42"}, {"token", kToken}}},
        {"downloadMV",
         [](ServiceCallback cb) { freeChips().downloadMVService(std::move(cb)); },
         kGameBase + "/freechips/downloadMV",
         {{"uid", "42"}, {"token", kToken}}},
        {"invitefriends",
         [](ServiceCallback cb) { freeChips().inviteFaceBookFriendsService(std::move(cb)); },
         kGameBase + "/freechips/invitefriends",
         {{"uid", "42"}, {"token", kToken}}},
        {"downloadBTP",
         [](ServiceCallback cb) { freeChips().downloadBTService(std::move(cb)); },
         kGameBase + "/freechips/downloadBTP",
         {{"uid", "42"}, {"token", kToken}}},
        {"refill",
         [](ServiceCallback cb) { freeChips().refilChipsService(std::move(cb)); },
         kGameBase + "/freechips/refill",
         {{"uid", "42"}, {"token", kToken}}},

        {"config",
         [](ServiceCallback cb) {
             // The version is expected exactly as passed, space included, since the table compares
             // variables before they are encoded. The appid is no argument: the client adds it by
             // itself.
             web().getConfigExternalService("https://config.test/config/VadedArurOdidu", "Version 2.1.3",
                                            std::move(cb));
         },
         "https://config.test/config/VadedArurOdidu",
         {{"version", "Version 2.1.3"}, {"appid", "casino.vadedarurodidu"}}},
        {"new guest",
         [](ServiceCallback cb) {
             // The login option is global state and is set within the row, so it is in place
             // before the request is built. Both guest rows expect did 201, while the Facebook row
             // goes through its own method and expects 100.
             AppInfo::loginOption = Constants::GUEST_LOGIN_OPTION;
             // The closing true marks a new guest and adds name and gender to the query. Neither
             // is passed in: they come from the player record, and a test further down shows them
             // empty without one.
             web().getLoginExternalService("https://login.test/newguest", "ada@example.com", kSecret,
                                           std::move(cb), true);
         },
         "https://login.test/newguest",
         {{"externalid", "ada@example.com"},
          {"did", "201"},
          {"guestsecret", kSecret},
          {"name", "Ada"},
          {"gender", "female"}}},
        {"returning guest",
         [login](ServiceCallback cb) {
             AppInfo::loginOption = Constants::GUEST_LOGIN_OPTION;
             // The same call without the new-guest flag: the query ends after guestsecret.
             web().getLoginExternalService(login, "ada@example.com", kSecret, std::move(cb));
         },
         login,
         {{"externalid", "ada@example.com"}, {"did", "201"}, {"guestsecret", kSecret}}},
        {"facebook",
         [login](ServiceCallback cb) {
             // The id 100004 goes out as externalid, not as uid. The did is not part of these
             // details; the client puts it between gender and accesstoken.
             FbDetails details{"100004", "Adalberta", "ada@example.com", "12/10/1990", "female", "tok.sig"};
             web().getLoginExternalServiceForFb(login, details, std::move(cb));
         },
         login,
         {{"externalid", "100004"},
          {"firstname", "Adalberta"},
          {"emailid", "ada@example.com"},
          {"dob", "12/10/1990"},
          {"gender", "female"},
          {"did", "100"},
          {"accesstoken", "tok.sig"}}},
        {"push on android",
         [](ServiceCallback) {
             // This row and the next make the same call and differ in the login source alone, so
             // the change of fromdevice from 1001 to 2001 can come from nothing else.
             AppInfo::loginSource = Constants::ANDROID_LOGIN_SOURCE;
             web().updatePushDeviceId("http://svc.test/pushnotify/regdeviceid", "APA91-xyz", 42);
         },
         "http://svc.test/pushnotify/regdeviceid",
         {{"uid", "42"}, {"deviceid", "APA91-xyz"}, {"fromdevice", "1001"}, {"token", kToken}}},
        {"push on another source",
         [](ServiceCallback) {
             AppInfo::loginSource = Constants::IOS_LOGIN_SOURCE;
             web().updatePushDeviceId("http://svc.test/pushnotify/regdeviceid", "APA91-xyz", 42);
         },
         "http://svc.test/pushnotify/regdeviceid",
         {{"uid", "42"}, {"deviceid", "APA91-xyz"}, {"fromdevice", "2001"}, {"token", kToken}}},
        {"sendErrorInfo",
         [](ServiceCallback) { web().sendErrorInfo("http://svc.test/err", "GameRoomVw", "boom", 42); },
         "http://svc.test/err",
         {{"classObj", "GameRoomVw"}, {"message", "boom"}, {"playerid", "42"}}},
        {"getRoomListService",
         [](ServiceCallback cb) { web().getRoomListService("http://svc.test/rooms", 3, std::move(cb)); },
         "http://svc.test/rooms",
         {{"externalid", "3"}}},
        {"getPokerStores on android",
         [](ServiceCallback cb) {
             // Only the source is set here. The screen width matters too for the other source, and
             // the poker store test below goes through those combinations.
             AppInfo::loginSource = Constants::ANDROID_LOGIN_SOURCE;
             web().getPokerStores("http://svc.test/store", std::move(cb));
         },
         "http://svc.test/store",
         {{"isiphone", "0"}}},
        {"getInventory",
         [](ServiceCallback cb) { web().getInventory("http://svc.test/inv", 42, std::move(cb), {}); },
         "http://svc.test/inv",
         {{"userid", "42"}}},
        {"getPassport",
         [](ServiceCallback cb) { web().getPassport("http://svc.test/pass", 42, std::move(cb)); },
         "http://svc.test/pass",
         {{"userid", "42"}}},
        {"getAdProvider",
         [](ServiceCallback cb) { web().getAdProvider("http://svc.test/ads", "IN", "2.1.3", std::move(cb)); },
         "http://svc.test/ads",
         {{"c_code", "IN"}, {"version", "2.1.3"}}},
        {"bonusCollectedRequest",
         [](ServiceCallback) { web().bonusCollectedRequest("http://svc.test/bonus", 500); },
         "http://svc.test/bonus",
         {{"bonuschips", "500"}}},
    };
}

// Each row runs as a test of its own with a new fixture object, so a failing row does not stop the
// others.
class RequestTable : public ClientFixture, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(RequestTable, SendsOneGetToItsUrlWithItsVariablesInOrder) {
    const auto& c = GetParam();
    // The request is never answered here. The recorder only fills the callback parameter; what
    // counts is what was sent.
    c.send(recorder(owner, heard));
    // Fatal on purpose: last() below needs a request to look at. The exact count also catches a
    // client that sends twice.
    ASSERT_EQ(http.size(), 1u);
    EXPECT_EQ(http.last().baseUrl(), c.baseUrl);
    // Compares names, values and order in one step, before percent-encoding; the encoded form has
    // its own test below.
    EXPECT_EQ(http.last().variables().entries(), c.variables);
}

// gtest takes only letters, digits and underscores in a parameter name, so "push on android"
// becomes push_on_android. The results must also be unique, so two rows may not differ in
// punctuation or spaces alone.
std::string caseName(const ::testing::TestParamInfo<RequestCase>& param) {
    std::string name;
    // The cast is needed because std::isalnum is undefined for negative values, which a plain char
    // can hold.
    for (char ch : param.param.name) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Clients, RequestTable, ::testing::ValuesIn(requestCases()), caseName);

using RequestDetails = ClientFixture;

TEST_F(RequestDetails, TheQueryIsPercentEncodedOntoTheUrl) {
    // The space becomes %20, and the 1 after it stays a plain digit, which gives g%201 in the URL.
    proxy().setGameId("g 1");
    proxy().playRoundService("1", recorder(owner, heard));
    // The token is compared as it stands, so this line holds only while kToken has no character
    // that needs encoding.
    EXPECT_EQ(http.last().url(), kGameBase + "/playnow/playround?uid=42&gameid=g%201&play=1&token=" + kToken);
}

TEST_F(RequestDetails, TheHostSettingMayNameItsOwnSchemeAndTrailingSlash) {
    // The value already has a scheme and ends in a slash. The expected URL keeps that http scheme
    // and has a single slash before playnow, so the client may neither prepend its own scheme nor
    // double the slash.
    ConfigSettings::getInstance().setValue(ConfigSettings::GAME_SERVICE_HOST, "http://127.0.0.1:5123/");
    proxy().startNewGameService(recorder(owner, heard));
    EXPECT_EQ(http.last().baseUrl(), "http://127.0.0.1:5123/playnow/startgame");
}

TEST_F(RequestDetails, WithoutASignedInPlayerTheUidIsZeroAndTheTokenEmpty) {
    // Dropping the record stands for nobody being signed in. The clients have to look it up for
    // each request and cope with its absence, sending the number 0 but an empty token.
    MainModel::getInstance().userInfo.reset();
    proxy().startNewGameService(recorder(owner, heard));
    freeChips().likeUsService(recorder(owner, heard));
    // Fatal, because the checks below address both requests by index.
    ASSERT_EQ(http.size(), 2u);
    EXPECT_EQ(http.request(0).variable("uid"), "0");
    EXPECT_EQ(http.request(1).variable("uid"), "0");
    EXPECT_EQ(http.request(0).variable("token"), "");
    EXPECT_EQ(http.request(1).variable("token"), "");
}

TEST_F(RequestDetails, ANewGuestWithoutAPlayerRecordSendsEmptyNameAndGender) {
    MainModel::getInstance().userInfo.reset();
    AppInfo::loginOption = Constants::GUEST_LOGIN_OPTION;
    web().getLoginExternalService("https://login.test/newguest", "x@y.z", "", recorder(owner, heard), true);
    EXPECT_EQ(http.last().variable("name"), "");
    EXPECT_EQ(http.last().variable("gender"), "");
}

// Two conditions must hold for the answer 1: the iOS source and a narrow screen. Width 640 gives 1
// and 1024 gives 0, so the limit lies between them; Android gives 0 even at 640.
TEST_F(RequestDetails, PokerStoresAskForThePhoneStoreOnlyOnPhonesOfTheOtherFamily) {
    struct Case {
        double source;
        int width;
        const char* expected;
    };
    // The width is a static shared by the whole test program, so it is put back at the end. The
    // loop uses EXPECT and not ASSERT, as a fatal failure would return before the restore.
    const int savedWidth = Constants::screenWidth;
    for (const Case& c :
         {Case{Constants::IOS_LOGIN_SOURCE, 640, "1"}, Case{Constants::IOS_LOGIN_SOURCE, 1024, "0"},
          Case{Constants::IOS_LOGIN_SOURCE, 2048, "0"}, Case{Constants::ANDROID_LOGIN_SOURCE, 640, "0"}}) {
        AppInfo::loginSource = c.source;
        Constants::screenWidth = c.width;
        web().getPokerStores("http://svc.test/store", recorder(owner, heard));
        // Requests pile up over the passes, so last() is the one just sent. The source and width
        // are added to the message because the line alone does not tell which case failed.
        EXPECT_EQ(http.last().variable("isiphone"), c.expected) << c.source << " " << c.width;
    }
    Constants::screenWidth = savedWidth;
}

// The call is accepted but must not produce any request.
TEST_F(RequestDetails, GetUserInfoSendsNothing) {
    web().getUserInfo(42);
    EXPECT_EQ(http.size(), 0u);
}

TEST_F(RequestDetails, SingletonsRefuseConstructionOutsideGetInstance) {
    // Returns the exception's text, or a fixed phrase when nothing was thrown, so that a
    // constructor that succeeds shows up as a readable mismatch. An exception of another type is
    // not caught here and fails the test through gtest.
    auto message = [](auto construct) {
        try {
            construct();
        } catch (const std::logic_error& e) {
            return std::string(e.what());
        }
        return std::string("no exception");
    };
    // A null argument stands for a caller that did not come through getInstance(). Each of the
    // four classes must name itself in the message.
    EXPECT_EQ(message([] { GameServerProxy p(nullptr); }),
              "Cannot create instance of singleton class GameServerProxy, use getInstance() instead");
    EXPECT_EQ(message([] { WebServiceInterface w(nullptr); }),
              "Cannot create instance of singleton class WebServiceInterface, use getInstance() instead");
    EXPECT_EQ(message([] { FreeChipsService f(nullptr); }),
              "Cannot create instance of singleton class FreeChipsService, use getInstance() instead");
    EXPECT_EQ(message([] { ConfigSettings s(nullptr); }),
              "Cannot create instance of singleton class ConfigSettings, use getInstance() instead");
    // Compares addresses: both calls must yield the same object, not merely equal ones.
    EXPECT_EQ(&GameServerProxy::getInstance(), &GameServerProxy::getInstance());
}

}  // namespace
}  // namespace clienttest
