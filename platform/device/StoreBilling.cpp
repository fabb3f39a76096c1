/*
 * Plays a store's purchase flow on the loop. A request is confirmed by the sheet, by the confirm
 * hook or at once; then deliver() queues the outcome, and the queued call dispatches it as an
 * event. A success first gets an order id and a receipt, joins the owned list and is written to
 * the owned file; consume() takes it off and writes the file again. purchase() and answerSheet()
 * share the sheet state, which admits one open request. Readiness is reported but not required:
 * purchase() goes ahead before it.
 */
#include "device/StoreBilling.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>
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
    // Two hex digits and the terminating null. The mask below keeps the value within 0xff, so the
    // text always fits; randomHex(8) gives 16 characters.
    char two[3];
    for (int i = 0; i < bytes; ++i) {
        std::snprintf(two, sizeof two, "%02x", static_cast<unsigned>(device() & 0xff));
        out += two;
    }
    return out;
}

constexpr std::initializer_list<const char*> OUTCOMES = {"success", "cancel", "userCancel", "fail"};
constexpr std::initializer_list<const char*> SHEET_ANSWERS = {"ask", "buy", "cancel", "fail"};

}  // namespace

StoreBilling::Config StoreBilling::Config::fromConfig(const ConfigReader& r) {
    // Starts from the header's defaults, and each current value is handed to the reader as the
    // fallback for its key.
    Config c;
    c.supported = r.boolean("supported", c.supported);
    c.becomesReady = r.boolean("becomesReady", c.becomesReady);
    c.delayMs = r.number("delayMs", c.delayMs);
    c.outcome = r.choice("outcome", c.outcome, OUTCOMES);
    c.packageName = r.text("packageName", c.packageName);
    c.sheet = r.choice("sheet", c.sheet, SHEET_ANSWERS);
    auto per = r.section("outcomes");
    for (const auto& [product, value] : per.json().items()) {
        (void)value;
        // The general outcome is the fallback here, so it has to be read before this loop.
        c.outcomes[product] = per.choice(product, c.outcome, OUTCOMES);
    }
    auto listed = r.section("listings");
    for (const auto& [product, value] : listed.json().items()) {
        (void)value;
        auto one = listed.section(product);
        // A product with a default listing keeps whichever of title and price its section leaves
        // out; a new product falls back to its id as title and an empty price.
        Listing fallback = c.listings.count(product) ? c.listings[product] : Listing{product, ""};
        c.listings[product] = {one.text("title", fallback.title), one.text("price", fallback.price)};
    }
    return c;
}

std::map<std::string, StoreBilling::Config::Listing> StoreBilling::Config::defaultListings() {
    const std::string prefix = "zuv.ezadozavud.idevizadudorivovaduvivov.chipspack";
    return {{prefix + "1", {"1,000 Chips", "$1.00"}},
            {prefix + "2", {"2,500 Chips", "$2.00"}},
            {prefix + "3", {"7,500 Chips", "$5.00"}},
            {prefix + "4", {"20,000 Chips", "$10.00"}}};
}

StoreBilling::StoreBilling(Loop& loop) : StoreBilling(loop, Config{}) {}

StoreBilling::StoreBilling(Loop& loop, Config config, std::filesystem::path ownedFile)
    : _config(std::move(config)), _later(loop), _runToken(randomHex(8)), _ownedFile(std::move(ownedFile)) {
    // Fills _owned but not _orderIds, which holds this run's orders alone.
    loadOwned();
}

// An answer handed to a confirm hook may outlive the service; the cleared flag turns a late one
// into a no-op.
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
    // With becomesReady off the key is still kept, but no ready event follows.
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

// A product's own outcome wins over the general one: with outcome "success" and "fail" set for one
// product, that product fails and the others succeed.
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
    // Shared by the copies of the answer, because std::function copies what it holds: a plain bool
    // captured by value would let each copy count once.
    auto answered = std::make_shared<bool>(false);
    auto answer = [this, alive = std::weak_ptr<bool>(_alive), answered, productId](bool confirmed) {
        auto flag = alive.lock();
        if (!flag || !*flag || *answered) return;
        *answered = true;
        deliver(productId, confirmed ? outcomeFor(productId) : "userCancel");
    };
    // An attached sheet takes precedence; the confirm hook is asked only when there is none.
    if (_sheetHook) {
        if (_sheetUp) {
            // The sheet covers the screen: nothing can ask for a second purchase meanwhile.
            say("purchase " + productId + " refused: another purchase is on the sheet");
            deliver(productId, "fail");
            return;
        }
        // Set before the hook runs, so a hook that reads sheetProduct() or answers at once finds
        // the sheet up.
        _sheetUp = true;
        _sheetProduct = productId;
        const int sheet = ++_sheets;
        say("purchase sheet shown for " + productId);
        _sheetHook(true);
        if (_config.sheet == "ask") return;
        _later.after(_config.delayMs, [this, sheet] {
            // The number tells this sheet from a later one: if sheet 1 was answered by hand and
            // sheet 2 is up when its timer fires, 1 differs from 2 and sheet 2 stays up.
            if (_sheetUp && _sheets == sheet) answerSheet(_config.sheet);
        });
        return;
    }
    if (!_confirm) {
        answer(true);
        return;
    }
    _confirm(productId, answer);
}

StoreBilling::Config::Listing StoreBilling::listingFor(const std::string& productId) const {
    auto it = _config.listings.find(productId);
    return it == _config.listings.end() ? Config::Listing{productId, ""} : it->second;
}

void StoreBilling::answerSheet(const std::string& answer) {
    if (!_sheetUp) return;
    // The state is cleared before the hook and the delivery, so a second answer, even from inside
    // the hook, returns above. The product is moved out first because a hook that starts a new
    // purchase would overwrite it.
    _sheetUp = false;
    const std::string productId = std::exchange(_sheetProduct, {});
    say("purchase sheet answered: " + answer);
    if (_sheetHook) _sheetHook(false);
    if (answer == "buy") {
        deliver(productId, outcomeFor(productId));
    } else if (answer == "cancel") {
        deliver(productId, "userCancel");
    } else {
        deliver(productId, "fail");
    }
}

bool StoreBilling::consume(const std::string& orderId) {
    for (auto it = _owned.begin(); it != _owned.end(); ++it) {
        if (it->orderId != orderId) continue;
        say("consumed " + orderId);
        // The erase invalidates the iterator, so the loop must not go on after it. The file is
        // rewritten at once, or the next run would list the purchase again.
        _owned.erase(it);
        saveOwned();
        return true;
    }
    return false;
}

void StoreBilling::loadOwned() {
    if (_ownedFile.empty()) return;
    std::ifstream in(_ownedFile);
    if (!in) return;
    // The false argument turns exceptions off: malformed text comes back as a discarded value,
    // which is not an array and ends in the branch below.
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_array()) {
        say("owned purchases unreadable in " + _ownedFile.string() + ": none listed");
        return;
    }
    for (const auto& entry : json) {
        if (!entry.is_object()) continue;
        // A missing or non-string field reads as empty instead of throwing. An entry without an
        // order id is dropped below, while one lacking only its product id or receipt is kept.
        auto text = [&](const char* key) {
            auto it = entry.find(key);
            return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        OwnedPurchase owned{text("orderId"), text("productId"), text("receipt")};
        // An order id names one purchase: a second entry of it (a damaged list) would stay owned
        // after the purchase was consumed.
        const bool listed = std::any_of(_owned.begin(), _owned.end(),
                                        [&](const OwnedPurchase& p) { return p.orderId == owned.orderId; });
        if (!owned.orderId.empty() && !listed) _owned.push_back(std::move(owned));
    }
}

void StoreBilling::saveOwned() const {
    if (_ownedFile.empty()) return;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& owned : _owned) {
        list.push_back({{"orderId", owned.orderId}, {"productId", owned.productId}, {"receipt", owned.receipt}});
    }
    // Written beside and renamed over, so a run stopped mid-write keeps the last whole list.
    std::error_code error;
    // The error is not checked here: if the folder is missing, opening the part file fails and the
    // flush check reports it.
    std::filesystem::create_directories(_ownedFile.parent_path(), error);
    const auto part = _ownedFile.string() + ".part";
    {
        // The enclosing block closes the stream before the rename moves the file.
        std::ofstream out(part, std::ios::trunc);
        out << list.dump();
        // Flushing brings out a failed open or write while the old list is still in place;
        // returning here leaves it untouched.
        if (!out.flush()) {
            say("owned purchases could not be written to " + part);
            return;
        }
    }
    std::filesystem::rename(part, _ownedFile, error);
    if (error) say("owned purchases could not be kept: " + error.message());
}

// Skips the sheet, the confirm hook and the configured outcome, but goes through deliver(), so the
// order is owned and saved like a real one.
void StoreBilling::testPurchase(const std::string& productId) {
    if (!_config.supported) return;
    say("test purchase " + productId);
    deliver(productId, "success");
}

void StoreBilling::deliver(const std::string& productId, const std::string& outcome) {
    _later.after(_config.delayMs, [this, productId, outcome] {
        if (outcome == "success") {
            // Has to come first: receiptFor() appends the new order id, which _orderIds.back()
            // then names.
            const std::string receipt = receiptFor(productId);
            _owned.push_back({_orderIds.back(), productId, receipt});
            saveOwned();
            // Told only once kept: a program stopped before this line has no order it could lose.
            say("order " + _orderIds.back() + " for " + productId);
            BillingEvent done(BillingEvent::PURCHASE_SUCCEEDED, productId, receipt);
            dispatchEvent(done);
        } else if (outcome == "fail") {
            BillingEvent done(BillingEvent::PURCHASE_FAILED, productId, {}, "the store refused the purchase");
            dispatchEvent(done);
        } else {
            // Takes every remaining text, "userCancel" included, so an unknown outcome ends as a
            // cancellation by the user.
            BillingEvent done(outcome == "cancel" ? BillingEvent::PURCHASE_CANCELLED
                                                  : BillingEvent::PURCHASE_USER_CANCELLED,
                              productId);
            dispatchEvent(done);
        }
    });
}

std::string StoreBilling::receiptFor(const std::string& productId) {
    char seq[16];
    // Counts this run's orders from 0001. Four digits is a minimum width, so order 10000 simply
    // grows longer; the run token in front keeps the numbers of different runs apart.
    std::snprintf(seq, sizeof seq, "%04zu", _orderIds.size() + 1);
    std::string orderId = "SIM." + _runToken + "." + seq;
    _orderIds.push_back(orderId);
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
