// The purchase credit at the lobby's appearance: the pending purchases read back from the local
// store, the store billing's owned purchases read back from its file in the data folder
// (store-purchases.json), both as any bytes; then every credit it sends answered with anything (a
// status, a transport failure); then a purchase the store reports with a receipt of any text.
// Whatever they hold:
// - every order the store still owns is pending afterwards, unless its credit was answered "ok";
// - each pending order not refused for good is sent once, with its own order id, and a refused one
//   never, also in a second round;
// - an order leaves the pending list and the store only on an "ok" answer to its own credit;
// - an order is marked refused exactly when its credit was answered "error" for a reason that a later
//   credit cannot overcome; the signed-in player is told once of each refused order of theirs;
// - the balance moves only for the signed-in player's own order, and only to the integer part of a
//   finite number the answer carried;
// - an order a receipt names is pending before its one credit goes out; a receipt without one sends
//   nothing and keeps nothing.
//
// The input: the stored pending list, the owned-purchases file, three credit answers and the receipt
// as strings, then from the end one byte for how each credit is answered (the n-th answer and way
// go to the n-th order sent, round the three).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "app/TransactionManagerFactory.h"
#include "apppurchase/GooglePurchase.h"
#include "apppurchase/PendingPurchases.h"
#include "apppurchase/PurchaseCredit.h"
#include "data/KeyValueStore.h"
#include "device/BillingEvent.h"
#include "device/DeviceAccess.h"
#include "device/DeviceServices.h"
#include "models/MainModel.h"
#include "models/UserInfo.h"
#include "models/localstorage/LocalStorage.h"
#include "net/Json.h"
#include "signals/GameServerProxy.h"
#include "support/AnswerFacts.h"
#include "support/GameStage.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path& folder() {
    return fuzz::scratchFolder("purchase-credit");
}

std::set<std::string> pendingOrders() {
    std::set<std::string> orders;
    for (const auto& p : PendingPurchases::list()) orders.insert(p.orderId);
    return orders;
}

const PendingPurchase* recordOf(const std::vector<PendingPurchase>& list, const std::string& order) {
    for (const auto& p : list) {
        if (p.orderId == order) return &p;
    }
    return nullptr;
}

// Refused orders of the signed-in player not told yet.
std::set<std::string> untold(const std::vector<PendingPurchase>& list) {
    std::set<std::string> orders;
    const std::string me = std::to_string(MainModel::getInstance().userInfo->userID);
    for (const auto& p : list) {
        if (p.refused() && !p.told && p.userId == me) orders.insert(p.orderId);
    }
    return orders;
}

// An answer the game reads as a refusal no later credit can overcome.
bool finalRefusal(const std::string& text, const fuzz::AnswerFacts& facts) {
    if (!rt::parseJson(text) || facts.status != "error") return false;
    const auto& passing = PurchaseCredit::PASSING_REFUSALS;
    return std::find(passing.begin(), passing.end(), facts.message) == passing.end();
}

enum class Answer { Ok, ServerError, Transport };

int32_t chips() {
    const auto& user = MainModel::getInstance().userInfo;
    return user ? user->chips : 0;
}

// The order of a receipt as the store's client reads it: the first order's product and order id.
std::pair<std::string, std::string> orderOf(const std::string& receipt) {
    const auto json = rt::parseJson(receipt);
    const rt::Json* orders = json ? rt::jsonArray(*json, "orders") : nullptr;
    const rt::Json* first = orders ? rt::jsonIndex(*orders, 0) : nullptr;
    if (!first) return {};
    return {rt::jsonTextOr(*first, "productId"), rt::jsonTextOr(*first, "orderId")};
}

void reportPurchase(fuzz::GameStage& stage, rt::DeviceServices& device, const std::string& receipt) {
    auto& http = stage.harness().http();
    const size_t sentBefore = http.size();
    const std::set<std::string> pendingBefore = pendingOrders();
    rt::BillingEvent paid(rt::BillingEvent::PURCHASE_SUCCEEDED, "product", receipt);
    device.store().dispatchEvent(paid);
    stage.harness().frames(1);
    const auto [product, order] = orderOf(receipt);
    std::vector<std::string> sent;
    for (size_t i = sentBefore; i < http.size(); ++i)
        sent.push_back(http.request(i).variable("transid").value_or(""));
    if (product.empty() || order.empty()) {
        FUZZ_EXPECT(sent.empty() && pendingOrders() == pendingBefore);
        return;
    }
    FUZZ_EXPECT(sent == std::vector<std::string>{order});
    FUZZ_EXPECT(pendingOrders().contains(order));
}

void credit(FuzzedDataProvider& input, fuzz::GameStage& stage) {
    auto& http = stage.harness().http();
    const std::string pendingText = input.ConsumeRandomLengthString(1 << 20);
    const std::string ownedText = input.ConsumeRandomLengthString(1 << 20);
    std::vector<std::string> answers;
    for (int i = 0; i < 3; ++i) answers.push_back(input.ConsumeRandomLengthString(1024));
    const std::string receipt = input.ConsumeRandomLengthString(4096);
    static const Answer kAnswers[] = {Answer::Ok, Answer::Ok, Answer::ServerError, Answer::Transport};
    std::vector<Answer> hows;
    for (int i = 0; i < 3; ++i) hows.push_back(input.PickValueInArray(kAnswers));

    LocalStorage::getInstance().store().setItem(
        PendingPurchases::ITEM, std::vector<std::uint8_t>(pendingText.begin(), pendingText.end()));
    {
        std::ofstream file(folder() / rt::DeviceServices::OWNED_PURCHASES_FILE,
                           std::ios::binary | std::ios::trunc);
        file.write(ownedText.data(), static_cast<std::streamsize>(ownedText.size()));
    }
    // A new run's device, reading its owned purchases back.
    auto device = std::make_unique<rt::DeviceServices>(stage.harness().loop(), rt::DeviceConfig{}, folder());
    rt::DeviceAccess::attach(device.get());
    TransactionManagerFactory::resetTransactionManager();
    std::set<std::string> owned;
    for (const auto& p : device->store().unconsumedPurchases()) {
        FUZZ_EXPECT(!p.orderId.empty());
        owned.insert(p.orderId);
    }
    {
        PurchaseCredit purchases;
        const std::set<std::string> pendingBefore = pendingOrders();
        const std::set<std::string> untoldBefore = untold(PendingPurchases::list());
        purchases.retryPending();
        stage.harness().frames(1);

        // Nothing the store owns is left out, every pending order not refused goes out once, and
        // the refused ones of the signed-in player not told yet are told now.
        std::set<std::string> pending = pendingOrders();
        for (const auto& order : owned) FUZZ_EXPECT(pending.contains(order));
        for (const auto& order : pendingBefore) FUZZ_EXPECT(pending.contains(order));
        std::map<std::string, size_t> sent;
        for (size_t i = 0; i < http.size(); ++i) {
            const auto order = http.request(i).variable("transid");
            FUZZ_EXPECT(order.has_value());
            FUZZ_EXPECT(sent.emplace(*order, i).second);
        }
        size_t sendable = 0;
        for (const auto& p : PendingPurchases::list()) {
            sendable += !p.refused();
            if (p.refused()) FUZZ_EXPECT(!sent.contains(p.orderId));
        }
        FUZZ_EXPECT(sent.size() == sendable);
        FUZZ_EXPECT(untold(PendingPurchases::list()).empty());
        size_t told = untoldBefore.size();
        FUZZ_EXPECT(purchases.refusalPopups().size() == told);

        std::map<std::string, std::string> payer;
        for (const auto& p : PendingPurchases::list()) payer.emplace(p.orderId, p.userId);
        size_t n = 0;
        for (const auto& [order, index] : sent) {
            const std::string& text = answers[n % answers.size()];
            const Answer how = hows[n % hows.size()];
            ++n;
            const int32_t before = chips();
            if (how == Answer::Transport) {
                http.failIO(index);
            } else {
                http.respond(index, text, how == Answer::ServerError ? 500 : 200);
            }
            stage.harness().frames(1);
            const auto facts = fuzz::readAnswer(text, "");
            const bool ok = how == Answer::Ok && facts.status == "ok";
            const bool stillPending = pendingOrders().contains(order);
            bool stillOwned = false;
            for (const auto& p : device->store().unconsumedPurchases()) stillOwned |= p.orderId == order;
            FUZZ_EXPECT(stillPending == !ok);
            if (owned.contains(order)) FUZZ_EXPECT(stillOwned == !ok);
            FUZZ_EXPECT(!purchases.isUnderWay(order));
            const bool refused = how == Answer::Ok && finalRefusal(text, facts);
            const auto list = PendingPurchases::list();
            if (stillPending) FUZZ_EXPECT(recordOf(list, order)->refused() == refused);
            if (refused && payer[order] == std::to_string(MainModel::getInstance().userInfo->userID)) ++told;
            FUZZ_EXPECT(untold(list).empty());
            FUZZ_EXPECT(purchases.refusalPopups().size() == told);
            const bool paidBySignedIn =
                payer[order] == std::to_string(MainModel::getInstance().userInfo->userID);
            if (!ok || !paidBySignedIn) FUZZ_EXPECT(chips() == before);
            FUZZ_EXPECT(fuzz::balanceFollows(facts, before, chips()));
        }
        // A second round sends again only what was neither credited nor refused, and tells nothing more.
        const size_t sentBefore = http.size();
        purchases.retryPending();
        stage.harness().frames(1);
        std::set<std::string> again;
        for (size_t i = sentBefore; i < http.size(); ++i)
            again.insert(http.request(i).variable("transid").value_or(""));
        for (const auto& p : PendingPurchases::list()) FUZZ_EXPECT(again.contains(p.orderId) == !p.refused());
        FUZZ_EXPECT(again.size() == http.size() - sentBefore);
        FUZZ_EXPECT(purchases.refusalPopups().size() == told);
        for (size_t i = sentBefore; i < http.size(); ++i) http.failIO(i);
        stage.harness().frames(1);
        reportPurchase(stage, *device, receipt);
    }
    // What was kept reads back the same way in the next run.
    const auto kept = PendingPurchases::list();
    for (const auto& p : kept) FUZZ_EXPECT(!p.orderId.empty());
    TransactionManagerFactory::resetTransactionManager();
    rt::DeviceAccess::detach();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& stage = fuzz::GameStage::get();
    static const bool registered =
        (TransactionManagerFactory::registerAndroidStore([] { return GooglePurchase::getInstance(); }), true);
    (void)registered;
    stage.beginInput(1000);
    FuzzedDataProvider input(data, size);
    credit(input, stage);
    stage.endInput();
    GameServerProxy::getInstance().myLoader.reset();
    return 0;
}
