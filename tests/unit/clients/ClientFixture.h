#pragma once
// A manual-clock loop, the fake HTTP client as the current transport, a signed-in player and the
// game service's host, for the web-service clients. Everything a test changes in the singletons is
// put back afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/ConfigSettings.h"
#include "core/Clock.h"
#include "core/Event.h"
#include "core/Loop.h"
#include "core/Trace.h"
#include "models/MainModel.h"
#include "models/UserInfo.h"
#include "net/FakeHttpClient.h"
#include "net/HttpRequest.h"
#include "services/ServiceCallback.h"
#include "signals/GameServerProxy.h"
#include "tcp/model/impl/AppInfo.h"

namespace clienttest {

inline const std::string kHost = "game.test:8080";
inline const std::string kGameBase = "http://game.test:8080";
inline const std::string kToken = "0123456789abcdef0123456789abcdef";
// A guest secret as a device makes one.
inline const std::string kSecret = "fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210";

// What a callback heard: the event types and the answer texts, in order.
struct Heard {
    std::vector<std::string> types;
    std::vector<std::string> texts;

    void record(rt::Event& event) {
        types.push_back(event.type());
        const auto* request = rt::HttpRequest::from(event);
        texts.push_back(request ? request->data() : std::string());
    }
};

class ClientFixture : public ::testing::Test {
protected:
    ClientFixture() { loop.makeCurrent(); }

    void SetUp() override {
        ConfigSettings::getInstance().setValue(ConfigSettings::GAME_SERVICE_HOST, kHost);
        auto user = std::make_shared<UserInfo>("player@example.com", 42, "Ada", 5000);
        user->gender = "female";
        user->token = kToken;
        MainModel::getInstance().userInfo = user;
        auto& proxy = GameServerProxy::getInstance();
        _savedUserId = proxy.userId();
        _savedGameId = proxy.gameId();
        proxy.setUserId("42");
        proxy.setGameId("777");
        _savedLoginOption = AppInfo::loginOption;
        _savedLoginSource = AppInfo::loginSource;
    }

    void TearDown() override {
        ConfigSettings::getInstance().clearValue(ConfigSettings::GAME_SERVICE_HOST);
        MainModel::getInstance().userInfo.reset();
        auto& proxy = GameServerProxy::getInstance();
        proxy.setUserId(_savedUserId);
        proxy.setGameId(_savedGameId);
        AppInfo::loginOption = _savedLoginOption;
        AppInfo::loginSource = _savedLoginSource;
    }

    // Lets the loop deliver what the fake client was told to answer.
    void deliver() { loop.advance(0); }

    // A callback that records into heard, bound to owner.
    static ServiceCallback recorder(const std::shared_ptr<int>& owner, Heard& heard) {
        return ServiceCallback(owner, [&heard](rt::Event& event) { heard.record(event); });
    }

    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::Loop loop{clock};
    rt::FakeHttpClient http{loop};
    rt::TraceCapture traces;
    std::shared_ptr<int> owner = std::make_shared<int>(0);
    Heard heard;

private:
    std::string _savedUserId;
    std::string _savedGameId;
    double _savedLoginOption = -1;
    double _savedLoginSource = -1;
};

}  // namespace clienttest
