#pragma once
// The login managers' world: a manual-clock loop, the fake HTTP client as transport, the device's
// simulated services attached as the shell attaches them, an in-memory device store, the remote
// configuration answered with the login addresses, and the login hub's outcomes counted.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/ConfigSettings.h"
#include "app/Constants.h"
#include "app/Global.h"
#include "core/Clock.h"
#include "core/Loop.h"
#include "core/Signal.h"
#include "data/MemorySecureStore.h"
#include "device/DeviceAccess.h"
#include "device/DeviceServices.h"
#include "models/MainModel.h"
#include "models/localstorage/LocalStorage.h"
#include "net/FakeHttpClient.h"
#include "signals/ProxySignals.h"
#include "tcp/model/impl/AppInfo.h"

namespace login {

inline const std::string kLoginUrl = "http://svc.test/auth/login";
inline const std::string kNewGuestUrl = "http://svc.test/auth/newguest";

class ManagerFixture : public ::testing::Test {
protected:
    ManagerFixture() { loop.makeCurrent(); }

    void SetUp() override {
        LocalStorage::getInstance().setStore(std::make_shared<rt::MemorySecureStore>());
        AppInfo::loginSource = Constants::ANDROID_LOGIN_SOURCE;
        AppInfo::loginOption = -1;
        AppInfo::dLoginState = 0;
        MainModel::getInstance().userInfo.reset();
        Constants::FaceBook_Friends.clear();
        configure();
        useDevice("{}");
        auto& proxy = ProxySignals::getInstance();
        _connections += proxy.webServiceLoginSuccessSignal.add([this] { ++successes; });
        _connections += proxy.onLoginFailureSignal.add([this] { ++failures; });
    }

    void TearDown() override {
        _connections.disconnectAll();
        rt::DeviceAccess::detach();
        device.reset();
        Global::reset();
        ConfigSettings::getInstance().clearValue(ConfigSettings::CONFIG_SERVICE_URL);
        MainModel::getInstance().userInfo.reset();
        Constants::FaceBook_Friends.clear();
        AppInfo::loginSource = -1;
        AppInfo::loginOption = -1;
    }

    // The device of a device-file text, attached in place of the one before.
    void useDevice(const std::string& json) {
        rt::DeviceAccess::detach();
        device = rt::DeviceServices::fromJsonText(loop, json, {});
        rt::DeviceAccess::attach(device.get());
    }

    // Lets the loop deliver answers and device events.
    void settle() {
        for (int i = 0; i < 4; ++i) loop.advance(16);
    }

    // The index of the last request whose URL holds fragment; fails the test when there is none.
    size_t requestTo(const std::string& fragment) {
        auto index = http.findLast(fragment);
        EXPECT_TRUE(index.has_value()) << "no request to " << fragment;
        return index.value_or(0);
    }

    static std::string okAnswer(int userId, const std::string& extid, const std::string& name) {
        return R"({"status":"ok","user_id":)" + std::to_string(userId) + R"(,"extid":")" + extid +
               R"(","first_name":")" + name + R"(","chips":5000,"gender":"Male","token":"t-)" +
               std::to_string(userId) + R"(","icon":"http://pics.test/1.png"})";
    }

    LocalUserProfile profile() { return LocalStorage::getInstance().localuserprofile(); }

    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::Loop loop{clock};
    rt::FakeHttpClient http{loop};
    std::unique_ptr<rt::DeviceServices> device;
    int successes = 0;
    int failures = 0;

private:
    void configure() {
        ConfigSettings::getInstance().setValue(ConfigSettings::CONFIG_SERVICE_URL, "config.test");
        Global::reset();
        Global::initilize();
        http.respond(0,
                     R"({"status":"ok","AppConfigInfo":[{"APP_BASE_URL":"http://svc.test","APP_ID":"104729",
            "FB_LOGIN_URL":")" +
                         kLoginUrl + R"(","newguestuser":")" + kNewGuestUrl + R"("}]})");
        settle();
        ASSERT_EQ(Global::fbLoginUrl(), kLoginUrl);
    }

    rt::ScopedConnections _connections;
};

}  // namespace login
