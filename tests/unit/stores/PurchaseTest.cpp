// Buying chips packs: the Android store over the device's billing, the chips store, and the credit
// that never loses a paid purchase.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "StoresFixture.h"
#include "apppurchase/ChipsPacks.h"
#include "apppurchase/PendingPurchases.h"
#include "core/Trace.h"
#include "device/BillingEvent.h"
#include "display/Button.h"
#include "display/TextField.h"
#include "net/Json.h"
#include "signals/NewGameProxySignals.h"
#include "signals/ProxySignals.h"
#include "ui/PopUpManager.h"
#include "utils/Fonts.h"
#include "views/popup/GenericPopup.h"
#include "views/stores/ChipsItem.h"
#include "views/stores/ChipsStore.h"

namespace {

using storetest::StoresFixture;

const std::string kPack1 = "zuv.ezadozavud.idevizadudorivovaduvivov.chipspack1";
// Product of the fourth row in the store, so `buy(3)` has to produce it; the service credits it as
// 20000 chips.
const std::string kPack4 = "zuv.ezadozavud.idevizadudorivovaduvivov.chipspack4";

// The tests drive the real store view and read the result off the fake web, the kept list and the
// device. Nothing moves until `frames()` runs the loop, so each helper that causes an event ends
// with it.
class Purchase : public StoresFixture {
protected:
    // Opening is more than showing: the loop steps here also let kept purchases be sent again,
    // which several tests use as their trigger. The caller closes the store with `closeStore`.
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
        // `row` counts from zero and is not checked against the list, so it must be 0 to 3. The
        // loop steps between the press and the close give the billing time to report the purchase
        // while the store is still open.
        auto store = openStore();
        trigger(*store->items()[row]->BuyBtn);
        frames();
        closeStore(store);
    }
    // Gives positions in `http->requests()`, not the requests themselves, because `respond` and
    // `failIO` take positions. Requests already answered stay counted, so the size is the number
    // of credits sent so far and the last entry is the newest.
    std::vector<size_t> credits() const { return requestsTo("/auth/buychips"); }
    // The assertion leaves this helper only. A test whose request could not be answered runs on,
    // and its own checks then fail as well.
    void answer(size_t request, const std::string& json) {
        ASSERT_TRUE(http->respond(request, json));
        frames();
    }
};

TEST_F(Purchase, OnlyTheInstanceGetInstanceMakesMayExist) {
    try {
        // The constructor can be called from here, so the rule is kept at run time: it throws
        // because an instance exists or is reserved for `getInstance`. The `FAIL` line is reached
        // when it returns normally.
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
    // Capturing begins before the first `initialize`, otherwise the starting trace counted below
    // would be missed.
    rt::TraceCapture traces;
    auto store = GooglePurchase::getInstance();
    store->initialize();
    frames();
    ASSERT_TRUE(store->initialized());
    EXPECT_EQ(ready, 1);
    // No loop step follows this call, so the second announcement has to come from inside
    // `initialize` itself.
    store->initialize();
    EXPECT_EQ(ready, 2);
    EXPECT_EQ(traces.count("billing service starting"), 1u);
    // The signal belongs to a singleton that outlives the test, while the listener refers to the
    // local `ready`. Left connected, it would write to a dead variable at the next announcement.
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
    // The first receipt holds two orders and yields the pair p1, o1; the empty list and the
    // unreadable text yield nothing. One pair in total is therefore the whole expectation for
    // three events.
    for (
        const char* receipt :
        {R"({"orders":[{"productId":"p1","orderId":"o1","notificationId":"n"},{"productId":"p2","orderId":"o2"}]})",
         R"({"orders":[]})", "not json"}) {
        // The event names product p1 with every receipt, so a missing signal is caused by the
        // receipt and not by a missing product.
        rt::BillingEvent success(rt::BillingEvent::PURCHASE_SUCCEEDED, "p1", receipt);
        device->store().dispatchEvent(success);
    }
    EXPECT_EQ(signalled, (std::vector<std::pair<std::string, std::string>>{{"p1", "o1"}}));
    NewGameProxySignals::getInstance().purchaseSuccessSignal.remove(token);
}

TEST_F(Purchase, ThreeOpeningsThenOnePackIsOneCreditOfThePacksChipsForThePayer) {
    // Each opening could leave a listener behind. If it did, the single purchase that follows
    // would be credited several times, which the count of one credit rules out.
    for (int i = 0; i < 3; ++i) closeStore(openStore());
    buy(3);
    ASSERT_EQ(credits().size(), 1u);
    const auto& sent = http->requests()[credits()[0]];
    EXPECT_EQ(sent.variable("productid"), kPack4);
    EXPECT_EQ(sent.variable("chips"), "20000");
    EXPECT_EQ(sent.variable("uid"), "42");
    EXPECT_EQ(sent.variable("token"), "token-of-ada");
    ASSERT_EQ(PendingPurchases::list().size(), 1u) << "kept before the answer";
    // The order id is what ties the request, the kept record and the purchase owned by the device
    // together, so all of them must carry the same one.
    EXPECT_EQ(sent.variable("transid"), PendingPurchases::list()[0].orderId);

    // The service's balance is taken as it is, even below the one before.
    answer(credits()[0], R"({"status":"ok","chips":"900","gold":0})");
    // The balance falls from 1000 to 900 although 20000 chips were bought: the answer's figure
    // replaces the balance and nothing is added locally. It also arrives as text and is still read
    // as a number.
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
    // The request was sent but its outcome is unknown, so the purchase can be neither dropped nor
    // counted as credited.
    ASSERT_TRUE(http->failIO(credits()[0]));
    frames();
    EXPECT_EQ(user->chips, 1000);
    ASSERT_EQ(PendingPurchases::list().size(), 1u);
    // Copied out now, because the list is empty by the time the second credit has been answered.
    const std::string order = PendingPurchases::list()[0].orderId;

    // The program stops and starts again: a new device reads its purchases back, a new credit.
    credit.reset();
    // The new device reads its purchases from the same data folder, and the local store is left in
    // place, so both records of the purchase survive. The credit is destroyed before the device is
    // replaced and made again after it, as in `SetUp`.
    startDevice();
    ASSERT_EQ(device->store().unconsumedPurchases().size(), 1u);
    credit = std::make_unique<PurchaseCredit>();
    auto store = openStore();
    // Opening the store was enough to send it; no pack was pressed in this run.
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

// An answer is final when its status is "error", unless the reason is one that can pass, such as
// not being signed in or the balance limit. Any other status, unreadable text, an HTTP error or
// silence leaves the purchase to be sent again.
TEST_F(Purchase, OnlyWhatMaySucceedLaterIsSentAgainAndAFinalRefusalIsKeptUnconsumedAndToldOnce) {
    struct Case {
        const char* what;
        std::function<void(size_t)> answerWith;
        bool final;
    };
    // The text is captured by value because the returned function is called long after the
    // argument is gone.
    const auto says = [this](const std::string& json) { return [this, json](size_t i) { answer(i, json); }; };
    const Case cases[] = {
        {"an unknown product", says(R"({"status":"error","message":"unknown product"})"), true},
        {"another player's order",
         says(R"({"status":"error","message":"order belongs to another player","chips":5000})"), true},
        {"a refusal without a reason", says(R"({"status":"error"})"), true},
        {"not signed in", says(R"({"status":"error","message":"not signed in"})"), false},
        {"the balance limit", says(R"({"status":"error","message":"balance limit reached","chips":5})"),
         false},
        {"an unknown status", says(R"({"status":"later","message":"unknown product"})"), false},
        {"an answer that is not JSON", says("<html>502</html>"), false},
        {"an HTTP error",
         [this](size_t i) {
             // The body is the same final refusal as in the first case, so the 503 status alone
             // must keep it from being believed.
             ASSERT_TRUE(http->respond(i, R"({"status":"error","message":"unknown product"})", 503));
             frames();
         },
         false},
        {"no answer",
         [this](size_t i) {
             ASSERT_TRUE(http->failIO(i));
             frames();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalStorage::getInstance().setStore(std::make_shared<rt::MemorySecureStore>());
        // Iterates over a copy, since `consume` changes the list being read. Each case leaves one
        // purchase unconsumed, and without this clearing the next case would find two.
        for (const auto& owned : std::vector(device->store().unconsumedPurchases())) {
            device->store().consume(owned.orderId);
        }
        // A new client starts with no requests, so the counts below belong to this case alone.
        http = std::make_unique<rt::FakeHttpClient>(loop());
        buy(1);
        ASSERT_EQ(credits().size(), 1u);
        c.answerWith(credits()[0]);
        // Two of the refusals carry a balance, 5000 and 5; neither may be taken over.
        EXPECT_EQ(user->chips, 1000);
        // Kept and not consumed either way: the platform store refunds what is never consumed.
        ASSERT_EQ(PendingPurchases::list().size(), 1u);
        EXPECT_EQ(PendingPurchases::list()[0].refused(), c.final);
        EXPECT_EQ(device->store().unconsumedPurchases().size(), 1u);
        EXPECT_EQ(credit->refusalPopups().size(), c.final ? 1u : 0u);
        if (c.final) {
            const auto popup = credit->refusalPopups()[0];
            EXPECT_EQ(popup->name(), PurchaseCredit::REFUSED_POPUP_NAME);
            EXPECT_EQ(popup->body()->text(),
                      "Your purchase of 2,500 chips could not be credited. The store will refund it.");
            EXPECT_TRUE(rt::PopUpManager::instance().isPopUp(popup.get()));
            trigger(*popup->okButton());
            EXPECT_FALSE(rt::PopUpManager::instance().isPopUp(popup.get()));
            EXPECT_TRUE(credit->refusalPopups().empty());
        }
        // The next openings send again only what may still succeed (each resend is lost on the way
        // here), and tell nothing more.
        for (int opening = 0; opening < 2; ++opening) {
            // Counts for one purchase: a refusal that is final stays at 1 request, any other grows
            // to 1 + 2 = 3 over the two openings. The size check skips the failure when nothing
            // was sent again, as the first request already has its outcome.
            closeStore(openStore());
            if (credits().size() > 1) {
                ASSERT_TRUE(http->failIO(credits().back()));
            }
            frames();
        }
        EXPECT_EQ(credits().size(), c.final ? 1u : 3u);
        EXPECT_TRUE(credit->refusalPopups().empty());
        EXPECT_EQ(device->store().unconsumedPurchases().size(), 1u);
    }
}

TEST_F(Purchase, ARefusalIsToldToThePlayerWhoPaidOnceThatPlayerIsSignedInAndOnlyOnceAcrossRuns) {
    buy(0);
    ASSERT_TRUE(http->failIO(credits()[0]));
    frames();
    const auto ada = user;
    auto bea = std::make_shared<UserInfo>("2000456", 77, "Bea", 300);
    bea->token = "token-of-bea";
    MainModel::getInstance().userInfo = bea;
    closeStore(openStore());
    ASSERT_EQ(credits().size(), 2u);
    // The refusal reaches Ada's purchase while Bea is signed in. The record is marked refused at
    // once, but `told` stays false so that the message can wait for Ada.
    answer(credits()[1], R"({"status":"error","message":"unknown product"})");
    EXPECT_TRUE(credit->refusalPopups().empty()) << "not Bea's purchase";
    ASSERT_TRUE(PendingPurchases::list()[0].refused());
    EXPECT_FALSE(PendingPurchases::list()[0].told);

    // The next run, Ada signed in again: told once, sent no more.
    credit.reset();
    startDevice();
    credit = std::make_unique<PurchaseCredit>();
    // Ada must be back before the store opens, because the opening is where an untold refusal is
    // shown to the player signed in.
    MainModel::getInstance().userInfo = ada;
    closeStore(openStore());
    EXPECT_EQ(credits().size(), 2u);
    ASSERT_EQ(credit->refusalPopups().size(), 1u);
    // The popup is still open here, so the mark is stored when the message is shown and not when
    // it is answered. A program stopped with the popup on screen does not show it again.
    EXPECT_TRUE(PendingPurchases::list()[0].told);
    // The run after that tells nothing, popup answered or not.
    credit.reset();
    credit = std::make_unique<PurchaseCredit>();
    closeStore(openStore());
    EXPECT_TRUE(credit->refusalPopups().empty());
    EXPECT_EQ(credits().size(), 2u);
    // The store still owns it, and it is never adopted as a purchase never heard of.
    EXPECT_EQ(device->store().unconsumedPurchases().size(), 1u);
    EXPECT_EQ(PendingPurchases::list().size(), 1u);
}

TEST_F(Purchase, APendingPurchaseOfTheSignedInPlayerGoesWithTheCurrentLogin) {
    buy(0);
    ASSERT_TRUE(http->failIO(credits()[0]));
    frames();
    // A new login of the same player replaces the token the purchase was kept with.
    user->token = "token-of-ada-2";
    closeStore(openStore());
    ASSERT_EQ(credits().size(), 2u);
    EXPECT_EQ(http->requests()[credits()[1]].variable("token"), "token-of-ada-2");
    // The new token is written back to the record too, so it is still there if this attempt is
    // lost.
    EXPECT_EQ(PendingPurchases::list()[0].token, "token-of-ada-2");
}

TEST_F(Purchase, TheStoredListKeepsItsFieldsForOlderReadersAndOlderListsReadAsNotRefused) {
    // Written before refusals were marked; an order named twice reads as its first record.
    const std::string older =
        R"([{"productId":"p","orderId":"o1","userId":"42","token":"t"},{"productId":"q","orderId":"o1"}])";
    // Written straight into the store, past `PendingPurchases`, to get a list that its own writing
    // code would not produce.
    LocalStorage::getInstance().store().setItem(PendingPurchases::ITEM,
                                                std::vector<std::uint8_t>(older.begin(), older.end()));
    ASSERT_EQ(PendingPurchases::list().size(), 1u);
    EXPECT_EQ(PendingPurchases::list()[0].productId, "p");
    EXPECT_FALSE(PendingPurchases::list()[0].refused());

    // The fifth value is the reason for the refusal, which makes `refused()` true, and the sixth
    // is `told`.
    PendingPurchase refused{"p", "o1", "42", "t", "unknown product", true};
    // Keeping a record whose order id is already listed replaces it, so the list still has one
    // entry afterwards.
    ASSERT_TRUE(PendingPurchases::keep(refused));
    EXPECT_EQ(PendingPurchases::list(), std::vector<PendingPurchase>{refused});
    // Every field an older reader knows is still there, as it was.
    const auto bytes = LocalStorage::getInstance().store().getItem(PendingPurchases::ITEM);
    ASSERT_TRUE(bytes);
    // Parsed directly instead of through `list()`, which would show what the present reader makes
    // of the bytes and not what is stored.
    const auto json = rt::parseJson(std::string(bytes->begin(), bytes->end()));
    ASSERT_TRUE(json && json->is_array() && json->size() == 1);
    for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
             {"productId", "p"}, {"orderId", "o1"}, {"userId", "42"}, {"token", "t"}}) {
        EXPECT_EQ(rt::jsonTextOr((*json)[0], key), value) << key;
    }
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
    // The 2000 is the balance of uid 42, so it must not land on Bea, who keeps 300. The purchase
    // is settled all the same and leaves the list.
    answer(credits()[1], R"({"status":"ok","chips":2000})");
    EXPECT_EQ(other->chips, 300);
    EXPECT_TRUE(PendingPurchases::list().empty());
}

TEST_F(Purchase, ASuccessAfterTheStoreClosedIsCreditedToo) {
    // The loop steps in `openStore` and `closeStore` advance by 0 ms, so the outcome cannot arrive
    // before the store is gone. The later three steps of 300 ms pass the 500 ms mark.
    device->store().config().delayMs = 500;
    auto store = openStore();
    trigger(*store->items()[2]->BuyBtn);
    closeStore(store);
    frames(3, 300);
    ASSERT_EQ(credits().size(), 1u);
    EXPECT_EQ(http->requests()[credits()[0]].variable("chips"), "7500");
}

TEST_F(Purchase, WithoutAPlatformStoreThePacksAreShownButNotForSale) {
    // Has to come before the store is opened, since it also resets the transaction manager chosen
    // for the Android platform.
    useIos();
    auto store = openStore();
    EXPECT_FALSE(store->packsEnabled());
    ASSERT_EQ(store->items().size(), 4u);
    for (const auto& item : store->items()) EXPECT_FALSE(item->BuyBtn->enabled());
    // The event is dispatched straight to the button, past the touch handling that its disabled
    // state would affect, and still no order may appear.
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
    // An id outside the known products gives a result that tests as false, so it cannot pass for a
    // pack.
    EXPECT_FALSE(ChipsPacks::chipsFor("unknown.product"));
    closeStore(store);
}

}  // namespace
