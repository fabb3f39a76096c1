// The transport convention: one loader field replaced by each request, older requests still
// completing to their own callbacks, answers for callers that are gone dropped, failures traced.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ClientFixture.h"
#include "core/ErrorEvent.h"
#include "services/FbDetails.h"
#include "services/FreeChipsService.h"
#include "services/WebServiceInterface.h"

namespace clienttest {
namespace {

using Transport = ClientFixture;

// Guards against a client that ties the answer to its current loader field: with two requests
// under way, the field points to the second, yet the first must still complete with its own body.
TEST_F(Transport, ALaterRequestReplacesTheLoaderAndTheEarlierStillReachesItsOwnCallback) {
    auto& proxy = GameServerProxy::getInstance();
    Heard ante;
    Heard accessory;
    proxy.anteRoundService("200", "0", recorder(owner, ante));
    // Holding a copy keeps the first loader alive until the comparison below, so a new loader
    // cannot happen to get the same address.
    auto first = proxy.myLoader;
    proxy.accessoryPurchaseService("hat_01", 2000, recorder(owner, accessory));
    ASSERT_NE(proxy.myLoader, first);
    first.reset();  // only the request itself keeps the earlier one alive now

    // Answers arrive in the other order.
    http.respond(1, R"({"status":"ok","chips":3000})");
    // Indexes follow the order of sending, so 0 is the ante request although it is answered last.
    http.respond(0, R"({"status":"ok","ante":200})");
    deliver();

    ASSERT_EQ(ante.texts.size(), 1u);
    EXPECT_EQ(ante.texts[0], R"({"status":"ok","ante":200})");
    ASSERT_EQ(accessory.texts.size(), 1u);
    EXPECT_EQ(accessory.texts[0], R"({"status":"ok","chips":3000})");
    // Both requests must be finished, not just have reached their callbacks.
    EXPECT_EQ(http.pendingCount(), 0u);
}

TEST_F(Transport, TheAnswerForACallerThatIsGoneIsDropped) {
    auto& proxy = GameServerProxy::getInstance();
    // Used for its lifetime alone; the number in it is never read. It plays the part of a screen
    // that closes while its request is under way.
    auto panel = std::make_shared<int>(0);
    Heard gone;
    Heard alive;
    proxy.playRoundService("1", recorder(panel, gone));
    FreeChipsService::getInstance().likeUsService(recorder(owner, alive));
    // Drops the test's only reference before the answer arrives. The answer can be discarded only
    // if neither the callback nor the request keeps the owner alive.
    panel.reset();
    http.respond(0, R"({"status":"ok"})");
    http.respond(1, R"({"status":"ok","chips":6000})");
    deliver();
    EXPECT_TRUE(gone.types.empty());
    // The second caller still gets its answer, so dropping one does not disturb the rest.
    EXPECT_EQ(alive.types.size(), 1u);
}

// One request from each of the three clients, all recording into the same place, so a single
// emptiness check covers them.
TEST_F(Transport, IOErrorsAreTracedWithNumberAndTextAndNeverReachTheCallback) {
    GameServerProxy::getInstance().startNewGameService(recorder(owner, heard));
    FreeChipsService::getInstance().refilChipsService(recorder(owner, heard));
    WebServiceInterface::getInstance().getRoomListService("http://svc.test/rooms", 1, recorder(owner, heard));
    http.failIO(0, 7, "Connection refused");
    http.failIO(1, 2032, "Stream Error");
    // An HTTP error status counts as an IO error too: the status becomes the number and "HTTP
    // status 404" the text.
    http.respond(2, "", 404);
    deliver();
    EXPECT_TRUE(heard.types.empty());
    EXPECT_TRUE(traces.contains("IOError7Error = Connection refused"));
    EXPECT_TRUE(traces.contains("IOError2032Error = Stream Error"));
    EXPECT_TRUE(traces.contains("IOError404Error = HTTP status 404"));
}

TEST_F(Transport, SecurityErrorsAreIgnoredByTheGameClientsAndTracedByTheWebServiceClient) {
    GameServerProxy::getInstance().startNewGameService(recorder(owner, heard));
    FreeChipsService::getInstance().refilChipsService(recorder(owner, heard));
    WebServiceInterface::getInstance().getPassport("https://svc.test/pass", 1, recorder(owner, heard));
    http.failSecurity(0, 60, "bad certificate");
    http.failSecurity(1, 60, "bad certificate");
    deliver();
    EXPECT_TRUE(heard.types.empty());
    // Has to be checked before the third failure, which does leave a trace.
    EXPECT_TRUE(traces.lines().empty());
    http.failSecurity(2, 51, "bad certificate");
    deliver();
    EXPECT_TRUE(heard.types.empty());
    // Compares the whole list, which shows that exactly one line was written and that it carries
    // the number but not the text "bad certificate".
    EXPECT_EQ(traces.lines(), std::vector<std::string>{"SecurityError51"});
}

TEST_F(Transport, ALoginTransportFailureIsTracedAndReachesTheFailureCallback) {
    auto& web = WebServiceInterface::getInstance();
    Heard failures;
    // Builds a new callback for each login, all recording into failures, so the order of the
    // outcomes can be checked over the three requests.
    auto failure = [&] { return recorder(owner, failures); };
    web.getLoginExternalService("https://l.test/login", "a@b.c", "", recorder(owner, heard), false,
                                failure());
    web.getLoginExternalServiceForFb("https://l.test/login", FbDetails{"1", "A", "", "", ""},
                                     recorder(owner, heard), failure());
    web.getLoginExternalService("https://l.test/new", "a@b.c", "", recorder(owner, heard), true, failure());
    http.failIO(0, 6, "Could not resolve host");
    http.failSecurity(1, 60, "bad certificate");
    // The third login succeeds, which shows that an answer goes to the normal callback and leaves
    // the failure callback alone.
    http.respond(2, R"({"status":"ok"})");
    deliver();
    // Each failure reaches its callback once, and neither shows up in heard, which holds the third
    // login's answer alone.
    EXPECT_EQ(failures.types, (std::vector<std::string>{"ioError", "securityError"}));
    EXPECT_EQ(heard.types, std::vector<std::string>{"complete"});
    EXPECT_TRUE(traces.contains("IOError6Error = Could not resolve host"));
    EXPECT_TRUE(traces.contains("SecurityError60"));
}

TEST_F(Transport, ALoginWithoutAFailureCallbackOnlyTracesTheFailure) {
    // The last argument is left out, so the client must cope with having no failure callback to
    // call.
    WebServiceInterface::getInstance().getLoginExternalService("https://l.test/login", "a@b.c", "",
                                                               recorder(owner, heard));
    http.failIO(0, 7, "Connection refused");
    deliver();
    EXPECT_TRUE(heard.types.empty());
    EXPECT_TRUE(traces.contains("IOError7Error = Connection refused"));
}

// Unlike the other requests, this one has a single callback for answers and failures alike, so the
// caller must look at the event type to tell them apart.
TEST_F(Transport, TheConfigurationRequestHearsEveryOutcome) {
    auto& web = WebServiceInterface::getInstance();
    for (int i = 0; i < 3; ++i)
        web.getConfigExternalService("https://c.test/config/VadedArurOdidu", "v", recorder(owner, heard));
    http.failIO(0, 7, "Connection refused");
    http.failSecurity(1, 60, "bad certificate");
    http.respond(2, "{}");
    deliver();
    // The types appear in the order of the outcomes above, one for each request.
    EXPECT_EQ(heard.types, (std::vector<std::string>{"ioError", "securityError", "complete"}));
    EXPECT_TRUE(traces.contains("SecurityError60"));
}

TEST_F(Transport, PushRegistrationAndTheBonusRequestOnlyTraceTheirAnswer) {
    auto& web = WebServiceInterface::getInstance();
    web.updatePushDeviceId("http://svc.test/pushnotify/regdeviceid", "dev", 42);
    web.bonusCollectedRequest("http://svc.test/bonus", 5);
    http.respond(0, R"({"status":"ok"})");
    http.failIO(1, 7, "Connection refused");
    deliver();
    // Counted and not just searched for: the answered request writes this line once, and the
    // failed one must write only its IO error.
    EXPECT_EQ(traces.count("NoOpCallBack on webservice"), 1u);
    EXPECT_TRUE(traces.contains("IOError7Error = Connection refused"));
}

TEST_F(Transport, TheInventoryRequestHandsItsIOErrorToTheGivenFunction) {
    Heard ioErrors;
    // The last argument receives IO errors. They go there instead of to the first callback, which
    // must stay silent.
    WebServiceInterface::getInstance().getInventory("http://svc.test/inv", 42, recorder(owner, heard),
                                                    recorder(owner, ioErrors));
    http.failIO(0, 7, "Connection refused");
    deliver();
    EXPECT_EQ(ioErrors.types, std::vector<std::string>{"ioError"});
    EXPECT_TRUE(heard.types.empty());
}

TEST_F(Transport, EachRequestReplacesTheLoaderOfItsOwnClient) {
    auto& web = WebServiceInterface::getInstance();
    auto& freeChips = FreeChipsService::getInstance();
    web.getPassport("http://svc.test/pass", 1, recorder(owner, heard));
    // Both first loaders are held by copies, so the later comparisons cannot be fooled by a reused
    // address.
    auto webFirst = web.loader();
    freeChips.likeUsService(recorder(owner, heard));
    auto chipsFirst = freeChips.loader();
    // A request of the other client came in between and must leave this client's loader as it was.
    EXPECT_EQ(web.loader(), webFirst);
    web.getPassport("http://svc.test/pass", 2, recorder(owner, heard));
    freeChips.inviteFaceBookFriendsService(recorder(owner, heard));
    EXPECT_NE(web.loader(), webFirst);
    EXPECT_NE(freeChips.loader(), chipsFirst);
    // Looks at the URL to make sure the loader belongs to the latest request, with player 2, and
    // is not just some new object.
    EXPECT_NE(web.loader()->url().find("userid=2"), std::string::npos);
    EXPECT_NE(freeChips.loader()->url().find("/freechips/invitefriends"), std::string::npos);
}

}  // namespace
}  // namespace clienttest
