/*
 * Reads and writes player accounts and the tables that hang off them through cached SQL statements
 * with numbered parameters. Account rows come back through one shared column list and reader.
 * Chips move only through change, which pairs each balance update with a ledger row; create uses
 * it too, for the opening balance. Order and reward records stand apart from the balance, so a
 * caller that credits chips for one must call change as well. Several methods issue more than one
 * statement and rely on the caller's transaction to keep them together.
 */
#include "server/AccountStore.h"

#include <ctime>

#include "server/RandomId.h"
#include "server/ServiceError.h"

namespace hcserver {

namespace {

// The column order is a contract with readAccount, which reads by position. COALESCE turns the
// NULL that create stores for a missing guest secret back into an empty string.
constexpr const char* kSelect =
    "SELECT user_id, extid, first_name, gender, login_kind, chips, gold, push_device_id, token_hash, "
    "COALESCE(guest_secret_hash, '') FROM accounts ";

// Steps the statement once, so the caller must have bound its parameters already; no row gives
// nullopt.
std::optional<Account> readAccount(Statement& st) {
    if (!st.step()) return std::nullopt;
    Account a;
    a.userId = st.integer(0);
    a.externalId = st.text(1);
    a.firstName = st.text(2);
    a.gender = st.text(3);
    a.loginKind = static_cast<int>(st.integer(4));
    a.chips = st.integer(5);
    a.gold = st.integer(6);
    a.pushDeviceId = st.text(7);
    a.tokenHash = st.text(8);
    a.guestSecretHash = st.text(9);
    return a;
}

// Whole seconds, unlike the milliseconds that claimWithinRate takes from its caller.
std::int64_t now() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

}  // namespace

std::optional<Account> AccountStore::find(std::int64_t userId) {
    Statement& st = _db.cached(std::string(kSelect) + "WHERE user_id = ?1");
    st.bind(1, userId);
    return readAccount(st);
}

std::optional<Account> AccountStore::findByExternalId(std::string_view externalId) {
    Statement& st = _db.cached(std::string(kSelect) + "WHERE extid = ?1");
    st.bind(1, externalId);
    return readAccount(st);
}

Account AccountStore::create(std::string_view externalId, std::string_view firstName, std::string_view gender,
                             int loginKind, std::int64_t openingChips, std::string_view guestSecretHash) {
    // Ids are random, so a draw may hit an existing account; it is repeated until find comes back
    // empty.
    std::int64_t userId = RandomId::draw();
    while (find(userId)) userId = RandomId::draw();
    // The row starts with 0 chips because change below adds the opening balance. With 5000 opening
    // chips, the ledger's first row reads delta 5000, balance 5000, and the ledger's deltas add up
    // to the balance from the start.
    Statement& st = _db.cached(
        "INSERT INTO accounts (user_id, extid, first_name, gender, login_kind, chips, created_at, "
        "last_login_at, guest_secret_hash) VALUES (?1, ?2, ?3, ?4, ?5, 0, ?6, ?6, ?7)");
    st.bind(1, userId)
        .bind(2, externalId)
        .bind(3, firstName)
        .bind(4, gender)
        .bind(5, loginKind)
        .bind(6, now());
    if (guestSecretHash.empty()) {
        st.bindNull(7);
    } else {
        st.bind(7, guestSecretHash);
    }
    st.run();
    // Reading the row back also picks up columns the insert leaves to the table, such as gold.
    Account account = *find(userId);
    // Throws if the opening balance is negative or above the limit. The account row is already
    // inserted by then, so the caller has to roll back.
    change(account, openingChips, "opening balance", std::nullopt, "");
    return account;
}

void AccountStore::updateProfile(std::int64_t userId, std::string_view firstName, std::string_view gender,
                                 int loginKind) {
    // Also stamps the login time, so this belongs to a login rather than to a mere profile edit.
    // An unknown id matches no row and passes silently.
    Statement& st = _db.cached(
        "UPDATE accounts SET first_name = ?2, gender = ?3, login_kind = ?4, last_login_at = ?5 WHERE user_id "
        "= ?1");
    st.bind(1, userId).bind(2, firstName).bind(3, gender).bind(4, loginKind).bind(5, now());
    st.run();
}

void AccountStore::setPushDevice(std::int64_t userId, std::string_view deviceId, int fromDevice) {
    Statement& st = _db.cached("UPDATE accounts SET push_device_id = ?2, push_from = ?3 WHERE user_id = ?1");
    st.bind(1, userId).bind(2, deviceId).bind(3, fromDevice);
    st.run();
}

void AccountStore::setTokenHash(std::int64_t userId, std::string_view tokenHash) {
    Statement& st = _db.cached("UPDATE accounts SET token_hash = ?2 WHERE user_id = ?1");
    st.bind(1, userId).bind(2, tokenHash);
    st.run();
}

void AccountStore::setGuestSecretHash(std::int64_t userId, std::string_view guestSecretHash) {
    Statement& st = _db.cached("UPDATE accounts SET guest_secret_hash = ?2 WHERE user_id = ?1");
    st.bind(1, userId).bind(2, guestSecretHash);
    st.run();
}

std::int64_t AccountStore::change(Account& account, std::int64_t delta, std::string_view reason,
                                  std::optional<std::int64_t> gameId, std::string_view ref) {
    // Computed from the caller's copy, not from the database: a stale Account would overwrite a
    // newer balance. With 100 chips, a delta of -100 leaves 0 and passes, while -150 throws before
    // anything is written.
    const std::int64_t after = account.chips + delta;
    if (after < 0) throw ServiceError("not enough chips");
    if (after > _maxBalance) throw ServiceError("balance limit reached");

    Statement& update = _db.cached("UPDATE accounts SET chips = ?2 WHERE user_id = ?1");
    update.bind(1, account.userId).bind(2, after);
    update.run();

    Statement& ledger = _db.cached(
        "INSERT INTO ledger (user_id, delta, balance_after, reason, game_id, ref, created_at) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    ledger.bind(1, account.userId).bind(2, delta).bind(3, after).bind(4, reason);
    if (gameId) {
        ledger.bind(5, *gameId);
    } else {
        ledger.bindNull(5);
    }
    ledger.bind(6, ref).bind(7, now());
    ledger.run();
    // Updated only after both statements have run, so a failure in either leaves the caller's copy
    // as it was.
    account.chips = after;
    return after;
}

std::optional<std::int64_t> AccountStore::orderOwner(std::string_view transId) {
    Statement& st = _db.cached("SELECT user_id FROM store_orders WHERE transid = ?1");
    st.bind(1, transId);
    if (!st.step()) return std::nullopt;
    return st.integer(0);
}

void AccountStore::recordOrder(std::string_view transId, std::int64_t userId, std::string_view productId,
                               std::int64_t chips) {
    // Only notes the order; the chips column here does not move the balance.
    Statement& st = _db.cached(
        "INSERT INTO store_orders (transid, user_id, productid, chips, created_at) VALUES (?1, ?2, ?3, ?4, "
        "?5)");
    st.bind(1, transId).bind(2, userId).bind(3, productId).bind(4, chips).bind(5, now());
    st.run();
}

bool AccountStore::claimOnce(std::int64_t userId, std::string_view kind) {
    // Depends on the table holding user and kind unique: a repeated claim is then ignored instead
    // of raising an error.
    Statement& st =
        _db.cached("INSERT OR IGNORE INTO rewards_claimed (user_id, kind, created_at) VALUES (?1, ?2, ?3)");
    st.bind(1, userId).bind(2, kind).bind(3, now());
    st.run();
    // Must directly follow the run, since it reports the rows of the latest write: 1 for a new
    // claim, 0 for an ignored one.
    return _db.changes() == 1;
}

bool AccountStore::claimWithinRate(std::int64_t userId, std::string_view kind, int perWindow,
                                   std::int64_t windowMs, std::int64_t nowMs) {
    // Both queries share one cutoff. At nowMs 100000 with a window of 60000 it is 40000: a claim
    // made at 40000 is forgotten, one at 40001 still counts.
    Statement& forget =
        _db.cached("DELETE FROM reward_claims WHERE user_id = ?1 AND kind = ?2 AND claimed_ms <= ?3");
    forget.bind(1, userId).bind(2, kind).bind(3, nowMs - windowMs);
    forget.run();
    Statement& count =
        _db.cached("SELECT COUNT(*) FROM reward_claims WHERE user_id = ?1 AND kind = ?2 AND claimed_ms > ?3");
    count.bind(1, userId).bind(2, kind).bind(3, nowMs - windowMs);
    const std::int64_t recent = count.step() ? count.integer(0) : 0;
    count.reset();
    // A refused claim is not recorded, so repeated attempts do not prolong the wait.
    if (recent >= perWindow) return false;
    Statement& add = _db.cached("INSERT INTO reward_claims (user_id, kind, claimed_ms) VALUES (?1, ?2, ?3)");
    add.bind(1, userId).bind(2, kind).bind(3, nowMs);
    add.run();
    return true;
}

}  // namespace hcserver
