#include "server/Schema.h"

#include <string>

#include "server/Transaction.h"

namespace hcserver {

namespace {

// Every hand writes games and ledger rows, so their tables are laid out for few pages written per
// commit:
// - Games are stored in the order they are made (game_no), and found by their random id (game_id)
//   through its index: the games in play then share the last pages of the table, where rows placed
//   by their random ids would put every game on a page of its own, written again at each round.
// - The state is checked with comparisons, not an IN list: SQLite evaluates a CHECK with a list of
//   three values through a temporary table, built and dropped again on every insert and update of
//   a game, which cost more than the rest of the statement.
// - No AUTOINCREMENT, whose counter is one more page written by every commit: rows are numbered
//   the largest so far plus one (no row is ever deleted, so none comes back).
// - Only unsettled games are indexed by player: the few games in play fit a page or two, where an
//   index of every game ever played puts each player's entries on a page of their own.
constexpr const char* kGamesColumns = R"sql((
    game_no      INTEGER PRIMARY KEY,
    game_id      INTEGER NOT NULL UNIQUE,
    user_id      INTEGER NOT NULL REFERENCES accounts(user_id),
    state        TEXT    NOT NULL CHECK (state = 'new' OR state = 'dealt' OR state = 'settled'),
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
))sql";
constexpr const char* kGamesColumnNames =
    "game_id, user_id, state, ucards, dcards, ante, pp, play, outcome, dqualify, winante, winplay, winpp, "
    "winantebonus, created_at, settled_at";
constexpr const char* kGamesIndex =
    "CREATE INDEX IF NOT EXISTS games_unsettled ON games(user_id) WHERE state <> 'settled'";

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
CREATE TABLE IF NOT EXISTS ledger (
    entry_id      INTEGER PRIMARY KEY,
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

// A file made before games were stored in the order they are made (and checked with comparisons):
// the table is made again with the same rows, in the order they were made (one transaction; SQLite's
// way of changing a table's layout). Its ledger keeps its AUTOINCREMENT: the same ids either way,
// and the ledger is the largest table to copy.
void rebuildGames(Database& db) {
    db.exec("PRAGMA foreign_keys = OFF");  // only outside a transaction
    try {
        Transaction tx(db);
        db.exec(std::string("CREATE TABLE games_rebuilt ") + kGamesColumns);
        db.exec(std::string("INSERT INTO games_rebuilt (") + kGamesColumnNames + ") SELECT " +
                kGamesColumnNames + " FROM games ORDER BY created_at, game_id");
        db.exec("DROP TABLE games");
        db.exec("ALTER TABLE games_rebuilt RENAME TO games");
        db.exec(kGamesIndex);
        tx.commit();
    } catch (...) {
        db.exec("PRAGMA foreign_keys = ON");
        throw;
    }
    db.exec("PRAGMA foreign_keys = ON");
}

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
    // Version 4 stores games in the order they are made, checks them with comparisons and indexes
    // only the unsettled ones.
    if (hasColumn(db, "games", "game_id") && !hasColumn(db, "games", "game_no")) rebuildGames(db);
    db.exec(std::string("CREATE TABLE IF NOT EXISTS games ") + kGamesColumns);
    db.exec("DROP INDEX IF EXISTS games_by_user_state");  // of every game; replaced by games_unsettled
    db.exec(kGamesIndex);
    db.exec("PRAGMA user_version = 4");
}

}  // namespace hcserver
