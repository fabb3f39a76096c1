#pragma once
// A write transaction that rolls back unless committed: a refusal or an error in the middle of an
// operation leaves the database exactly as it was.
#include "server/Database.h"

namespace hcserver {

class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Database& _db;
    bool _open = true;
};

}  // namespace hcserver
