#pragma once
// Accounts, their balances with the ledger, login tokens, store orders and rewards. Every method
// runs inside the caller's transaction.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/Account.h"
#include "server/Database.h"

namespace hcserver {

class AccountStore {
public:
    AccountStore(Database& db, std::int64_t maxBalance) : _db(db), _maxBalance(maxBalance) {}

    std::optional<Account> find(std::int64_t userId);
    std::optional<Account> findByExternalId(std::string_view externalId);
    // A new account under a random id no other account has, holding the opening balance, with its
    // first ledger row. guestSecretHash is empty for an account that is not a guest's.
    Account create(std::string_view externalId, std::string_view firstName, std::string_view gender,
                   int loginKind, std::int64_t openingChips, std::string_view guestSecretHash = {});
    void updateProfile(std::int64_t userId, std::string_view firstName, std::string_view gender,
                       int loginKind);
    void setPushDevice(std::int64_t userId, std::string_view deviceId, int fromDevice);
    void setTokenHash(std::int64_t userId, std::string_view tokenHash);
    void setGuestSecretHash(std::int64_t userId, std::string_view guestSecretHash);

    // Moves the balance of the account (as read at the start of the operation) by delta, writes the
    // ledger row and keeps account.chips up to date; returns the new balance. Throws ServiceError
    // when the balance would go below 0 or above the largest balance.
    std::int64_t change(Account& account, std::int64_t delta, std::string_view reason,
                        std::optional<std::int64_t> gameId, std::string_view ref);
    std::int64_t maxBalance() const { return _maxBalance; }

    // The owner of a store order id already credited, if any.
    std::optional<std::int64_t> orderOwner(std::string_view transId);
    void recordOrder(std::string_view transId, std::int64_t userId, std::string_view productId,
                     std::int64_t chips);

    // False when this reward was claimed before.
    bool claimOnce(std::int64_t userId, std::string_view kind);
    // Records a claim at nowMs unless perWindow claims already fall within the window before it;
    // false then. Claims older than the window are forgotten.
    bool claimWithinRate(std::int64_t userId, std::string_view kind, int perWindow, std::int64_t windowMs,
                         std::int64_t nowMs);

private:
    Database& _db;
    std::int64_t _maxBalance;
};

}  // namespace hcserver
