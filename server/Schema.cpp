#include "server/Schema.h"

namespace hcserver {

namespace {

// The ledger holds one row per change of a balance (and one per settled hand, even when it moves
// nothing), so that the balance is always the sum of its account's ledger rows.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
    user_id        INTEGER PRIMARY KEY AUTOINCREMENT,
    extid          TEXT    NOT NULL UNIQUE,
    first_name     TEXT    NOT NULL,
    gender         TEXT    NOT NULL,
    login_kind     INTEGER NOT NULL,
    chips          INTEGER NOT NULL CHECK (chips >= 0),
    gold           INTEGER NOT NULL DEFAULT 0,
    push_device_id TEXT    NOT NULL DEFAULT '',
    push_from      INTEGER NOT NULL DEFAULT 0,
    created_at     INTEGER NOT NULL,
    last_login_at  INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS games (
    game_id      INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id      INTEGER NOT NULL REFERENCES accounts(user_id),
    state        TEXT    NOT NULL CHECK (state IN ('new', 'dealt', 'settled')),
    ucards       TEXT    NOT NULL,
    dcards       TEXT    NOT NULL,
    ante         INTEGER NOT NULL DEFAULT 0,
    pp           INTEGER NOT NULL DEFAULT 0,
    play         INTEGER NOT NULL DEFAULT 0,
    outcome      TEXT,
    dqualify     INTEGER,
    winante      INTEGER,
    winplay      INTEGER,
    winpp        INTEGER,
    winantebonus INTEGER,
    created_at   INTEGER NOT NULL,
    settled_at   INTEGER
);
CREATE INDEX IF NOT EXISTS games_by_user_state ON games(user_id, state);
CREATE TABLE IF NOT EXISTS ledger (
    entry_id      INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id       INTEGER NOT NULL REFERENCES accounts(user_id),
    delta         INTEGER NOT NULL,
    balance_after INTEGER NOT NULL,
    reason        TEXT    NOT NULL,
    game_id       INTEGER,
    ref           TEXT,
    created_at    INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS ledger_by_user ON ledger(user_id);
CREATE TABLE IF NOT EXISTS store_orders (
    transid    TEXT    PRIMARY KEY,
    user_id    INTEGER NOT NULL REFERENCES accounts(user_id),
    productid  TEXT    NOT NULL,
    chips      INTEGER NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS rewards_claimed (
    user_id    INTEGER NOT NULL REFERENCES accounts(user_id),
    kind       TEXT    NOT NULL,
    created_at INTEGER NOT NULL,
    PRIMARY KEY (user_id, kind)
);
CREATE TABLE IF NOT EXISTS reward_claims (
    user_id    INTEGER NOT NULL REFERENCES accounts(user_id),
    kind       TEXT    NOT NULL,
    claimed_ms INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS reward_claims_by_user ON reward_claims(user_id, kind, claimed_ms);
)sql";

// Version 2 keeps the hash of each account's login token. Accounts of an older file get an empty
// hash, which no token matches: their players log in once more.
constexpr const char* kTokenColumn = "ALTER TABLE accounts ADD COLUMN token_hash TEXT NOT NULL DEFAULT ''";

// Version 3 keeps the hash of the secret each guest's device registered. Guest accounts of an older
// file have none: the first one presented at their next login is theirs.
constexpr const char* kGuestSecretColumn = "ALTER TABLE accounts ADD COLUMN guest_secret_hash TEXT";

bool hasColumn(Database& db, const std::string& table, const std::string& column) {
    Statement& st = db.cached("SELECT COUNT(*) FROM pragma_table_info(?1) WHERE name = ?2");
    st.bind(1, table).bind(2, column);
    const bool found = st.step() && st.integer(0) > 0;
    st.reset();
    return found;
}

}  // namespace

void Schema::apply(Database& db) {
    db.exec(kSchema);
    if (!hasColumn(db, "accounts", "token_hash")) db.exec(kTokenColumn);
    if (!hasColumn(db, "accounts", "guest_secret_hash")) db.exec(kGuestSecretColumn);
    db.exec("PRAGMA user_version = 3");
}

}  // namespace hcserver
