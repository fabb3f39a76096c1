#include "models/MainModel.h"

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>

#include "events/UserEvent.h"
#include "models/localstorage/LocalStorage.h"
#include "signals/GameProxySignals.h"

namespace {

// A balance that is not a whole 32-bit number of chips cannot be held; such an update is ignored.
std::optional<int32_t> wholeChips(double chips) {
    if (!std::isfinite(chips)) return std::nullopt;
    double whole = std::trunc(chips);
    if (whole < std::numeric_limits<int32_t>::min() || whole > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(whole);
}

}  // namespace

MainModel& MainModel::getInstance() {
    static const Guard guard;
    static MainModel instance(&guard);
    return instance;
}

MainModel::MainModel(const Guard* guard) {
    if (!guard) {
        throw std::logic_error(
            "Cannot create instance of singleton class MainModel, use getInstance() instead");
    }
    auto& hub = GameProxySignals::getInstance();
    _accountUpdate = hub.updateUserAccountSignal.add(this, &MainModel::onAccountUpdated);
    _inventoryUpdate = hub.updateInventorySignal.add(this, &MainModel::onInventoryUpdated);
}

MainModel::~MainModel() {
    _accountUpdate.disconnect();
    _inventoryUpdate.disconnect();
}

void MainModel::cleanup() {
    _accountUpdate.disconnect();
}

void MainModel::onAccountUpdated(double chips, int32_t gold) {
    // No player is signed in yet: there is no account to update. The record is held here because a
    // listener of the first event may replace the model's.
    auto user = userInfo;
    if (!user) return;
    auto newChips = wholeChips(chips);
    const bool chipsChanged = newChips && *newChips != user->chips;
    if (chipsChanged) user->chips = *newChips;
    const bool goldChanged = gold != user->gold;
    if (goldChanged) user->gold = gold;
    if ((chipsChanged || goldChanged) && user->userID != 0) LocalStorage::getInstance().setUserInfo(*user);
    if (chipsChanged) sendAccountUpdated("chips");
    if (goldChanged) sendAccountUpdated("gold");
}

bool MainModel::setUserChips(double chips) {
    auto user = userInfo;
    const auto whole = wholeChips(chips);
    if (!user || !whole) return false;
    user->chips = *whole;
    if (user->userID != 0) LocalStorage::getInstance().setUserInfo(*user);
    return true;
}

void MainModel::sendAccountUpdated(const std::string& what) {
    UserEvent event(UserEvent::USER_ACCOUNT_UPDATED, std::map<std::string, std::string>{{"type", what}},
                    true);
    dispatchEvent(event);
}
