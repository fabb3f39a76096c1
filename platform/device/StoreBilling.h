#pragma once
// The simulated store billing service: started with the application's public key, it reports itself
// ready, and a purchase of a product id ends in success (with an order id unique to that purchase and a
// receipt), cancellation or failure as configured -- per product or for all.
//
// On the desktop a purchase first asks for confirmation through a hook the application shell installs
// (an on-screen dialog); without one it is confirmed at once. Declining is the user's cancellation. The
// outcome always arrives later on the loop as a BillingEvent.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Event.h"
#include "device/DeferredCalls.h"

namespace rt {

class ConfigReader;
class Loop;

class StoreBilling : public EventDispatcher {
public:
    struct Config {
        bool supported = true;
        bool becomesReady = true;                     // the service reports ready after start
        double delayMs = 0;                           // how long the service takes to answer
        std::string outcome = "success";              // "success", "cancel", "userCancel" or "fail"
        std::map<std::string, std::string> outcomes;  // per product id, over outcome
        std::string packageName = "zuv.ezadozavud.idevizadudorivovaduvivov";

        static Config fromConfig(const ConfigReader& reader);
    };

    // Called inside purchase(); answer(true) goes on with the purchase, answer(false) cancels it. The
    // answer may come at any later time, only the first counts, and it is ignored once the service is gone.
    using ConfirmHook = std::function<void(const std::string& productId, std::function<void(bool)> answer)>;

    explicit StoreBilling(Loop& loop);
    StoreBilling(Loop& loop, Config config);
    ~StoreBilling() override;

    bool isSupported() const { return _config.supported; }
    void start(const std::string& publicKey);
    bool isReady() const { return _ready; }
    void stop();

    void purchase(const std::string& productId);
    // A purchase that always succeeds and asks for no confirmation.
    void testPurchase(const std::string& productId);

    // An empty hook confirms every purchase at once.
    void setConfirmHook(ConfirmHook hook) { _confirm = std::move(hook); }

    // What the service was started with, fit for a log.
    std::string publicKeyFingerprint() const;
    const std::vector<std::string>& orderIds() const { return _orderIds; }
    Config& config() { return _config; }

private:
    std::string outcomeFor(const std::string& productId) const;
    void deliver(const std::string& productId, const std::string& outcome);
    std::string receiptFor(const std::string& productId);

    Config _config;
    DeferredCalls _later;
    ConfirmHook _confirm;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::string _publicKey;
    std::string _runToken;
    std::vector<std::string> _orderIds;
    bool _ready = false;
};

}  // namespace rt
