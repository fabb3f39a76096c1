#pragma once
// The platform store, in the order the stores implement it.
#include <string>

class TransactionInterface {
public:
    virtual ~TransactionInterface() = default;

    virtual void initialize() = 0;
    virtual void startPayment(const std::string& productId) = 0;
    virtual void testPurchase(const std::string& storeId) = 0;
    virtual void stopService() = 0;
    virtual bool getMutedStatus() = 0;
};
