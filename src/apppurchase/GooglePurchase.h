#pragma once
// The Android store: the device's store billing service behind the game's store interface. It starts
// the service with the application's public key (a setting), starts purchases, and turns a purchase's
// success into the purchase-success signal of the game hub.
//
// Its handlers go on the billing service once, whatever the number of initialize() calls, so one
// success gives one signal; they move to a new billing service only when the device itself changes.
// The store also lists the device's purchases not consumed yet and consumes them, which the credit
// of chips packs uses so that no paid purchase is lost.
#include <memory>
#include <string>
#include <vector>

#include "apppurchase/TransactionManager.h"

namespace rt {
class DeviceServices;
class Event;
class StoreBilling;
}  // namespace rt

class GooglePurchase : public TransactionManager {
public:
    static inline const std::string PUBLIC_KEY_SETTING = "billing_public_key";
    static inline const std::string SINGLETON_ERROR = "GooglePurchase is singleton!";

    static std::shared_ptr<GooglePurchase> getInstance();

    // Throws std::logic_error(SINGLETON_ERROR) unless getInstance() is making the instance.
    GooglePurchase();
    ~GooglePurchase() override;
    GooglePurchase(const GooglePurchase&) = delete;
    GooglePurchase& operator=(const GooglePurchase&) = delete;

    void initialize() override;
    void startPayment(const std::string& productId) override;
    void testPurchase(const std::string& storeId) override;
    void stopService() override;
    std::vector<StorePurchase> unconsumedPurchases() override;
    void consumePurchase(const std::string& orderId) override;

    bool initialized() const { return _initialized; }
    const std::string& storeID() const { return storeId; }

private:
    // The billing service of the attached device, with the handlers on it; null without a device.
    rt::StoreBilling* billing();
    void onServiceReady(rt::Event& event);
    void onPurchaseSucceeded(rt::Event& event);
    void onPurchaseCancelled(rt::Event& event);
    void onPurchaseFailed(rt::Event& event);

    static inline bool _constructing = false;
    bool _initialized = false;
    std::string storeId;
    // The device the handlers were last put on; only reached again while it is still attached.
    rt::DeviceServices* _hooked = nullptr;
};
