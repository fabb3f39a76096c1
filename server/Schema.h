#pragma once
// Creates the tables on a new database and leaves an existing one as it is.
#include "server/Database.h"

namespace hcserver {

class Schema {
public:
    static void apply(Database& db);
};

}  // namespace hcserver
