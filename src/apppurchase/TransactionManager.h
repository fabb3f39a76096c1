#pragma once
// The platform store that does nothing: the base of the stores of each platform.
#include "apppurchase/TransactionInterface.h"

class TransactionManager : public TransactionInterface {
public:
    void initialize() override {}
    void startPayment(const std::string&) override {}
    void testPurchase(const std::string&) override {}
    void stopService() override {}
    bool getMutedStatus() override { return false; }
};
