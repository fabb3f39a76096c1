#pragma once
// The simulated store billing service: started with the application's public key, it reports itself
// ready, and a purchase of a product id ends in success (with an order id unique to that purchase and a
// receipt), cancellation or failure as configured -- per product or for all.
//
// A purchase is asked on the device's purchase sheet when the shell has attached one (the sheet hook):
// the sheet shows the product's listing and stays up until it is answered -- by the player ("ask"),
// or by itself after delayMs as the configured sheet answer says ("buy", "cancel", "fail"). Buying
// goes on with the configured outcome. Without a sheet, a confirmation hook may decide; without either
// the purchase is confirmed at once. The outcome always arrives later on the loop as a BillingEvent.
//
// Every successful purchase stays owned until the application consumes it; the owned purchases are
// kept in a file (when one is given), so a purchase paid for in one run is still listed in the next.
#include <cstdint>
#include <filesystem>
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
        std::string sheet = "ask";                    // "ask", "buy", "cancel" or "fail"
        // What the purchase sheet shows of a product: its title and its price text.
        struct Listing {
            std::string title;
            std::string price;
        };
        std::map<std::string, Listing> listings = defaultListings();

        static std::map<std::string, Listing> defaultListings();

        static Config fromConfig(const ConfigReader& reader);
    };

    // Called inside purchase(); answer(true) goes on with the purchase, answer(false) cancels it. The
    // answer may come at any later time, only the first counts, and it is ignored once the service is gone.
    using ConfirmHook = std::function<void(const std::string& productId, std::function<void(bool)> answer)>;

    // A successful purchase not consumed yet: its order id, product id and receipt.
    struct OwnedPurchase {
        std::string orderId;
        std::string productId;
        std::string receipt;
    };
    using SheetHook = std::function<void(bool visible)>;

    explicit StoreBilling(Loop& loop);
    // ownedFile: where the owned purchases are kept across runs; none kept when empty.
    StoreBilling(Loop& loop, Config config, std::filesystem::path ownedFile = {});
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

    // The shell's purchase sheet: called with true when a purchase is asked on it, false when answered.
    void setSheetHook(SheetHook hook) { _sheetHook = std::move(hook); }
    bool isSheetUp() const { return _sheetUp; }
    // The product asked on the sheet that is up (empty when none) and its listing.
    const std::string& sheetProduct() const { return _sheetProduct; }
    Config::Listing listingFor(const std::string& productId) const;
    // The answer to the sheet that is up: "buy", "cancel" or "fail" (anything else fails).
    void answerSheet(const std::string& answer);

    // The purchases that succeeded and were not consumed yet, oldest first.
    const std::vector<OwnedPurchase>& unconsumedPurchases() const { return _owned; }
    // Takes the purchase of that order id off the owned list; false when none is owned.
    bool consume(const std::string& orderId);

    // What the service was started with, fit for a log.
    std::string publicKeyFingerprint() const;
    const std::vector<std::string>& orderIds() const { return _orderIds; }
    Config& config() { return _config; }

private:
    std::string outcomeFor(const std::string& productId) const;
    void deliver(const std::string& productId, const std::string& outcome);
    std::string receiptFor(const std::string& productId);
    void loadOwned();
    void saveOwned() const;

    Config _config;
    DeferredCalls _later;
    ConfirmHook _confirm;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::string _publicKey;
    std::string _runToken;
    std::vector<std::string> _orderIds;
    std::vector<OwnedPurchase> _owned;
    std::filesystem::path _ownedFile;
    SheetHook _sheetHook;
    std::string _sheetProduct;
    int _sheets = 0;
    bool _sheetUp = false;
    bool _ready = false;
};

}  // namespace rt
