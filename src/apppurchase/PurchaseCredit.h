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
// new balance goes to the model only when the paying player is the one signed in.
#include <memory>
#include <set>
#include <string>

#include "apppurchase/PendingPurchases.h"
#include "core/Signal.h"
#include "mvc/Bean.h"

namespace rt {
class DisplayObject;
class Event;
}  // namespace rt

class PurchaseCredit : public rt::Bean {
public:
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

private:
    void onLobbyShown(rt::DisplayObject& view);
    // Keeps the store's unconsumed purchases that no pending record holds, for the signed-in player.
    void adoptStorePurchases();
    void send(const PendingPurchase& purchase);
    void onCreditAnswer(const PendingPurchase& purchase, rt::Event& event);

    std::set<std::string> _underWay;
    rt::ScopedConnections _connections;
    // Bounds the credit requests' answers.
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};
