// Every client operation against the stand-in service over 127.0.0.1: the configuration, the logins,
// a whole hand, the purchases, the free-chips rewards and push registration, with "ok" and "error"
// answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "LoopbackFixture.h"
#include "events/GlobalEvent.h"
#include "externals/Configuration.h"
#include "services/FbDetails.h"
#include "services/FreeChipsService.h"

namespace loopbacktest {
namespace {

using Clients = LoopbackFixture;

// Listens for both end events and runs the loop until one arrives, so the caller learns from the
// returned type how the load ended. Neither this helper nor its callers make a separate load call:
// constructing the Configuration and listening is enough. If nothing fires within kWaitMs the
// result is an empty string, which matches neither event name, so a hang shows up as a failed
// comparison.
std::string awaitConfiguration(rt::Loop& loop, Configuration& configuration) {
    std::string event;
    for (const auto& type : {GlobalEvent::CONFIG_LOADED, GlobalEvent::CONFIG_FAILED}) {
        configuration.addEventListener(type, [&event](rt::Event& e) { event = e.type(); });
    }
    loop.runUntil([&] { return !event.empty(); }, kWaitMs);
    return event;
}

TEST_F(Clients, TheConfigurationLoadsTheServicesOwnAddresses) {
    auto configuration = std::make_shared<Configuration>();
    ASSERT_EQ(awaitConfiguration(loop, *configuration), GlobalEvent::CONFIG_LOADED);
    const auto& base = server->baseUrl();
    // value() gives a pointer that is null for a missing entry, so this has to be an ASSERT: the
    // checks below dereference the same entry.
    ASSERT_NE(configuration->value("fb_login_url"), nullptr);
    EXPECT_EQ(rt::jsonText(*configuration->value("baseUrl")), base);
    EXPECT_EQ(rt::jsonText(*configuration->value("fb_login_url")), base + "/auth/login");
    EXPECT_EQ(rt::jsonText(*configuration->value("new_guest_user_url")), base + "/auth/newguest");
    // Walks the client's own key table, so a key added there without a matching entry in the
    // service's answer fails here, and the message names it.
    for (const auto& key : Configuration::KEYS)
        EXPECT_NE(configuration->value(key.storedName), nullptr) << key.storedName;
}

// SetUp calls configure() before it starts the service, so the replaced version list is already in
// force when the first request arrives. The list holds one version, which the client is expected
// not to report.
class RefusingConfiguration : public LoopbackFixture {
    void configure(hcserver::ServiceSettings& settings) override {
        settings.acceptedVersions = {"Version 9.9.9"};
    }
};

// Two different failures have to end in the same CONFIG_FAILED event. In the first the service
// answers and refuses, in the second no connection is made, and the trace text is what tells them
// apart.
TEST_F(RefusingConfiguration, ARefusedVersionAndAnUnreachableServiceBothFail) {
    auto refused = std::make_shared<Configuration>();
    EXPECT_EQ(awaitConfiguration(loop, *refused), GlobalEvent::CONFIG_FAILED);
    EXPECT_TRUE(traces.contains("Configuration load error"));

    // The address must change before the second Configuration is constructed. TearDown clears this
    // setting, so the dead address does not leak into later tests.
    ConfigSettings::getInstance().setValue(ConfigSettings::CONFIG_SERVICE_URL, "http://127.0.0.1:1");
    auto unreachable = std::make_shared<Configuration>();
    EXPECT_EQ(awaitConfiguration(loop, *unreachable), GlobalEvent::CONFIG_FAILED);
    EXPECT_TRUE(traces.contains("IOError"));
}

TEST_F(Clients, AGuestRegistersThenComesBackByTheLoginUrlToTheSameAccount) {
    auto user = signInGuest("ada%40example.com", "Ada");
    EXPECT_GT(user->userID, 0);
    EXPECT_EQ(user->externalID(), "ada@example.com");
    EXPECT_EQ(user->firstName, "Ada");
    EXPECT_EQ(user->chips, 5000);

    AppInfo::loginOption = 201;
    Outcome again = await([&](ServiceCallback done, ServiceCallback failed) {
        WebServiceInterface::getInstance().getLoginExternalService(
            server->baseUrl() + "/auth/login", "ada@example.com", kGuestSecret, done, false, failed);
    });
    EXPECT_EQ(again.status(), "ok") << again.text;
    EXPECT_EQ(again.number("user_id"), user->userID);
    EXPECT_EQ(again.textOf("first_name"), "Ada");
}

TEST_F(Clients, AFacebookLoginIsAnsweredWithItsProfileAndABadOneIsRefused) {
    FbDetails details{"100004",     "Adalberta", "ada@example.com",
                      "12/10/1990", "female",    network.issue("100004", 4'000'000'000)};
    Outcome login = await([&](ServiceCallback done, ServiceCallback failed) {
        WebServiceInterface::getInstance().getLoginExternalServiceForFb(server->baseUrl() + "/auth/login",
                                                                        details, done, failed);
    });
    EXPECT_EQ(login.status(), "ok") << login.text;
    EXPECT_EQ(login.textOf("extid"), "100004");
    EXPECT_EQ(login.textOf("first_name"), "Adalberta");

    // The network's token of another profile proves nothing about this one.
    details.accessToken = network.issue("100005", 4'000'000'000);
    Outcome foreign = await([&](ServiceCallback done, ServiceCallback failed) {
        WebServiceInterface::getInstance().getLoginExternalServiceForFb(server->baseUrl() + "/auth/login",
                                                                        details, done, failed);
    });
    EXPECT_EQ(foreign.status(), "error") << foreign.text;

    // A new-guest registration must come from a guest login option.
    AppInfo::loginOption = 100;
    Outcome refused = await([&](ServiceCallback done, ServiceCallback failed) {
        WebServiceInterface::getInstance().getLoginExternalService(server->baseUrl() + "/auth/newguest",
                                                                   "x@y.z", kGuestSecret, done, true, failed);
    });
    EXPECT_EQ(refused.type, "complete");
    EXPECT_EQ(refused.status(), "error") << refused.text;
}

TEST_F(Clients, ALoginThatCannotReachTheServiceReachesItsFailureCallback) {
    AppInfo::loginOption = 201;
    Outcome failed = await([&](ServiceCallback done, ServiceCallback onFailure) {
        WebServiceInterface::getInstance().getLoginExternalService("http://127.0.0.1:1/auth/login", "a@b.c",
                                                                   kGuestSecret, done, false, onFailure);
    });
    EXPECT_EQ(failed.type, "ioError");
    EXPECT_TRUE(traces.contains("IOError"));
}

// Follows one hand in the order the service demands: start, ante, play. Each step depends on the
// one before, and a repeated step must come back as "error".
TEST_F(Clients, AHandRunsStartAnteAndPlayWithTheBalanceFollowingTheAnswers) {
    auto user = signInGuest("hand@example.com");
    // The fixture gave this deck source to the service, so the hand must be queued before the ante
    // deals it. The first string comes back as the player's ucards, the second as the dealer's
    // dcards.
    decks->push("d1,c13,h5", "s2,c7,d9");
    auto& proxy = GameServerProxy::getInstance();

    Outcome start = await([&](ServiceCallback done, ServiceCallback) { proxy.startNewGameService(done); });
    ASSERT_EQ(start.status(), "ok") << start.text;
    ASSERT_FALSE(start.textOf("gameid").empty());
    // The proxy keeps the id for the rounds that follow, which is why neither the ante nor the
    // play call passes it.
    proxy.setGameId(start.textOf("gameid"));

    Outcome ante =
        await([&](ServiceCallback done, ServiceCallback) { proxy.anteRoundService("100", "50", done); });
    ASSERT_EQ(ante.status(), "ok") << ante.text;
    EXPECT_EQ(ante.number("ante"), 100);
    EXPECT_EQ(ante.number("pp"), 50);
    EXPECT_EQ(ante.textOf("ucards"), "d1,c13,h5");
    // Both stakes leave the balance at the ante: 100 + 50 gives 4850.
    EXPECT_EQ(ante.number("chips"), 5000 - 150);

    // The same round again is out of order.
    Outcome twice =
        await([&](ServiceCallback done, ServiceCallback) { proxy.anteRoundService("100", "50", done); });
    EXPECT_EQ(twice.status(), "error") << twice.text;

    Outcome play = await([&](ServiceCallback done, ServiceCallback) { proxy.playRoundService("1", done); });
    ASSERT_EQ(play.status(), "ok") << play.text;
    EXPECT_EQ(play.textOf("dcards"), "s2,c7,d9");
    EXPECT_EQ(play.textOf("dqualify"), "0");
    // The win fields are net results, not payouts, because their sum is added to the opening 5000
    // and not to the 4850 left after the ante. With 100 for the ante and 0 for the play bet, a
    // lost side bet of 50 would have to appear as -50, ending at 5050.
    const long long won =
        play.number("winante") + play.number("winplay") + play.number("winpp") + play.number("winantebonus");
    EXPECT_EQ(play.number("winante"), 100);  // the dealer does not qualify: the ante is paid
    EXPECT_EQ(play.number("winplay"), 0);    // and the play bet pushes
    EXPECT_EQ(play.number("chips"), 5000 + won);

    // The hand is settled: playing it again is refused.
    Outcome replay = await([&](ServiceCallback done, ServiceCallback) { proxy.playRoundService("0", done); });
    EXPECT_EQ(replay.status(), "error") << replay.text;
}

TEST_F(Clients, AFoldLosesTheAnteAndThePairPlus) {
    signInGuest("fold@example.com");
    decks->push("d2,c9,h5", "s12,c13,d1");
    auto& proxy = GameServerProxy::getInstance();
    Outcome start = await([&](ServiceCallback done, ServiceCallback) { proxy.startNewGameService(done); });
    proxy.setGameId(start.textOf("gameid"));
    await([&](ServiceCallback done, ServiceCallback) { proxy.anteRoundService("200", "100", done); });
    // "0" folds where "1" plays on. The ante's outcome above is not checked by itself, but the
    // final balance of 4700 depends on its 200 and 100 having been taken.
    Outcome fold = await([&](ServiceCallback done, ServiceCallback) { proxy.playRoundService("0", done); });
    ASSERT_EQ(fold.status(), "ok") << fold.text;
    EXPECT_EQ(fold.number("chips"), 5000 - 300);
}

TEST_F(Clients, WithoutAPlayerTheStartIsRefused) {
    // The model is a singleton, so the player is cleared explicitly instead of relying on the
    // state the test starts in.
    MainModel::getInstance().userInfo.reset();
    Outcome start = await([&](ServiceCallback done, ServiceCallback) {
        GameServerProxy::getInstance().startNewGameService(done);
    });
    EXPECT_EQ(start.status(), "error") << start.text;
}

TEST_F(Clients, AnAccessoryCostsWhatTheServiceSaysAndAnUnknownOneIsRefused) {
    signInGuest("shop@example.com");
    auto& proxy = GameServerProxy::getInstance();
    // The client's figure for the price is not what is charged.
    Outcome bought = await(
        [&](ServiceCallback done, ServiceCallback) { proxy.accessoryPurchaseService("champagne", 1, done); });
    EXPECT_EQ(bought.status(), "ok") << bought.text;
    // The client names a price of 1, yet 2000 is taken and 3000 remains.
    EXPECT_EQ(bought.number("chips"), 5000 - 2000);
    Outcome unknown = await(
        [&](ServiceCallback done, ServiceCallback) { proxy.accessoryPurchaseService("diamond", 10, done); });
    EXPECT_EQ(unknown.status(), "error") << unknown.text;
}

// The order id makes the purchase repeatable: sending the same order again answers "ok" with the
// balance unchanged at 6000, so a client may retry without being credited twice.
TEST_F(Clients, AChipsPackIsCreditedOncePerOrder) {
    signInGuest("buyer@example.com");
    auto& proxy = GameServerProxy::getInstance();
    const std::string pack = "zuv.ezadozavud.idevizadudorivovaduvivov.chipspack1";
    Outcome first = await([&](ServiceCallback done, ServiceCallback) {
        proxy.buyChipsService(pack, "1000", "GPA.0001-0001", done);
    });
    EXPECT_EQ(first.status(), "ok") << first.text;
    EXPECT_EQ(first.number("chips"), 6000);
    Outcome repeated = await([&](ServiceCallback done, ServiceCallback) {
        proxy.buyChipsService(pack, "1000", "GPA.0001-0001", done);
    });
    EXPECT_EQ(repeated.status(), "ok") << repeated.text;
    EXPECT_EQ(repeated.number("chips"), 6000);
    // A fresh order id, so the refusal can be put down to the unknown pack and not to a repeated
    // order.
    Outcome unknown = await([&](ServiceCallback done, ServiceCallback) {
        proxy.buyChipsService("no.such.pack", "1000", "GPA.0001-0002", done);
    });
    EXPECT_EQ(unknown.status(), "error") << unknown.text;
}

TEST_F(Clients, FreeChipsRewardsCreditTheBalanceAndOnceOnlyOffersRefuseASecondClaim) {
    signInGuest("free@example.com");
    auto& freeChips = FreeChipsService::getInstance();
    Outcome like = await([&](ServiceCallback done, ServiceCallback) { freeChips.likeUsService(done); });
    EXPECT_EQ(like.status(), "ok") << like.text;
    // The like is worth 500. The second claim is answered with "error" instead of the quiet "ok"
    // that a repeated chips order gets.
    EXPECT_EQ(like.number("chips"), 5500);
    Outcome likeAgain = await([&](ServiceCallback done, ServiceCallback) { freeChips.likeUsService(done); });
    EXPECT_EQ(likeAgain.status(), "error") << likeAgain.text;

    Outcome invite =
        await([&](ServiceCallback done, ServiceCallback) { freeChips.inviteFaceBookFriendsService(done); });
    EXPECT_EQ(invite.status(), "ok") << invite.text;
    // The size of the invite reward is left open; the balance just has to rise above the 5500
    // reached by the like.
    EXPECT_GT(invite.number("chips"), 5500);
    // The three operations share one signature, so they can be listed as member pointers and
    // called on the singleton through the same await.
    for (auto send : {&FreeChipsService::downloadMVService, &FreeChipsService::downloadBTService,
                      &FreeChipsService::refilChipsService}) {
        Outcome reward = await([&](ServiceCallback done, ServiceCallback) { (freeChips.*send)(done); });
        EXPECT_EQ(reward.status(), "ok") << reward.text;
    }
}

// Both requests are sent before the loop runs, which await() cannot do since it waits for one
// outcome at a time. The label bound into each callback shows which one was called, and an answer
// that does not parse is recorded as "?".
TEST_F(Clients, TwoRequestsInFlightEachReachTheirOwnCallback) {
    signInGuest("both@example.com");
    auto owner = std::make_shared<int>(0);
    std::vector<std::string> heard;
    auto record = [&heard](const char* name) {
        return [&heard, name](rt::Event& event) {
            auto answer = rt::parseJson(rt::HttpRequest::from(event)->data());
            heard.push_back(std::string(name) + ":" + (answer ? rt::jsonTextOr(*answer, "status") : "?"));
        };
    };
    GameServerProxy::getInstance().accessoryPurchaseService("beer", 100,
                                                            ServiceCallback(owner, record("beer")));
    FreeChipsService::getInstance().refilChipsService(ServiceCallback(owner, record("refill")));
    loop.runUntil([&] { return heard.size() == 2; }, kWaitMs);
    ASSERT_EQ(heard.size(), 2u);
    // The answers may arrive in either order, so the list is sorted before it is compared.
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (std::vector<std::string>{"beer:ok", "refill:ok"}));
}

TEST_F(Clients, PushRegistrationIsStoredByTheServiceAndOnlyTracedByTheClient) {
    auto user = signInGuest("push@example.com");
    AppInfo::loginSource = 1001;
    WebServiceInterface::getInstance().updatePushDeviceId(server->baseUrl() + "/pushnotify/regdeviceid",
                                                          "APA91-device", user->userID);
    loop.runUntil([&] { return traces.contains("NoOpCallBack on webservice"); }, kWaitMs);
    EXPECT_TRUE(traces.contains("NoOpCallBack on webservice"));

    AppInfo::loginOption = 201;
    Outcome again = await([&](ServiceCallback done, ServiceCallback failed) {
        WebServiceInterface::getInstance().getLoginExternalService(
            server->baseUrl() + "/auth/login", "push@example.com", kGuestSecret, done, false, failed);
    });
    EXPECT_EQ(again.textOf("pushnotifyid"), "APA91-device");
}

}  // namespace
}  // namespace loopbacktest
