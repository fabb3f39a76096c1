// Buying chips packs: the Android store over the device's billing, the chips store, and the credit
// that never loses a paid purchase.
#include <gtest/gtest.h>

#include <stdexcept>

#include "StoresFixture.h"
#include "apppurchase/ChipsPacks.h"
#include "apppurchase/PendingPurchases.h"
#include "core/Trace.h"
#include "device/BillingEvent.h"
#include "display/Button.h"
#include "signals/NewGameProxySignals.h"
#include "signals/ProxySignals.h"
#include "utils/Fonts.h"
#include "views/stores/ChipsItem.h"
#include "views/stores/ChipsStore.h"

namespace {

using storetest::StoresFixture;

const std::string kPack1 = "zuv.ezadozavud.idevizadudorivovaduvivov.chipspack1";
const std::string kPack4 = "zuv.ezadozavud.idevizadudorivovaduvivov.chipspack4";

class Purchase : public StoresFixture {
protected:
    std::shared_ptr<ChipsStore> openStore() {
        auto store = std::make_shared<ChipsStore>();
        stage().addChild(store);
        frames();
        return store;
    }
    void closeStore(const std::shared_ptr<ChipsStore>& store) {
        store->removeFromParent();
        store->cleanUp();
        frames();
    }
    // Buys the pack of that row in a store opened for it, and closes the store again.
    void buy(size_t row) {
        auto store = openStore();
        trigger(*store->items()[row]->BuyBtn);
        frames();
        closeStore(store);
    }
    std::vector<size_t> credits() const { return requestsTo("/auth/buychips"); }
    void answer(size_t request, const std::string& json) {
        ASSERT_TRUE(http->respond(request, json));
        frames();
    }
};

TEST_F(Purchase, OnlyTheInstanceGetInstanceMakesMayExist) {
    try {
        GooglePurchase second;
        FAIL() << "a second store was made";
    } catch (const std::logic_error& error) {
        EXPECT_EQ(std::string(error.what()), "GooglePurchase is singleton!");
    }
    EXPECT_EQ(GooglePurchase::getInstance(), GooglePurchase::getInstance());
}

TEST_F(Purchase, ASecondOpeningAfterReadinessAnnouncesItAtOnceWithoutStartingAgain) {
    int ready = 0;
    auto token = ProxySignals::getInstance().inAppPurchaseReadySignal.add(
        [&](const std::vector<std::string>&) { ++ready; });
    rt::TraceCapture traces;
    auto store = GooglePurchase::getInstance();
    store->initialize();
    frames();
    ASSERT_TRUE(store->initialized());
    EXPECT_EQ(ready, 1);
    store->initialize();
    EXPECT_EQ(ready, 2);
    EXPECT_EQ(traces.count("billing service starting"), 1u);
    ProxySignals::getInstance().inAppPurchaseReadySignal.remove(token);
}

TEST_F(Purchase, ASuccessSignalsTheFirstOrderOnlyAndOneWithoutAnOrderNothing) {
    credit.reset();
    std::vector<std::pair<std::string, std::string>> signalled;
    auto token = NewGameProxySignals::getInstance().purchaseSuccessSignal.add(
        [&](const std::string& product, const std::string& order) {
            signalled.emplace_back(product, order);
        });
    GooglePurchase::getInstance()->initialize();
    frames();
    for (
        const char* receipt :
        {R"({"orders":[{"productId":"p1","orderId":"o1","notificationId":"n"},{"productId":"p2","orderId":"o2"}]})",
         R"({"orders":[]})", "not json"}) {
        rt::BillingEvent success(rt::BillingEvent::PURCHASE_SUCCEEDED, "p1", receipt);
        device->store().dispatchEvent(success);
    }
    EXPECT_EQ(signalled, (std::vector<std::pair<std::string, std::string>>{{"p1", "o1"}}));
    NewGameProxySignals::getInstance().purchaseSuccessSignal.remove(token);
}

TEST_F(Purchase, ThreeOpeningsThenOnePackIsOneCreditOfThePacksChipsForThePayer) {
    for (int i = 0; i < 3; ++i) closeStore(openStore());
    buy(3);
    ASSERT_EQ(credits().size(), 1u);
    const auto& sent = http->requests()[credits()[0]];
    EXPECT_EQ(sent.variable("productid"), kPack4);
    EXPECT_EQ(sent.variable("chips"), "20000");
    EXPECT_EQ(sent.variable("uid"), "42");
    EXPECT_EQ(sent.variable("token"), "token-of-ada");
    ASSERT_EQ(PendingPurchases::list().size(), 1u) << "kept before the answer";
    EXPECT_EQ(sent.variable("transid"), PendingPurchases::list()[0].orderId);

    // The service's balance is taken as it is, even below the one before.
    answer(credits()[0], R"({"status":"ok","chips":"900","gold":0})");
    EXPECT_EQ(user->chips, 900);
    EXPECT_EQ(LocalStorage::getInstance().getUserInfo()->chips, 900);
    EXPECT_TRUE(PendingPurchases::list().empty());
    EXPECT_TRUE(device->store().unconsumedPurchases().empty()) << "consumed once credited";
    closeStore(openStore());
    EXPECT_EQ(credits().size(), 1u);
}

TEST_F(Purchase, APaidPurchaseSurvivesALostCreditAndAStoppedProgramAndIsCreditedOnce) {
    buy(0);
    ASSERT_EQ(credits().size(), 1u);
    ASSERT_TRUE(http->failIO(credits()[0]));
    frames();
    EXPECT_EQ(user->chips, 1000);
    ASSERT_EQ(PendingPurchases::list().size(), 1u);
    const std::string order = PendingPurchases::list()[0].orderId;

    // The program stops and starts again: a new device reads its purchases back, a new credit.
    credit.reset();
    startDevice();
    ASSERT_EQ(device->store().unconsumedPurchases().size(), 1u);
    credit = std::make_unique<PurchaseCredit>();
    auto store = openStore();
    ASSERT_EQ(credits().size(), 2u);
    EXPECT_EQ(http->requests()[credits()[1]].variable("transid"), order);
    answer(credits()[1], R"({"status":"ok","chips":2000,"gold":0})");
    EXPECT_EQ(user->chips, 2000);
    EXPECT_TRUE(PendingPurchases::list().empty());
    EXPECT_TRUE(device->store().unconsumedPurchases().empty());
    closeStore(store);
    closeStore(openStore());
    EXPECT_EQ(credits().size(), 2u);
}

TEST_F(Purchase, ARefusedCreditStaysPendingAndIsSentAgainAtTheNextOpening) {
    buy(1);
    answer(credits()[0], R"({"status":"error"})");
    EXPECT_EQ(user->chips, 1000);
    EXPECT_EQ(PendingPurchases::list().size(), 1u);
    EXPECT_EQ(device->store().unconsumedPurchases().size(), 1u);
    closeStore(openStore());
    EXPECT_EQ(credits().size(), 2u);
}

TEST_F(Purchase, ThePurchaseIsCreditedToThePlayerWhoPaidNotToTheOneSignedInNow) {
    buy(0);
    ASSERT_TRUE(http->failIO(credits()[0]));
    frames();
    auto other = std::make_shared<UserInfo>("2000456", 77, "Bea", 300);
    other->token = "token-of-bea";
    MainModel::getInstance().userInfo = other;
    closeStore(openStore());
    ASSERT_EQ(credits().size(), 2u);
    const auto& sent = http->requests()[credits()[1]];
    EXPECT_EQ(sent.variable("uid"), "42");
    EXPECT_EQ(sent.variable("token"), "token-of-ada");
    answer(credits()[1], R"({"status":"ok","chips":2000})");
    EXPECT_EQ(other->chips, 300);
    EXPECT_TRUE(PendingPurchases::list().empty());
}

TEST_F(Purchase, ASuccessAfterTheStoreClosedIsCreditedToo) {
    device->store().config().delayMs = 500;
    auto store = openStore();
    trigger(*store->items()[2]->BuyBtn);
    closeStore(store);
    frames(3, 300);
    ASSERT_EQ(credits().size(), 1u);
    EXPECT_EQ(http->requests()[credits()[0]].variable("chips"), "7500");
}

TEST_F(Purchase, WithoutAPlatformStoreThePacksAreShownButNotForSale) {
    useIos();
    auto store = openStore();
    EXPECT_FALSE(store->packsEnabled());
    ASSERT_EQ(store->items().size(), 4u);
    for (const auto& item : store->items()) EXPECT_FALSE(item->BuyBtn->enabled());
    trigger(*store->items()[0]->BuyBtn);
    frames();
    EXPECT_TRUE(device->store().orderIds().empty());
    closeStore(store);
}

TEST_F(Purchase, ThePacksAndTheirPriceLabels) {
    auto store = openStore();
    const char* labels[] = {"$ 1", "$ 2", "$ 5", "$ 10"};
    const double chips[] = {1000, 2500, 7500, 20000};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(store->items()[i]->BuyBtn->text(), labels[i]);
        EXPECT_EQ(store->items()[i]->chips(), chips[i]);
        // Green and bold, in the bold face: the price reads as a control that can be pressed.
        const rt::TextFormat& price = store->items()[i]->BuyBtn->textFormat();
        EXPECT_EQ(price.color, Fonts::getInstance().colorGreen);
        EXPECT_TRUE(price.bold);
        EXPECT_EQ(price.font, Fonts::getInstance().fontBold);
    }
    EXPECT_EQ(ChipsPacks::chipsFor(ChipsPacks::TEST_PRODUCT_ID), 10);
    EXPECT_FALSE(ChipsPacks::chipsFor("unknown.product"));
    closeStore(store);
}

}  // namespace
