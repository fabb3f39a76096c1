#include "device/StoreBilling.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/Trace.h"
#include "device/BillingEvent.h"
#include "device/ConfigReader.h"
#include "device/SecretFingerprint.h"

namespace rt {
namespace {

void say(const std::string& line) {
    trace("[store] " + line);
}

// Order ids must not repeat across runs either: the game service credits an order id only once.
std::string randomHex(int bytes) {
    std::random_device device;
    std::string out;
    char two[3];
    for (int i = 0; i < bytes; ++i) {
        std::snprintf(two, sizeof two, "%02x", static_cast<unsigned>(device() & 0xff));
        out += two;
    }
    return out;
}

constexpr std::initializer_list<const char*> OUTCOMES = {"success", "cancel", "userCancel", "fail"};

}  // namespace

StoreBilling::Config StoreBilling::Config::fromConfig(const ConfigReader& r) {
    Config c;
    c.supported = r.boolean("supported", c.supported);
    c.becomesReady = r.boolean("becomesReady", c.becomesReady);
    c.delayMs = r.number("delayMs", c.delayMs);
    c.outcome = r.choice("outcome", c.outcome, OUTCOMES);
    c.packageName = r.text("packageName", c.packageName);
    auto per = r.section("outcomes");
    for (const auto& [product, value] : per.json().items()) {
        (void)value;
        c.outcomes[product] = per.choice(product, c.outcome, OUTCOMES);
    }
    return c;
}

StoreBilling::StoreBilling(Loop& loop) : StoreBilling(loop, Config{}) {}

StoreBilling::StoreBilling(Loop& loop, Config config)
    : _config(std::move(config)), _later(loop), _runToken(randomHex(8)) {}

StoreBilling::~StoreBilling() {
    *_alive = false;
}

void StoreBilling::start(const std::string& publicKey) {
    if (!_config.supported) {
        say("start ignored: no billing on this device");
        return;
    }
    _publicKey = publicKey;
    say("billing service starting (key " + publicKeyFingerprint() + ")");
    if (!_config.becomesReady) return;
    _later.after(_config.delayMs, [this] {
        _ready = true;
        BillingEvent ready(BillingEvent::SERVICE_READY);
        dispatchEvent(ready);
    });
}

void StoreBilling::stop() {
    say("billing service stopped");
    _ready = false;
}

std::string StoreBilling::publicKeyFingerprint() const {
    return secretFingerprint(_publicKey);
}

std::string StoreBilling::outcomeFor(const std::string& productId) const {
    auto it = _config.outcomes.find(productId);
    return it == _config.outcomes.end() ? _config.outcome : it->second;
}

void StoreBilling::purchase(const std::string& productId) {
    if (!_config.supported) {
        say("purchase ignored: no billing on this device");
        return;
    }
    say("purchase " + productId + (_ready ? "" : " (service not ready yet)"));
    auto answered = std::make_shared<bool>(false);
    auto answer = [this, alive = std::weak_ptr<bool>(_alive), answered, productId](bool confirmed) {
        auto flag = alive.lock();
        if (!flag || !*flag || *answered) return;
        *answered = true;
        deliver(productId, confirmed ? outcomeFor(productId) : "userCancel");
    };
    if (!_confirm) {
        answer(true);
        return;
    }
    _confirm(productId, answer);
}

void StoreBilling::testPurchase(const std::string& productId) {
    if (!_config.supported) return;
    say("test purchase " + productId);
    deliver(productId, "success");
}

void StoreBilling::deliver(const std::string& productId, const std::string& outcome) {
    _later.after(_config.delayMs, [this, productId, outcome] {
        if (outcome == "success") {
            BillingEvent done(BillingEvent::PURCHASE_SUCCEEDED, productId, receiptFor(productId));
            dispatchEvent(done);
        } else if (outcome == "fail") {
            BillingEvent done(BillingEvent::PURCHASE_FAILED, productId, {}, "the store refused the purchase");
            dispatchEvent(done);
        } else {
            BillingEvent done(outcome == "cancel" ? BillingEvent::PURCHASE_CANCELLED
                                                  : BillingEvent::PURCHASE_USER_CANCELLED,
                              productId);
            dispatchEvent(done);
        }
    });
}

std::string StoreBilling::receiptFor(const std::string& productId) {
    char seq[16];
    std::snprintf(seq, sizeof seq, "%04zu", _orderIds.size() + 1);
    std::string orderId = "SIM." + _runToken + "." + seq;
    _orderIds.push_back(orderId);
    say("order " + orderId + " for " + productId);
    auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count();
    nlohmann::json order = {
        {"notificationId", randomHex(8)}, {"orderId", orderId},  {"packageName", _config.packageName},
        {"productId", productId},         {"purchaseTime", now}, {"purchaseState", 0},
        {"purchaseToken", randomHex(16)}};
    return nlohmann::json{{"orders", nlohmann::json::array({order})}}.dump();
}

}  // namespace rt
