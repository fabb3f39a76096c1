/*
 * Holds the process's single store object, made by the registered maker when first asked for on a
 * matching platform. Resetting drops the store but keeps the maker, so the next request builds a
 * new one.
 */
#include "app/TransactionManagerFactory.h"

#include "app/Capabilities.h"
#include "core/Trace.h"

namespace {
struct Held {
    std::shared_ptr<TransactionInterface> store;
    TransactionManagerFactory::Maker android;
};
Held& held() {
    static Held instance;
    return instance;
}
}  // namespace

void TransactionManagerFactory::registerAndroidStore(Maker maker) {
    held().android = std::move(maker);
}

std::shared_ptr<TransactionInterface> TransactionManagerFactory::getTransactionManager() {
    if (!held().store) held().store = createTransactionManager();
    return held().store;
}

void TransactionManagerFactory::resetTransactionManager() {
    held().store.reset();
}

std::shared_ptr<TransactionInterface> TransactionManagerFactory::createTransactionManager() {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (rt::Capabilities::current().version.rfind(ANDROID_PREFIX, 0) != 0) return nullptr;
    if (!held().android) {
        rt::trace("TransactionManagerFactory: no store is registered for this platform");
        return nullptr;
    }
    return held().android();
}
