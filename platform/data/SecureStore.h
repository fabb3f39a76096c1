#pragma once
// The encrypted local store: one SQLite database in the user's data directory, each value sealed
// with libsodium's secretbox (XSalsa20-Poly1305) under a random nonce.
//
// Files, in the store's directory (default: $XDG_DATA_HOME/harrow-club, else
// ~/.local/share/harrow-club; created with mode 0700):
//   store.db   table items(name TEXT PRIMARY KEY, nonce BLOB, cipher BLOB)
//   store.key  the 32-byte master key, mode 0600, made on first use from the system's CSPRNG and
//              published atomically (written to a temporary file, then linked into place without
//              replacing a key file that appeared meanwhile)
// Two keys are derived from the master key: one seals the values, the other hashes the item names
// (keyed BLAKE2b, stored as hex), so neither names nor values appear in the database in the clear.
//
// An existing key file is never overwritten. When it is unreadable or of the wrong size, or the
// database cannot be opened, the store is unusable: it traces why, reads every item as absent and
// refuses writes. An item that cannot be opened or decoded reads as absent and is traced
// ("... could not be read"). Every write is one SQLite statement, so it is atomic.
#include <filesystem>
#include <memory>

#include "data/KeyValueStore.h"

namespace rt {

class SecureStore : public KeyValueStore {
public:
    static constexpr const char* DATABASE_FILE = "store.db";
    static constexpr const char* KEY_FILE = "store.key";

    // The store in directory, or in defaultDirectory() when it is empty.
    explicit SecureStore(std::filesystem::path directory = {});
    ~SecureStore() override;
    SecureStore(const SecureStore&) = delete;
    SecureStore& operator=(const SecureStore&) = delete;

    static std::filesystem::path defaultDirectory();

    // False when the key or the database could not be used.
    bool isUsable() const;
    std::filesystem::path databasePath() const { return _directory / DATABASE_FILE; }
    std::filesystem::path keyPath() const { return _directory / KEY_FILE; }

    std::optional<std::vector<std::uint8_t>> getItem(std::string_view name) override;
    bool setItem(std::string_view name, const std::vector<std::uint8_t>& value) override;
    bool removeItem(std::string_view name) override;
    bool clear() override;

private:
    struct Impl;
    std::filesystem::path _directory;
    std::unique_ptr<Impl> _impl;
};

}  // namespace rt
