#pragma once
// The stand-in service on a free loopback port, the game's HTTP client on a loop, and the packaged
// settings pointed at the service, for driving the clients end to end.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/ConfigSettings.h"
#include "core/Clock.h"
#include "core/Event.h"
#include "core/Loop.h"
#include "core/Trace.h"
#include "device/SocialTokenSigner.h"
#include "models/MainModel.h"
#include "models/UserInfo.h"
#include "models/localstorage/RecordJson.h"
#include "net/HttpClient.h"
#include "net/HttpRequest.h"
#include "net/Json.h"
#include "server/EmbeddedServer.h"
#include "server/ScriptedDeckSource.h"
#include "server/ServiceSettings.h"
#include "services/ServiceCallback.h"
#include "services/WebServiceInterface.h"
#include "signals/GameServerProxy.h"
#include "tcp/model/impl/AppInfo.h"

namespace loopbacktest {

// One outcome of one request: its event type and, for "complete", the decoded answer.
struct Outcome {
    std::string type;
    std::string text;
    std::optional<rt::Json> json;

    std::string status() const { return json ? rt::jsonTextOr(*json, "status") : std::string(); }
    long long number(const char* key) const { return json ? rt::jsonInt64(*json, key).value_or(-1) : -1; }
    std::string textOf(const char* key) const { return json ? rt::jsonTextOr(*json, key) : std::string(); }
};

// Wall-clock bound on waiting for one answer over loopback.
inline constexpr double kWaitMs = 10000;
// The secret of this test's guest device.
inline const std::string kGuestSecret(64, '7');

class LoopbackFixture : public ::testing::Test {
protected:
    void SetUp() override {
        loop.makeCurrent();
        hcserver::ServiceSettings settings;
        settings.logRequests = false;
        settings.deckSource = decks;
        settings.socialNetworkPublicKey = network.publicKeyText();
        configure(settings);
        server = hcserver::EmbeddedServer::start(std::move(settings));
        auto& cs = ConfigSettings::getInstance();
        cs.setValue(ConfigSettings::GAME_SERVICE_HOST, server->baseUrl());
        cs.setValue(ConfigSettings::CONFIG_SERVICE_URL, server->baseUrl());
        _savedLoginOption = AppInfo::loginOption;
        _savedLoginSource = AppInfo::loginSource;
    }

    void TearDown() override {
        auto& cs = ConfigSettings::getInstance();
        cs.clearValue(ConfigSettings::GAME_SERVICE_HOST);
        cs.clearValue(ConfigSettings::CONFIG_SERVICE_URL);
        MainModel::getInstance().userInfo.reset();
        AppInfo::loginOption = _savedLoginOption;
        AppInfo::loginSource = _savedLoginSource;
        // The client first, so its kept-alive connections close and the service stops at once.
        http.reset();
        server.reset();
    }

    // A test's chance to change the service's settings before it starts.
    virtual void configure(hcserver::ServiceSettings&) {}

    // Starts a request with a callback (and, where the operation takes one, a failure callback)
    // and runs the loop until one of them has been called.
    template <class Send>
    Outcome await(Send send) {
        auto owner = std::make_shared<int>(0);
        std::optional<Outcome> outcome;
        auto record = [&outcome](rt::Event& event) {
            Outcome o;
            o.type = event.type();
            if (const auto* request = rt::HttpRequest::from(event)) o.text = request->data();
            if (o.type == rt::HttpRequest::COMPLETE) o.json = rt::parseJson(o.text);
            outcome = std::move(o);
        };
        send(ServiceCallback(owner, record), ServiceCallback(owner, record));
        loop.runUntil([&] { return outcome.has_value(); }, kWaitMs);
        EXPECT_TRUE(outcome.has_value()) << "no outcome within " << kWaitMs << " ms";
        return outcome.value_or(Outcome{"none", "", std::nullopt});
    }

    // Signs a new guest in, as the guest login manager does, and makes it the signed-in player
    // whose id the lobby hands to the game-round client.
    std::shared_ptr<UserInfo> signInGuest(const std::string& mail, const std::string& name = "Ada") {
        auto entered = std::make_shared<UserInfo>();
        entered->firstName = name;
        entered->gender = "Female";
        MainModel::getInstance().userInfo = entered;
        AppInfo::loginOption = 201;
        Outcome login = await([&](ServiceCallback done, ServiceCallback failed) {
            WebServiceInterface::getInstance().getLoginExternalService(
                server->baseUrl() + "/auth/newguest", mail, kGuestSecret, done, true, failed);
        });
        EXPECT_EQ(login.status(), "ok") << login.text;
        auto user = std::make_shared<UserInfo>(
            login.textOf("extid"), static_cast<int32_t>(login.number("user_id")), login.textOf("first_name"),
            static_cast<int32_t>(login.number("chips")));
        if (login.json) applyLoginToken(*login.json, *user);
        MainModel::getInstance().userInfo = user;
        GameServerProxy::getInstance().setUserId(std::to_string(user->userID));
        return user;
    }

    std::shared_ptr<hcserver::ScriptedDeckSource> decks = std::make_shared<hcserver::ScriptedDeckSource>();
    // The social network whose access tokens the service takes.
    rt::SocialTokenSigner network = rt::SocialTokenSigner::makeRandom();
    std::unique_ptr<hcserver::EmbeddedServer> server;
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::Loop loop{clock};
    std::unique_ptr<rt::HttpClient> http = std::make_unique<rt::HttpClient>(loop);
    rt::TraceCapture traces;

private:
    double _savedLoginOption = -1;
    double _savedLoginSource = -1;
};

}  // namespace loopbacktest
