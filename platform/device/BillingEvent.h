#pragma once
// The events of the store billing service, with the type names the billing extension uses.
#include <string>
#include <utility>

#include "core/Event.h"

namespace rt {

class BillingEvent : public Event {
public:
    static constexpr const char* SERVICE_READY = "iabBillingServiceReady";
    static constexpr const char* PURCHASE_SUCCEEDED = "iabPurchaseSucceeded";
    static constexpr const char* PURCHASE_CANCELLED = "iabPurchaseCancelled";
    static constexpr const char* PURCHASE_USER_CANCELLED = "iabPurchaseUserCancelled";
    static constexpr const char* PURCHASE_FAILED = "iabPurchaseFailed";

    explicit BillingEvent(std::string type, std::string itemId = {}, std::string data = {},
                          std::string error = {})
        : Event(std::move(type)), itemId(std::move(itemId)), data(std::move(data)), error(std::move(error)) {}

    std::string itemId;
    // On success: the receipt, a JSON text {"orders":[{"orderId", "productId", "notificationId", ...}]}.
    std::string data;
    std::string error;
};

}  // namespace rt
