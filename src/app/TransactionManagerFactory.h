#pragma once
// Where the game gets the platform store: chosen on first use by the platform prefix of the
// runtime's version text ("AND": the store registered for Android; anything else: none, asked again
// at every call while none is chosen).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apppurchase/TransactionInterface.h"

class TransactionManagerFactory {
public:
    using Maker = std::function<std::shared_ptr<TransactionInterface>()>;

    static inline const std::string ANDROID_PREFIX = "AND";
    // Product ids of an earlier product; nothing reads them.
    static inline const std::vector<std::string> StoreID = {
        "zuv.ezirivavav.thevelmarline.goldpack1", "zuv.ezirivavav.thevelmarline.goldpack2",
        "zuv.ezirivavav.thevelmarline.goldpack3", "zuv.ezirivavav.thevelmarline.goldpack4"};

    TransactionManagerFactory() = delete;

    // Null when the platform has no store (or none is registered yet).
    static std::shared_ptr<TransactionInterface> getTransactionManager();
    static void resetTransactionManager();
    // The Android store class registers how it is made; a later registration replaces the earlier.
    static void registerAndroidStore(Maker maker);

private:
    static std::shared_ptr<TransactionInterface> createTransactionManager();
};
