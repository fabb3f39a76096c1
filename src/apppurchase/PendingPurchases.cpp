/*
 * Keeps the unconfirmed purchases as one JSON array under a single item of the local store.
 * Nothing is cached: list() parses the item at each call, and keep() and drop() read the whole
 * list, change their copy and let write() store it back. Changing a listed record therefore has no
 * effect until it is passed to keep().
 */
#include "apppurchase/PendingPurchases.h"

#include <algorithm>
#include <utility>

#include "core/Trace.h"
#include "data/KeyValueStore.h"
#include "models/localstorage/LocalStorage.h"
#include "net/Json.h"

std::vector<PendingPurchase> PendingPurchases::list() {
    std::vector<PendingPurchase> purchases;
    auto bytes = LocalStorage::getInstance().store().getItem(ITEM);
    if (!bytes) return purchases;
    auto json = rt::parseJson(std::string(bytes->begin(), bytes->end()));
    if (!json || !json->is_array()) {
        rt::trace("PendingPurchases: the stored list cannot be read", rt::TraceLevel::Warning);
        return purchases;
    }
    // One bad entry does not cost the others: anything that is not an object, or has no order id,
    // is left out and the rest are still listed.
    for (const auto& entry : *json) {
        if (!entry.is_object()) continue;
        PendingPurchase purchase{
            rt::jsonTextOr(entry, "productId"), rt::jsonTextOr(entry, "orderId"),
            rt::jsonTextOr(entry, "userId"),    rt::jsonTextOr(entry, "token"),
            rt::jsonTextOr(entry, "refusal"),   rt::jsonBool(entry, "told").value_or(false)};
        // One record per order: a list that names an order twice (written by no run of ours) reads
        // as its first record, the one keep() and drop() act on.
        const bool seen = std::any_of(purchases.begin(), purchases.end(), [&](const PendingPurchase& p) {
            return p.orderId == purchase.orderId;
        });
        if (!purchase.orderId.empty() && !seen) purchases.push_back(std::move(purchase));
    }
    return purchases;
}

// A replaced record keeps its place and a new one goes to the end, which preserves the
// oldest-first order.
bool PendingPurchases::keep(const PendingPurchase& purchase) {
    auto purchases = list();
    auto same = std::find_if(purchases.begin(), purchases.end(),
                             [&](const PendingPurchase& p) { return p.orderId == purchase.orderId; });
    if (same != purchases.end()) {
        *same = purchase;
    } else {
        purchases.push_back(purchase);
    }
    return write(purchases);
}

void PendingPurchases::drop(const std::string& orderId) {
    auto purchases = list();
    auto gone = std::remove_if(purchases.begin(), purchases.end(),
                               [&](const PendingPurchase& p) { return p.orderId == orderId; });
    // Nothing is written when no record matches, so an item that list() could not read stays
    // untouched here.
    if (gone == purchases.end()) return;
    purchases.erase(gone, purchases.end());
    write(purchases);
}

bool PendingPurchases::write(const std::vector<PendingPurchase>& purchases) {
    rt::Json list = rt::Json::array();
    for (const auto& p : purchases) {
        rt::Json record{
            {"productId", p.productId}, {"orderId", p.orderId}, {"userId", p.userId}, {"token", p.token}};
        // Both marks are written only for a refused purchase; told on a record without a refusal
        // is not stored and reads back as false.
        if (p.refused()) {
            record["refusal"] = p.refusal;
            record["told"] = p.told;
        }
        list.push_back(std::move(record));
    }
    const std::string text = list.dump();
    if (LocalStorage::getInstance().store().setItem(ITEM, std::vector<std::uint8_t>(text.begin(), text.end()))) {
        return true;
    }
    rt::trace("PendingPurchases: the list could not be stored", rt::TraceLevel::Error);
    return false;
}
