#pragma once
// The paid purchases whose chips the game service has not confirmed yet, kept in the local store so
// that a purchase survives a failed credit, a lost connection or a stopped program: each with the
// product, the store's order id and the player who paid (id and login token), oldest first. A record
// is dropped only once the service has answered "ok" for its order id; one the service refused for
// good stays, marked with the refusal, so that it is neither sent again nor taken for a purchase
// never heard of. (The marks are fields of their own: a list written here reads as before where
// they are not known, and a list written before reads as purchases not refused.)
#include <string>
#include <vector>

struct PendingPurchase {
    std::string productId;
    std::string orderId;
    // The paying player's service user id (decimal text) and login token.
    std::string userId;
    std::string token;
    // Why the service refused the credit for good (its message); empty while a credit may succeed.
    std::string refusal;
    // Whether the paying player has been told that the purchase could not be credited.
    bool told = false;

    bool refused() const { return !refusal.empty(); }

    bool operator==(const PendingPurchase&) const = default;
};

class PendingPurchases {
public:
    static inline const std::string ITEM = "PendingPurchases1.0";

    PendingPurchases() = delete;

    // An unreadable item lists nothing (and is traced); it is not overwritten until a purchase is kept.
    // Each order id is listed once.
    static std::vector<PendingPurchase> list();
    // Keeps the record; one of the same order id is replaced. False when the store could not write.
    static bool keep(const PendingPurchase& purchase);
    // Drops the record of that order id, if any.
    static void drop(const std::string& orderId);

private:
    static bool write(const std::vector<PendingPurchase>& purchases);
};
