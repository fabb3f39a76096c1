#pragma once
// Turns paid chips-pack purchases into chips, and never loses one. It hears the purchase-success
// signal once for the whole run (so one success is one credit, however often the store was opened,
// and a success that arrives after the store was closed is credited too). Each success is first kept
// as a pending purchase for the player who paid, then credited through the game service; only an "ok"
// answer for that order consumes the purchase at the platform store and drops the pending record.
//
// Pending purchases are sent again whenever the lobby appears (after every sign-in) and whenever the
// chips store opens; a paid purchase the store still lists but that was never kept (the program was
// stopped before it heard the success) is kept for the signed-in player first. The service credits an
// order id once and answers "ok" again to the same player, so sending again never credits twice. The
// new balance goes to the model only when the paying player is the one signed in; a purchase of the
// signed-in player goes with the token of the player's current login.
//
// Only what may succeed later is sent again: no answer, a transport or HTTP error, an answer that
// cannot be read, and the refusals that depend on the moment (the login, the balance limit). Any
// other refusal is final: the purchase is marked refused and kept, never sent again and never
// consumed (the platform store refunds what is not consumed), and the paying player is told once,
// as soon as that player is signed in, that it could not be credited.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "apppurchase/PendingPurchases.h"
#include "core/Signal.h"
#include "mvc/Bean.h"

namespace rt {
class DisplayObject;
class Event;
}  // namespace rt

class GenericPopup;

class PurchaseCredit : public rt::Bean {
public:
    static inline const std::string REFUSED_POPUP_NAME = "purchaseRefusedPopup";
    // The service's refusals that a later credit of the same order may overcome.
    static inline const std::vector<std::string> PASSING_REFUSALS = {"not signed in",
                                                                     "balance limit reached"};

    // The one of the run while it lives, else null.
    static PurchaseCredit* current();

    PurchaseCredit();
    ~PurchaseCredit() override;
    PurchaseCredit(const PurchaseCredit&) = delete;
    PurchaseCredit& operator=(const PurchaseCredit&) = delete;

    void registerViewHooks(rt::ViewHookRegistry& hooks) override;

    // Sends every pending purchase that is not under way already.
    void retryPending();
    void onPurchaseSuccess(const std::string& productId, const std::string& orderId);

    bool isUnderWay(const std::string& orderId) const { return _underWay.contains(orderId); }
    // The popups that tell of refused purchases, while they are up or wait their turn.
    const std::vector<std::shared_ptr<GenericPopup>>& refusalPopups() const { return _popups; }
    // What the player is told of a refused purchase of that product.
    static std::string refusalText(const std::string& productId);

private:
    void onLobbyShown(rt::DisplayObject& view);
    // Keeps the store's unconsumed purchases that no pending record holds, for the signed-in player.
    void adoptStorePurchases();
    void send(const PendingPurchase& purchase);
    void onCreditAnswer(const PendingPurchase& purchase, rt::Event& event);
    void onRefused(PendingPurchase purchase, const std::string& reason);
    // Tells the signed-in player of each refused purchase of theirs not told yet.
    void tellRefusals();
    void closePopup(const GenericPopup* popup);

    std::set<std::string> _underWay;
    std::vector<std::shared_ptr<GenericPopup>> _popups;
    rt::ScopedConnections _connections;
    // Bounds the credit requests' answers.
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};
