/*
 * Carries each paid order from the store's success signal to a final outcome, with the
 * PendingPurchases records as the memory that outlives a run. A success or an adopted store
 * purchase becomes a record, send() turns the record into a request, and the answer drops it,
 * leaves it for the next retry or marks it refused. _underWay holds the order ids whose answer is
 * still awaited, so overlapping retries do not send an order twice. Refusals end in popups that
 * this object owns until they are closed.
 */
#include "apppurchase/PurchaseCredit.h"

#include <algorithm>

#include "app/TransactionManagerFactory.h"
#include "apppurchase/ChipsPacks.h"
#include "controls/DialogManager.h"
#include "core/Trace.h"
#include "models/MainModel.h"
#include "mvc/ViewHookRegistry.h"
#include "net/HttpRequest.h"
#include "net/Json.h"
#include "services/ServiceLoader.h"
#include "signals/GameServerProxy.h"
#include "signals/NewGameProxySignals.h"
#include "utils/Common.h"
#include "utils/Fonts.h"
#include "utils/TextHandler.h"
#include "views/ScreenIds.h"
#include "views/popup/GenericPopup.h"
#include "views/popup/PopupButtons.h"
#include "views/popup/PopupMessage.h"
#include "views/stores/ChipsStore.h"

namespace {
// The instance constructed last, or null once that one is destroyed; it is not owned here.
PurchaseCredit* g_current = nullptr;

void say(const std::string& line) {
    rt::trace("PurchaseCredit: " + line);
}

// The signed-in player as a paying player; empty ids when nobody is signed in.
PendingPurchase signedInBuyer(const std::string& productId, const std::string& orderId) {
    auto user = MainModel::getInstance().userInfo;
    // A user id of 0 counts as nobody signed in. The record is then unclaimed, and retryPending
    // later fills in the id and token of the player who signs in.
    if (!user || user->userID == 0) return {productId, orderId, {}, {}};
    return {productId, orderId, std::to_string(user->userID), user->token};
}

// The signed-in player's id as a paying player's; empty when nobody is signed in.
std::string signedInId() {
    auto user = MainModel::getInstance().userInfo;
    return user && user->userID != 0 ? std::to_string(user->userID) : std::string();
}
}  // namespace

PurchaseCredit* PurchaseCredit::current() {
    return g_current;
}

PurchaseCredit::PurchaseCredit() {
    g_current = this;
    _connections += NewGameProxySignals::getInstance().purchaseSuccessSignal.add(this, &PurchaseCredit::onPurchaseSuccess);
}

PurchaseCredit::~PurchaseCredit() {
    // Cleared only when it still points here, so destroying an older instance does not hide a
    // newer one. The loop below ends because closePopup removes the entry it is given.
    if (g_current == this) g_current = nullptr;
    while (!_popups.empty()) closePopup(_popups.back().get());
}

std::string PurchaseCredit::refusalText(const std::string& productId) {
    const auto chips = ChipsPacks::chipsFor(productId);
    const std::string what =
        chips ? "Your purchase of " + Common::getFullMoneyString(static_cast<int64_t>(*chips)) + " chips"
              : std::string("Your purchase");
    return what + " could not be credited. The store will refund it.";
}

void PurchaseCredit::registerViewHooks(rt::ViewHookRegistry& hooks) {
    hooks.onViewAdded(ScreenIds::LobbyScreenVw, [this](rt::DisplayObject& view) { onLobbyShown(view); });
}

void PurchaseCredit::onLobbyShown(rt::DisplayObject&) {
    retryPending();
}

void PurchaseCredit::onPurchaseSuccess(const std::string& productId, const std::string& orderId) {
    PendingPurchase purchase = signedInBuyer(productId, orderId);
    // Kept before anything is sent: from here on a lost answer or a stopped program cannot lose it.
    PendingPurchases::keep(purchase);
    // An unclaimed record has no player to credit, so the request waits for retryPending.
    if (purchase.userId.empty()) {
        say("purchase " + orderId + " kept until a player is signed in");
        return;
    }
    send(purchase);
}

void PurchaseCredit::adoptStorePurchases() {
    auto store = TransactionManagerFactory::getTransactionManager();
    if (!store) return;
    const auto pending = PendingPurchases::list();
    for (const auto& paid : store->unconsumedPurchases()) {
        // Matched by order id alone, as the same product can be bought several times. A refused
        // purchase is still unconsumed at the store, but its kept record makes it known, so it is
        // not adopted again as a fresh one.
        const bool known = std::any_of(pending.begin(), pending.end(),
                                       [&](const PendingPurchase& p) { return p.orderId == paid.orderId; });
        if (known) continue;
        say("store still holds " + paid.orderId + ", which was never credited");
        PendingPurchases::keep(signedInBuyer(paid.productId, paid.orderId));
    }
}

void PurchaseCredit::retryPending() {
    auto user = MainModel::getInstance().userInfo;
    if (!user || user->userID == 0) return;
    // Adoption comes before the list is read, so a purchase found only at the store is sent in
    // this same pass.
    adoptStorePurchases();
    // A record of another player is sent too, with the id and token stored in it. If player 7 paid
    // and player 9 is now signed in, the request still names player 7.
    for (auto purchase : PendingPurchases::list()) {
        if (purchase.refused()) continue;
        const PendingPurchase buyer = signedInBuyer(purchase.productId, purchase.orderId);
        // Unclaimed, or the signed-in player's own under an older login: the current login sends it.
        if (purchase.userId.empty() || (purchase.userId == buyer.userId && purchase.token != buyer.token)) {
            purchase = buyer;
            PendingPurchases::keep(purchase);
        }
        send(purchase);
    }
    // Covers refusals recorded while the paying player was not signed in.
    tellRefusals();
}

void PurchaseCredit::send(const PendingPurchase& purchase) {
    if (_underWay.contains(purchase.orderId)) return;
    const auto chips = ChipsPacks::chipsFor(purchase.productId);
    // A product outside the table is still sent: the service's own catalogue decides what it is worth,
    // and a paid purchase is never dropped on the client's word.
    if (!chips) say("product " + purchase.productId + " is not one of the packs");
    // Entered before the request goes out, so that whichever callback runs finds the id and
    // removes it. Both must do so, or the order could not be sent again in this run.
    _underWay.insert(purchase.orderId);
    std::weak_ptr<int> life = _life;
    // A product outside the packs goes out with a chips figure of 0.
    GameServerProxy::getInstance().buyChipsServiceFor(
        purchase.userId, purchase.token, purchase.productId, ServiceLoader::numberText(chips.value_or(0)),
        purchase.orderId, ServiceCallback(_life, [this, purchase](rt::Event& e) { onCreditAnswer(purchase, e); }),
        ServiceCallback(_life, [this, orderId = purchase.orderId](rt::Event&) {
            _underWay.erase(orderId);
            say("credit of " + orderId + " not sent; it stays pending");
        }));
}

void PurchaseCredit::onCreditAnswer(const PendingPurchase& purchase, rt::Event& event) {
    // Released first, whatever the answer says, so that a pending order can be retried.
    _underWay.erase(purchase.orderId);
    const auto* request = rt::HttpRequest::from(event);
    const auto answer = request ? rt::parseJson(request->data()) : std::nullopt;
    const std::string status = answer ? rt::jsonTextOr(*answer, "status") : std::string();
    if (status == "error") {
        const std::string reason = rt::jsonTextOr(*answer, "message");
        const auto& passing = PASSING_REFUSALS;
        // A passing reason such as "balance limit reached" falls through to the next check, where
        // the status "error" is not "ok" and the record stays pending. A reason outside the list,
        // an empty one included, is final.
        if (std::find(passing.begin(), passing.end(), reason) == passing.end()) {
            return onRefused(purchase, reason.empty() ? status : reason);
        }
    }
    if (status != "ok") {
        say("credit of " + purchase.orderId + " answered " + (status.empty() ? "nothing usable" : status) +
            "; it stays pending");
        return;
    }
    // Consumed before the record is dropped: if the program stops between the two, the record is
    // still there and the next retry goes through the same steps again.
    if (auto store = TransactionManagerFactory::getTransactionManager()) store->consumePurchase(purchase.orderId);
    PendingPurchases::drop(purchase.orderId);
    auto user = MainModel::getInstance().userInfo;
    const auto chips = rt::jsonDouble(*answer, "chips");
    // The signed-in player may have changed while the request was under way, so the balance is set
    // only when the ids match.
    if (chips && user && std::to_string(user->userID) == purchase.userId) MainModel::getInstance().setUserChips(*chips);
}

void PurchaseCredit::onRefused(PendingPurchase purchase, const std::string& reason) {
    // Not consumed: the platform store gives the player's money back for a purchase never consumed.
    say("credit of " + purchase.orderId + " refused for good (" + reason + "); kept, not consumed");
    purchase.refusal = reason;
    // Reset so that tellRefusals picks the record up, at once if the payer is signed in and
    // otherwise on a later retry.
    purchase.told = false;
    PendingPurchases::keep(purchase);
    tellRefusals();
}

void PurchaseCredit::tellRefusals() {
    const std::string id = signedInId();
    if (id.empty()) return;
    for (auto purchase : PendingPurchases::list()) {
        if (!purchase.refused() || purchase.told || purchase.userId != id) continue;
        // Marked first: the player is told once, whatever becomes of the popup.
        purchase.told = true;
        PendingPurchases::keep(purchase);
        PopupMessage message;
        // Headed as the store the purchase was made in.
        message.headerText = ChipsStore::TITLE;
        message.bodyText = refusalText(purchase.productId);
        message.fontName = Fonts::getInstance().fontRegular;
        PopupButtons buttons;
        buttons.label1 = TextHandler::getInstance().getText(GenericPopup::OK_LABEL_ID);
        // The close callback has to name a popup that does not exist yet, so it gets a shared slot
        // that is filled after construction. The slot holds a plain pointer, so the callback does
        // not keep the popup alive.
        auto self = std::make_shared<const GenericPopup*>(nullptr);
        std::weak_ptr<int> life = _life;
        auto popup = std::make_shared<GenericPopup>(
            message,
            [this, life, self] {
                // The callback may run after this object is gone; the expired life token then
                // stops it before it touches any member.
                if (life.lock()) closePopup(*self);
            },
            &buttons);
        *self = popup.get();
        popup->setName(REFUSED_POPUP_NAME);
        _popups.push_back(popup);
        DialogManager::createPopUp(popup);
    }
}

void PurchaseCredit::closePopup(const GenericPopup* popup) {
    auto it = std::find_if(_popups.begin(), _popups.end(), [&](const auto& p) { return p.get() == popup; });
    // A popup that was already closed is no longer in the list, so a second call for it does
    // nothing.
    if (it == _popups.end()) return;
    // Kept alive until the end of this call: the popup may be closing from its own button.
    auto held = *it;
    _popups.erase(it);
    DialogManager::deletePopUp(held.get());
    held->cleanUp();
}
