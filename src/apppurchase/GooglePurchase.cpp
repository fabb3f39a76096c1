/*
 * Connects the device's billing service to the game's signals. The calls that need the store go
 * through billing(), which finds the attached device's service and puts the handlers on it before
 * the service is used. A purchase's outcome is not returned by startPayment(): it comes as a
 * billing event, and the handlers pass it on as a success or cancelled signal. _initialized is
 * true from the service's ready event until a stop or a change of device.
 */
#include "apppurchase/GooglePurchase.h"

#include <stdexcept>

#include "app/ConfigSettings.h"
#include "core/Trace.h"
#include "device/BillingEvent.h"
#include "device/DeviceAccess.h"
#include "device/DeviceServices.h"
#include "net/Json.h"
#include "signals/NewGameProxySignals.h"
#include "signals/ProxySignals.h"

namespace {
void say(const std::string& line) {
    rt::trace("GooglePurchase: " + line);
}
}  // namespace

std::shared_ptr<GooglePurchase> GooglePurchase::getInstance() {
    static std::shared_ptr<GooglePurchase> instance = [] {
        // make_shared can only call a public constructor, so this flag is what tells
        // getInstance()'s own call from any other; it must be raised before the object is made.
        _constructing = true;
        auto made = std::make_shared<GooglePurchase>();
        _constructing = false;
        return made;
    }();
    return instance;
}

GooglePurchase::GooglePurchase() {
    if (!_constructing) throw std::logic_error(SINGLETON_ERROR);
}

GooglePurchase::~GooglePurchase() {
    // The handlers were added with a plain this pointer, so they must leave the service before the
    // object goes. A device that is no longer attached must not be reached through _hooked, hence
    // the lookup first.
    if (auto* device = rt::DeviceAccess::stillAttached(_hooked)) device->store().removeEventListenersOf(this);
}

rt::StoreBilling* GooglePurchase::billing() {
    auto* device = rt::DeviceAccess::services();
    if (!device) return nullptr;
    auto& store = device->store();
    _hooked = device;
    // The success handler stands for the whole set: all are added together, so finding this one
    // means nothing needs adding. A second set would give two signals for one purchase.
    if (!store.hasEventListener(rt::BillingEvent::PURCHASE_SUCCEEDED, this, &GooglePurchase::onPurchaseSucceeded)) {
        // A billing service without our handlers is a new one (a new device): not started by us yet.
        _initialized = false;
        store.addEventListener(rt::BillingEvent::SERVICE_READY, this, &GooglePurchase::onServiceReady);
        store.addEventListener(rt::BillingEvent::PURCHASE_SUCCEEDED, this, &GooglePurchase::onPurchaseSucceeded);
        store.addEventListener(rt::BillingEvent::PURCHASE_CANCELLED, this, &GooglePurchase::onPurchaseCancelled);
        store.addEventListener(rt::BillingEvent::PURCHASE_USER_CANCELLED, this,
                               &GooglePurchase::onPurchaseCancelled);
        store.addEventListener(rt::BillingEvent::PURCHASE_FAILED, this, &GooglePurchase::onPurchaseFailed);
    }
    return &store;
}

void GooglePurchase::initialize() {
    // Must run before _initialized is read, because billing() clears the flag when it meets a new
    // service. It also puts the ready handler in place before start() is called.
    auto* store = billing();
    if (_initialized) {
        // The service is already running and will not be started again, so the ready signal is
        // repeated for the present caller.
        ProxySignals::getInstance().onInAppPurchaseReadySignal({});
        return;
    }
    if (!store || !store->isSupported()) {
        say("Android Billing is not supported on this platform.");
        return;
    }
    store->start(ConfigSettings::getInstance().getValue(PUBLIC_KEY_SETTING));
}

void GooglePurchase::startPayment(const std::string& productId) {
    storeId = productId;
    say("start payment " + productId);
    if (auto* store = billing()) store->purchase(productId);
}

void GooglePurchase::testPurchase(const std::string& storeId_) {
    storeId = storeId_;
    if (auto* store = billing()) store->testPurchase(storeId_);
}

void GooglePurchase::stopService() {
    // With the flag cleared, the next initialize() starts the service again instead of just
    // repeating the ready signal. The handlers stay on.
    _initialized = false;
    if (auto* store = billing()) store->stop();
}

std::vector<TransactionInterface::StorePurchase> GooglePurchase::unconsumedPurchases() {
    std::vector<StorePurchase> list;
    auto* store = billing();
    if (!store) return list;
    for (const auto& owned : store->unconsumedPurchases()) list.push_back({owned.productId, owned.orderId});
    return list;
}

void GooglePurchase::consumePurchase(const std::string& orderId) {
    if (auto* store = billing()) store->consume(orderId);
}

void GooglePurchase::onServiceReady(rt::Event&) {
    _initialized = true;
    ProxySignals::getInstance().onInAppPurchaseReadySignal({});
}

void GooglePurchase::onPurchaseSucceeded(rt::Event& event) {
    auto* billingEvent = dynamic_cast<rt::BillingEvent*>(&event);
    if (!billingEvent) return;
    say("purchase succeeded: " + billingEvent->itemId);
    const auto receipt = rt::parseJson(billingEvent->data);
    // Only the first entry of "orders" is read: {"orders":[{"productId":"p","orderId":"o1"}]}
    // gives the signal ("p", "o1"). Any other shape leaves first null and both ids empty.
    const rt::Json* first = nullptr;
    if (receipt && receipt->is_object()) {
        auto orders = receipt->find("orders");
        if (orders != receipt->end() && orders->is_array() && !orders->empty()) first = &orders->front();
    }
    const std::string productId = first ? rt::jsonTextOr(*first, "productId") : std::string();
    const std::string orderId = first ? rt::jsonTextOr(*first, "orderId") : std::string();
    // Past this check first cannot be null, since a null first gives empty ids; the line that
    // reads notificationId relies on that.
    if (productId.empty() || orderId.empty()) {
        say("purchase success without an order: nothing to credit");
        return;
    }
    say("notification " + rt::jsonTextOr(*first, "notificationId"));
    NewGameProxySignals::getInstance().sendPurchaseSuccess(productId, orderId);
}

void GooglePurchase::onPurchaseCancelled(rt::Event& event) {
    say("purchase cancelled (" + event.type() + ")");
    ProxySignals::getInstance().OnInAppPurchaseCanceledSignal();
}

void GooglePurchase::onPurchaseFailed(rt::Event& event) {
    auto* billingEvent = dynamic_cast<rt::BillingEvent*>(&event);
    say("purchase failed: " + (billingEvent ? billingEvent->itemId + " " + billingEvent->error : std::string()));
    // Listeners get the same signal for a failure as for a cancellation; only the trace tells them
    // apart.
    ProxySignals::getInstance().OnInAppPurchaseCanceledSignal();
}
