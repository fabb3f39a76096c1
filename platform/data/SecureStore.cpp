/*
 * Keeps named values in an SQLite table, with names hashed and values encrypted under two keys
 * derived from one master key. The constructor does the set-up in a fixed order: crypto library,
 * directory, master key, derived keys, database. Only when all of it succeeded is the store marked
 * usable, and each item operation checks that mark before it touches a statement. The operations
 * then share the prepared statements, each borrowed through a guard that resets it afterwards.
 */
#include "data/SecureStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sodium.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/Trace.h"
#include "data/KeyFile.h"

namespace rt {
namespace {

constexpr size_t kKeyBytes = crypto_secretbox_KEYBYTES;
static_assert(kKeyBytes == crypto_kdf_KEYBYTES, "the master key doubles as the derivation key");
// The derivation takes exactly crypto_kdf_CONTEXTBYTES (8) characters; the extra byte holds the
// literal's terminator. Changing this text or the two ids below yields other keys, and items
// stored earlier could no longer be found or opened.
constexpr char kKdfContext[crypto_kdf_CONTEXTBYTES + 1] = "hcstore_";
constexpr std::uint64_t kValueKeyId = 1;
constexpr std::uint64_t kNameKeyId = 2;

using Key = KeyFile::Key;
static_assert(kKeyBytes == KeyFile::KEY_BYTES);

bool sodiumReady() {
    // sodium_init gives 0 at first, 1 when already initialised and -1 on failure, so both
    // non-negative results count as ready. The static runs it once and keeps the result, a failure
    // included.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct DatabaseDeleter {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

// Resets a statement when the use of it ends, however it ends.
class StatementUse {
public:
    // The Statement must outlive this object, which keeps a bare pointer and does not own it.
    explicit StatementUse(const Statement& s) : _s(s.get()) {}
    ~StatementUse() {
        // A statement that is not reset after a step can keep its read transaction open and
        // refuses new bindings. Clearing the bindings also releases the copies SQLite made of the
        // name and value.
        sqlite3_reset(_s);
        sqlite3_clear_bindings(_s);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    sqlite3_stmt* get() const { return _s; }

private:
    sqlite3_stmt* _s;
};

}  // namespace

struct SecureStore::Impl {
    // Declared ahead of the statements so that it is destroyed after them: they are finalised
    // first, then the connection closes.
    std::unique_ptr<sqlite3, DatabaseDeleter> db;
    Statement select, upsert, remove, removeAll;
    Key valueKey{};
    Key nameKey{};
    bool usable = false;

    // sodium_memzero is used because the compiler may drop a plain memset on memory that is about
    // to be freed.
    ~Impl() {
        sodium_memzero(valueKey.data(), valueKey.size());
        sodium_memzero(nameKey.data(), nameKey.size());
    }

    // db is null only if SQLite could not allocate a handle (or open was not reached), hence the
    // fixed text.
    std::string dbError() const { return db ? sqlite3_errmsg(db.get()) : "out of memory"; }

    bool prepare(const char* sql, Statement& out) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db.get(), sql, -1, &s, nullptr) != SQLITE_OK) return false;
        out.reset(s);
        return true;
    }

    bool open(const std::filesystem::path& path) {
        // Made here first so that the database file gets owner-only permissions from the start.
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // The descriptor is needed only to create the file. If this open failed, the result of
        // sqlite3_open_v2 below decides.
        if (fd >= 0) ::close(fd);
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // SQLite usually hands back a handle even when opening fails. Taking ownership before
        // testing rc gets it closed and lets dbError() read the reason.
        db.reset(raw);
        if (rc != SQLITE_OK) return false;
        // Waits up to 2000 ms for a lock held by another connection before a statement fails as
        // busy.
        sqlite3_busy_timeout(db.get(), 2000);
        const char* schema =
            "CREATE TABLE IF NOT EXISTS items (name TEXT PRIMARY KEY, nonce BLOB NOT NULL, cipher BLOB NOT "
            "NULL)";
        Statement create;
        // The table must exist before the statements below are prepared, because SQLite resolves
        // table and column names at that point.
        if (!prepare(schema, create) || sqlite3_step(create.get()) != SQLITE_DONE) return false;
        return prepare("SELECT nonce, cipher FROM items WHERE name = ?1", select) &&
               prepare("INSERT OR REPLACE INTO items (name, nonce, cipher) VALUES (?1, ?2, ?3)", upsert) &&
               prepare("DELETE FROM items WHERE name = ?1", remove) &&
               prepare("DELETE FROM items", removeAll);
    }

    // Gives the same text for the same name and key, so an item can be looked up without storing
    // its name. The 32-byte hash becomes 64 hex digits, plus one byte for the terminator. The
    // names cannot be listed back from the table.
    std::string hashedName(std::string_view name) const {
        unsigned char hash[32];
        crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(name.data()),
                           name.size(), nameKey.data(), nameKey.size());
        char hex[sizeof hash * 2 + 1];
        sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
        return hex;
    }

    // The name is parameter ?1 in each statement that has one. SQLITE_TRANSIENT makes SQLite copy
    // the text, which is needed because hashed is gone when this returns, before the statement is
    // stepped.
    bool bindName(sqlite3_stmt* s, std::string_view name) const {
        std::string hashed = hashedName(name);
        return sqlite3_bind_text(s, 1, hashed.data(), static_cast<int>(hashed.size()), SQLITE_TRANSIENT) ==
               SQLITE_OK;
    }
};

std::filesystem::path SecureStore::defaultDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // XDG base directories must be absolute; a relative one is ignored.
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "harrow-club";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        // Without HOME the user database is asked; if that gives nothing either, the path is
        // relative to the working directory.
        if (const passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir;
    }
    if (!home || !*home) return std::filesystem::path(".local/share/harrow-club");
    return std::filesystem::path(home) / ".local/share/harrow-club";
}

SecureStore::SecureStore(std::filesystem::path directory)
    : _directory(directory.empty() ? defaultDirectory() : std::move(directory)),
      _impl(std::make_unique<Impl>()) {
    if (!sodiumReady()) {
        trace("SecureStore: the crypto library could not be initialised; items are unavailable",
              TraceLevel::Error);
        return;
    }
    std::error_code ec;
    if (!std::filesystem::exists(_directory, ec)) {
        std::filesystem::create_directories(_directory, ec);
        // Reached only for a directory that was missing; the permissions of an existing one are
        // left alone.
        std::filesystem::permissions(_directory, std::filesystem::perms::owner_all, ec);
    }
    auto master = KeyFile::loadOrCreate(keyPath(), "SecureStore");
    if (!master) {
        trace("SecureStore: no key; items are unavailable");
        return;
    }
    // The derivation is deterministic: the same master key, id and context give the same key in
    // every run, which is what keeps earlier items readable.
    crypto_kdf_derive_from_key(_impl->valueKey.data(), _impl->valueKey.size(), kValueKeyId, kKdfContext,
                               master->data());
    crypto_kdf_derive_from_key(_impl->nameKey.data(), _impl->nameKey.size(), kNameKeyId, kKdfContext,
                               master->data());
    // The master key is needed for both derivations and is wiped right after the second.
    sodium_memzero(master->data(), master->size());
    if (!_impl->open(databasePath())) {
        trace(
            "SecureStore: the database could not be opened (" + _impl->dbError() + "); items are unavailable",
            TraceLevel::Error);
        return;
    }
    _impl->usable = true;
}

SecureStore::~SecureStore() = default;

bool SecureStore::isUsable() const {
    return _impl->usable;
}

std::optional<std::vector<std::uint8_t>> SecureStore::getItem(std::string_view name) {
    if (!_impl->usable) return std::nullopt;
    // The guard must live to the end of the method: nonce and cipher below point into SQLite's
    // memory, valid only until the statement is reset or stepped again.
    StatementUse use(_impl->select);
    sqlite3_stmt* s = use.get();
    std::string unreadable = "SecureStore: item \"" + std::string(name) + "\" could not be read";
    if (!_impl->bindName(s, name)) {
        trace(unreadable, TraceLevel::Warning);
        return std::nullopt;
    }
    int rc = sqlite3_step(s);
    // No row means an absent item, an ordinary result that is not traced; the other failures are.
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        trace(unreadable + " (" + _impl->dbError() + ")", TraceLevel::Warning);
        return std::nullopt;
    }
    auto nonceSize = static_cast<size_t>(sqlite3_column_bytes(s, 0));
    const auto* nonce = static_cast<const unsigned char*>(sqlite3_column_blob(s, 0));
    auto cipherSize = static_cast<size_t>(sqlite3_column_bytes(s, 1));
    const auto* cipher = static_cast<const unsigned char*>(sqlite3_column_blob(s, 1));
    // Checked before decrypting: a wrong nonce length would make the call read out of bounds, and
    // a cipher shorter than the 16-byte tag would make the subtraction below wrap around.
    if (nonceSize != crypto_secretbox_NONCEBYTES || !nonce || !cipher ||
        cipherSize < crypto_secretbox_MACBYTES) {
        trace(unreadable, TraceLevel::Warning);
        return std::nullopt;
    }
    // One spare byte, so that an empty value still has a buffer to open into.
    std::vector<std::uint8_t> plain(cipherSize - crypto_secretbox_MACBYTES + 1);
    // Fails when the tag does not match, as after a change to the stored bytes or with another
    // key; nothing of the value is returned then.
    if (crypto_secretbox_open_easy(plain.data(), cipher, cipherSize, nonce, _impl->valueKey.data()) != 0) {
        trace(unreadable, TraceLevel::Warning);
        return std::nullopt;
    }
    plain.pop_back();
    return plain;
}

bool SecureStore::setItem(std::string_view name, const std::vector<std::uint8_t>& value) {
    if (!_impl->usable) {
        trace("SecureStore: item \"" + std::string(name) + "\" could not be stored: the store is unavailable",
              TraceLevel::Warning);
        return false;
    }
    unsigned char nonce[crypto_secretbox_NONCEBYTES];
    // A nonce must not repeat under one key, so each write draws a new one, also when it replaces
    // an item with the same value.
    randombytes_buf(nonce, sizeof nonce);
    std::vector<unsigned char> cipher(value.size() + crypto_secretbox_MACBYTES);
    static const unsigned char nothing = 0;
    // data() of an empty vector may be null; this gives the call a valid address with length 0.
    const unsigned char* plain = value.empty() ? &nothing : value.data();
    crypto_secretbox_easy(cipher.data(), plain, value.size(), nonce, _impl->valueKey.data());

    StatementUse use(_impl->upsert);
    sqlite3_stmt* s = use.get();
    bool bound = _impl->bindName(s, name) &&
                 sqlite3_bind_blob(s, 2, nonce, sizeof nonce, SQLITE_TRANSIENT) == SQLITE_OK &&
                 sqlite3_bind_blob(s, 3, cipher.data(), static_cast<int>(cipher.size()), SQLITE_TRANSIENT) ==
                     SQLITE_OK;
    // && stops at the first failure, so a partly bound statement is never run.
    if (!bound || sqlite3_step(s) != SQLITE_DONE) {
        trace(
            "SecureStore: item \"" + std::string(name) + "\" could not be stored (" + _impl->dbError() + ")",
            TraceLevel::Error);
        return false;
    }
    return true;
}

bool SecureStore::removeItem(std::string_view name) {
    if (!_impl->usable) return false;
    StatementUse use(_impl->remove);
    sqlite3_stmt* s = use.get();
    if (!_impl->bindName(s, name) || sqlite3_step(s) != SQLITE_DONE) {
        trace(
            "SecureStore: item \"" + std::string(name) + "\" could not be removed (" + _impl->dbError() + ")",
            TraceLevel::Error);
        return false;
    }
    // The hashed name is the primary key, so at most one row changes. False therefore also means
    // that there was no such item, which is not traced.
    return sqlite3_changes(_impl->db.get()) > 0;
}

bool SecureStore::clear() {
    if (!_impl->usable) return false;
    StatementUse use(_impl->removeAll);
    if (sqlite3_step(use.get()) != SQLITE_DONE) {
        trace("SecureStore: the store could not be cleared (" + _impl->dbError() + ")", TraceLevel::Error);
        return false;
    }
    // True for a table that was empty already, unlike removeItem for an absent item.
    return true;
}

}  // namespace rt
