#pragma once
// The platform store, in the order the stores implement it.
#include <string>
#include <vector>

class TransactionInterface {
public:
    // A purchase the platform store took payment for and still holds as not consumed.
    struct StorePurchase {
        std::string productId;
        std::string orderId;
    };

    virtual ~TransactionInterface() = default;

    virtual void initialize() = 0;
    virtual void startPayment(const std::string& productId) = 0;
    virtual void testPurchase(const std::string& storeId) = 0;
    virtual void stopService() = 0;
    virtual bool getMutedStatus() = 0;

    // The store's paid purchases not consumed yet; a store that keeps none lists none.
    virtual std::vector<StorePurchase> unconsumedPurchases() { return {}; }
    // Lets the store sell the product again and forget the order; once the game has its chips.
    virtual void consumePurchase(const std::string& /*orderId*/) {}
};
