/*
 * Drives the simulated store through its public calls and checks the events it sends back and the
 * list of paid orders it keeps on disk. A call such as start or purchase puts its result on the
 * loop, so the tests first expect silence, then advance the loop and read what arrived. The Store
 * fixture collects the events of one store in the order they came. OwnedStore adds a temporary
 * file, and several stores opened on it in turn stand for successive runs of the program.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "DeviceTestSupport.h"
#include "device/BillingEvent.h"
#include "core/Trace.h"
#include "device/StoreBilling.h"

namespace {

using rt::BillingEvent;

const std::string PUBLIC_KEY = "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAsimulatedkey";

// The loop belongs to the base class, so it is already built when the member initialiser hands it
// to the store.
struct Store : devicetest::ManualLoop {
    std::unique_ptr<rt::StoreBilling> store = std::make_unique<rt::StoreBilling>(loop);
    std::vector<BillingEvent> received;

    void SetUp() override {
        ManualLoop::SetUp();
        // One list takes the five types, so a test sees the order of events across types and also
        // notices one it did not expect.
        for (const char* type :
             {BillingEvent::SERVICE_READY, BillingEvent::PURCHASE_SUCCEEDED, BillingEvent::PURCHASE_CANCELLED,
              BillingEvent::PURCHASE_USER_CANCELLED, BillingEvent::PURCHASE_FAILED}) {
            // The event is copied, as the reference need not outlive the callback. The cast to a
            // reference throws if something other than a BillingEvent arrives under one of these
            // names.
            store->addEventListener(
                type, [this](rt::Event& e) { received.push_back(dynamic_cast<BillingEvent&>(e)); });
        }
    }

    std::vector<std::string> types() const {
        std::vector<std::string> t;
        for (const auto& e : received) t.push_back(e.type());
        return t;
    }
};

TEST_F(Store, StartReportsReadyLaterAndKeepsTheKeyOutOfTheTrace) {
    store->start(PUBLIC_KEY);
    EXPECT_TRUE(received.empty());
    EXPECT_FALSE(store->isReady());
    // Advancing by 0 moves no time and is still enough to deliver the queued event.
    loop.advance(0);
    EXPECT_EQ(types(), (std::vector<std::string>{BillingEvent::SERVICE_READY}));
    EXPECT_TRUE(store->isReady());
    EXPECT_FALSE(traces.contains(PUBLIC_KEY)) << allTraces();
    // The first 12 characters are looked for as well, so a trace that shortens the key fails too.
    // The fingerprint is what identifies the key there.
    EXPECT_FALSE(traces.contains(PUBLIC_KEY.substr(0, 12)));
    EXPECT_TRUE(traces.contains(store->publicKeyFingerprint()));
}

struct PurchaseCase {
    const char* outcome;
    const char* event;
};

class StorePurchase : public Store, public ::testing::WithParamInterface<PurchaseCase> {};

// The outcome is set before the purchase, because the store settles it when purchase is called.
TEST_P(StorePurchase, EndsAsConfiguredLaterOnTheLoop) {
    store->config().outcome = GetParam().outcome;
    store->start(PUBLIC_KEY);
    loop.advance(0);
    // Drops SERVICE_READY, so that the list compared below holds the purchase's event alone.
    received.clear();
    store->purchase("harrow.chips.pack2");
    EXPECT_TRUE(received.empty());
    loop.advance(0);
    // Must be an ASSERT: the next line reads received[0], which does not exist if nothing arrived.
    ASSERT_EQ(types(), (std::vector<std::string>{GetParam().event}));
    EXPECT_EQ(received[0].itemId, "harrow.chips.pack2");
}

// The last argument names each case after its outcome. GoogleTest wants such names unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Outcomes, StorePurchase,
                         ::testing::Values(PurchaseCase{"success", BillingEvent::PURCHASE_SUCCEEDED},
                                           PurchaseCase{"cancel", BillingEvent::PURCHASE_CANCELLED},
                                           PurchaseCase{"userCancel", BillingEvent::PURCHASE_USER_CANCELLED},
                                           PurchaseCase{"fail", BillingEvent::PURCHASE_FAILED}),
                         [](const auto& p) { return std::string(p.param.outcome); });

// Two of the three purchases are for the same product, so an order id derived from the product
// alone would repeat and leave fewer than three ids in the set.
TEST_F(Store, EverySuccessCarriesAReceiptWithItsOwnOrderId) {
    store->purchase("pack1");  // before the service is ready: still passed on
    store->purchase("pack1");
    store->testPurchase("pack3");
    loop.advance(0);
    ASSERT_EQ(received.size(), 3u);
    std::set<std::string> orderIds;
    for (const auto& e : received) {
        ASSERT_EQ(e.type(), BillingEvent::PURCHASE_SUCCEEDED);
        auto receipt = nlohmann::json::parse(e.data);
        const auto& order = receipt["orders"][0];
        EXPECT_EQ(order["productId"], e.itemId);
        EXPECT_TRUE(order.contains("notificationId"));
        orderIds.insert(order["orderId"].get<std::string>());
    }
    EXPECT_EQ(orderIds.size(), 3u);
    EXPECT_EQ(store->orderIds().size(), 3u);

    // A later run numbers its orders afresh, and still must not repeat one.
    rt::StoreBilling nextRun(loop);
    std::string firstOfNextRun;
    // This store gets its own listener, as the fixture's listeners hang on the first store and
    // would not hear it.
    nextRun.addEventListener(BillingEvent::PURCHASE_SUCCEEDED, [&](rt::Event& e) {
        firstOfNextRun = nlohmann::json::parse(dynamic_cast<BillingEvent&>(e).data)["orders"][0]["orderId"];
    });
    nextRun.purchase("pack1");
    loop.advance(0);
    EXPECT_FALSE(firstOfNextRun.empty());
    EXPECT_FALSE(orderIds.contains(firstOfNextRun));
}

// pack4 has an entry of its own and fails, while pack1 has none and takes the default, which is
// success. The events keep the order of the calls.
TEST_F(Store, PerProductOutcomesOverrideTheDefault) {
    store->config().outcomes["pack4"] = "fail";
    store->purchase("pack4");
    store->purchase("pack1");
    loop.advance(0);
    EXPECT_EQ(types(),
              (std::vector<std::string>{BillingEvent::PURCHASE_FAILED, BillingEvent::PURCHASE_SUCCEEDED}));
    EXPECT_FALSE(received[0].error.empty());
}

TEST_F(Store, ConfirmationHookDecidesAndOnlyItsFirstAnswerCounts) {
    std::vector<std::function<void(bool)>> pending;
    // The hook only stores the answers, which leaves both purchases open until the test calls
    // them.
    store->setConfirmHook([&](const std::string& productId, std::function<void(bool)> answer) {
        EXPECT_EQ(productId, "pack2");
        pending.push_back(std::move(answer));
    });
    store->purchase("pack2");
    store->purchase("pack2");
    ASSERT_EQ(pending.size(), 2u);
    loop.advance(100);
    EXPECT_TRUE(received.empty());  // waits for the player

    // The first purchase is refused, and the later true for it changes nothing. The second has its
    // own answer, so the result is one cancellation and one success, not two successes.
    pending[0](false);
    pending[0](true);
    pending[1](true);
    // An answer does not report at once either; its event waits for the loop like the others.
    EXPECT_TRUE(received.empty());
    loop.advance(0);
    EXPECT_EQ(types(), (std::vector<std::string>{BillingEvent::PURCHASE_USER_CANCELLED,
                                                 BillingEvent::PURCHASE_SUCCEEDED}));
}

TEST_F(Store, AnAnswerAfterTheStoreIsGoneIsIgnored) {
    std::function<void(bool)> late;
    store->setConfirmHook(
        [&](const std::string&, std::function<void(bool)> answer) { late = std::move(answer); });
    store->purchase("pack1");
    // Destroys the store while its answer is still held outside. Calling that answer afterwards
    // must neither reach the dead store nor queue an event.
    store.reset();
    late(true);
    loop.advance(0);
    EXPECT_TRUE(received.empty());
}

// Neither call reports anything, not even a failure, so a caller waiting for an event here would
// wait for ever.
TEST_F(Store, UnsupportedStoreStartsNothing) {
    store->config().supported = false;
    store->start(PUBLIC_KEY);
    store->purchase("pack1");
    loop.advance(0);
    EXPECT_TRUE(received.empty());
    EXPECT_FALSE(store->isReady());
}

}  // namespace

namespace {

struct OwnedStore : Store {
    testutil::TempDir dir{"hc-store-owned"};
    std::filesystem::path file() const { return dir.path() / "owned.json"; }
};

TEST_F(OwnedStore, PaidPurchasesStayListedAcrossRunsUntilConsumed) {
    std::vector<std::string> orders;
    {
        rt::StoreBilling run(loop, {}, file());
        run.addEventListener(BillingEvent::PURCHASE_SUCCEEDED, [&](rt::Event& e) {
            orders.push_back(nlohmann::json::parse(dynamic_cast<BillingEvent&>(e).data)["orders"][0]["orderId"]);
        });
        run.purchase("pack1");
        run.purchase("pack2");
        // The two purchases before this line still succeed although the loop has not run yet: the
        // outcome is fixed when purchase is called, not when its event is delivered.
        run.config().outcome = "fail";
        run.purchase("pack3");
        loop.advance(0);
        ASSERT_EQ(run.unconsumedPurchases().size(), 2u);
    }
    ASSERT_EQ(orders.size(), 2u);
    // The first run is destroyed by now, so what this store lists can only come from the file.
    rt::StoreBilling next(loop, {}, file());
    ASSERT_EQ(next.unconsumedPurchases().size(), 2u);
    EXPECT_EQ(next.unconsumedPurchases()[0].orderId, orders[0]);
    EXPECT_EQ(next.unconsumedPurchases()[1].productId, "pack2");
    EXPECT_TRUE(next.consume(orders[0]));
    EXPECT_FALSE(next.consume(orders[0]));
    // Opened while the previous store is still alive, so consume itself has to write the file;
    // saving in the destructor would be too late.
    rt::StoreBilling third(loop, {}, file());
    ASSERT_EQ(third.unconsumedPurchases().size(), 1u);
    EXPECT_EQ(third.unconsumedPurchases()[0].orderId, orders[1]);
}

TEST_F(OwnedStore, AnUnreadableListListsNothing) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the store reads it.
    std::ofstream(file()) << "{not a list";
    rt::StoreBilling run(loop, {}, file());
    EXPECT_TRUE(run.unconsumedPurchases().empty());
}

TEST_F(OwnedStore, AnOrderListedTwiceIsOnePurchaseAndGoneOnceConsumed) {
    // SIM.1 stands first with pack1 and again with pack3. The first entry wins, and consuming
    // SIM.1 has to remove both: if the pack3 entry stayed in the file, the next run would list the
    // order again.
    std::ofstream(file()) << R"([{"orderId":"SIM.1","productId":"pack1","receipt":"r1"},)"
                          << R"({"orderId":"SIM.2","productId":"pack2","receipt":"r2"},)"
                          << R"({"orderId":"SIM.1","productId":"pack3","receipt":"r3"}])";
    {
        rt::StoreBilling run(loop, {}, file());
        ASSERT_EQ(run.unconsumedPurchases().size(), 2u);
        EXPECT_EQ(run.unconsumedPurchases()[0].productId, "pack1");
        EXPECT_TRUE(run.consume("SIM.1"));
        ASSERT_EQ(run.unconsumedPurchases().size(), 1u);
        EXPECT_EQ(run.unconsumedPurchases()[0].orderId, "SIM.2");
    }
    rt::StoreBilling next(loop, {}, file());
    ASSERT_EQ(next.unconsumedPurchases().size(), 1u);
    EXPECT_EQ(next.unconsumedPurchases()[0].orderId, "SIM.2");
}

// A program killed the moment the store reports an order must find that order in the owned list at
// its next start: the order is told only after it is kept.
TEST_F(OwnedStore, AnOrderIsKeptBeforeItIsReported) {
    std::vector<std::string> listedWhenReported;
    // The sink reads the file at the very moment the order is traced, which is how the test sees
    // what a program killed there would leave behind.
    const auto previous = rt::setTraceSink([&](rt::TraceLevel, const std::string& line) {
        if (line.rfind("[store] order ", 0) != 0) return;
        std::ifstream in(file());
        // With false as its last argument the parser returns a discarded value instead of
        // throwing. That is no array, so a missing or half-written file is recorded as an empty id
        // and fails the comparison below.
        const auto list = nlohmann::json::parse(in, nullptr, false);
        listedWhenReported.push_back(list.is_array() && !list.empty() ? list.back().value("orderId", "") : "");
    });
    rt::StoreBilling run(loop, {}, file());
    run.purchase("pack1");
    loop.advance(0);
    // Put back before the first ASSERT, which may leave the test early; the sink refers to local
    // variables that end with it.
    rt::setTraceSink(previous);
    ASSERT_EQ(run.orderIds().size(), 1u);
    EXPECT_EQ(listedWhenReported, std::vector<std::string>{run.orderIds()[0]});
}

}  // namespace
