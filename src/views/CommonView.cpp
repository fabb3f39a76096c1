/*
 * Clears the shared notification signal whenever a screen is built, and can log its listener
 * count.
 */
#include "views/CommonView.h"

#include <cstdint>

#include "models/MainModel.h"
#include "signals/ProxySignals.h"
#include "utils/ErrorHandler.h"

CommonView::CommonView(const std::any& /*params*/) {
    // Base constructors run first, so a subclass can add its own listener in its constructor
    // without losing it here.
    ProxySignals::getInstance().notificationReceivedSignal.removeAll();
}

CommonView::~CommonView() = default;

void CommonView::cleanupSignals() {
    const auto count = ProxySignals::getInstance().notificationReceivedSignal.numListeners();
    const auto& user = MainModel::getInstance().userInfo;
    // 0 stands for no user.
    const int32_t userId = user ? user->userID : 0;
    ErrorHandler::log(CLASS_NAME, "cleanupSignals cleanupSignals count: " + std::to_string(count), userId);
}
