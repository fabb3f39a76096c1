#pragma once
// The store overlays over the real packaged art (the table tests' stage), with an in-memory local
// store, a fake web answered by the tests, a simulated device attached as the shell attaches it (its
// owned purchases in a temporary folder, so that a "next run" can read them), the Android store
// registered, and the purchase credit of the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "../table/TableFixture.h"
#include "app/Capabilities.h"
#include "app/TransactionManagerFactory.h"
#include "apppurchase/GooglePurchase.h"
#include "apppurchase/PurchaseCredit.h"
#include "data/MemorySecureStore.h"
#include "device/DeviceAccess.h"
#include "device/DeviceServices.h"
#include "models/localstorage/LocalStorage.h"
#include "net/FakeHttpClient.h"
#include "support/TempDir.h"

namespace storetest {

class StoresFixture : public tabletest::TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        if (IsSkipped()) return;
        _savedCaps = rt::Capabilities::current();
        LocalStorage::getInstance().setStore(std::make_shared<rt::MemorySecureStore>());
        http = std::make_unique<rt::FakeHttpClient>(loop());
        ConfigSettings::getInstance().setValue(ConfigSettings::GAME_SERVICE_HOST, "game.test");
        startDevice();
        TransactionManagerFactory::registerAndroidStore([] { return GooglePurchase::getInstance(); });
        TransactionManagerFactory::resetTransactionManager();
        credit = std::make_unique<PurchaseCredit>();
        user->token = "token-of-ada";
    }

    void TearDown() override {
        credit.reset();
        if (!IsSkipped()) {
            rt::Capabilities::setCurrent(_savedCaps);
            TransactionManagerFactory::resetTransactionManager();
            rt::DeviceAccess::detach();
            device.reset();
            http.reset();
        }
        TableFixture::TearDown();
    }

    // A device as a new run makes it: its owned purchases read back from the data folder.
    void startDevice(rt::DeviceConfig config = {}) {
        rt::DeviceAccess::detach();
        device.reset();
        device = std::make_unique<rt::DeviceServices>(loop(), std::move(config), dataDir.path());
        rt::DeviceAccess::attach(device.get());
    }

    void useIos() {
        auto ios = rt::Capabilities::current();
        ios.version = "IOS 1,0,0,0";
        rt::Capabilities::setCurrent(ios);
        TransactionManagerFactory::resetTransactionManager();
    }

    void frames(int n = 3, double ms = 0) {
        for (int i = 0; i < n; ++i) loop().advance(ms);
    }
    void trigger(rt::DisplayObject& control) { control.dispatchEventWith(rt::Events::TRIGGERED, true); }
    // A finger down and up at the object's centre, as the player taps it.
    void tap(rt::DisplayObject& target) {
        const auto centre = target.getBounds(&stage()).center();
        stage().processTouch(1, rt::TouchPhase::Began, centre.x, centre.y);
        stage().processTouch(1, rt::TouchPhase::Ended, centre.x, centre.y);
    }

    std::vector<size_t> requestsTo(const std::string& path) const {
        std::vector<size_t> found;
        for (size_t i = 0; i < http->requests().size(); ++i) {
            if (http->requests()[i].url().find(path) != std::string::npos) found.push_back(i);
        }
        return found;
    }

    testutil::TempDir dataDir{"hc-stores-unit"};
    std::unique_ptr<rt::FakeHttpClient> http;
    std::unique_ptr<rt::DeviceServices> device;
    std::unique_ptr<PurchaseCredit> credit;

private:
    rt::Capabilities _savedCaps;
};

}  // namespace storetest
