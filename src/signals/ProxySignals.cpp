/*
 * Forwards login, language, billing, friends and screen events from plain method calls to the
 * public signals of one shared object. A sender calls a method on getInstance(), and the method
 * dispatches its arguments, unaltered and unchecked, to whatever is attached to the matching
 * signal. No method keeps state or calls another, so no order between them is enforced here; any
 * sequence, such as login before the friends lists, is up to the senders.
 */
#include "signals/ProxySignals.h"

#include <stdexcept>

ProxySignals& ProxySignals::getInstance() {
    // The guard's address is the proof the constructor asks for. Both objects are function-local
    // statics, so they come into being on the first call and later calls return the same hub.
    static const Guard guard;
    static ProxySignals instance(&guard);
    return instance;
}

ProxySignals::ProxySignals(const Guard* guard) {
    if (!guard) {
        throw std::logic_error(
            "Cannot create instance of singleton class ProxySignals, use getInstance() instead");
    }
}

void ProxySignals::onWebServiceLoginSuccess() {
    webServiceLoginSuccessSignal.dispatch();
}
void ProxySignals::onLoginFailure() {
    onLoginFailureSignal.dispatch();
}
void ProxySignals::onChangeLanguage() {
    languageChangedSingal.dispatch();
}
// The list is passed on by reference and may be empty; a listener that keeps the products beyond
// the dispatch has to copy them.
void ProxySignals::onInAppPurchaseReadySignal(const std::vector<std::string>& products) {
    inAppPurchaseReadySignal.dispatch(products);
}
void ProxySignals::OnInAppPurchaseCanceledSignal() {
    inAppPurchaseCanceledSignal.dispatch();
}
void ProxySignals::onFacebookFriendsReceivedSignal(const std::vector<FacebookFriend>& pokerFriends,
                                                   const std::vector<FacebookFriend>& nonPokerFriends) {
    facebookFriendsReceivedSignal.dispatch(pokerFriends, nonPokerFriends);
}

void ProxySignals::onUsedProductSignal(int32_t userID, int32_t seatNo, int32_t skuID) {
    usedProductSignal.dispatch(userID, seatNo, skuID);
}
void ProxySignals::onNotification() {
    notificationReceivedSignal.dispatch();
}

void ProxySignals::demoGameAssetsLoaded() {
    demoGameAssetsLoadedSignal.dispatch();
}

// The pointer is not tested here, so a null userInfo would reach the listeners as null.
void ProxySignals::onFbLoginSuccess(const std::shared_ptr<UserInfo>& userInfo) {
    fbLoginSuccess.dispatch(userInfo);
}
void ProxySignals::onFbLoginFail() {
    fbLoginFail.dispatch();
}
void ProxySignals::onWsLoginFail() {
    wsLoginFail.dispatch();
}
void ProxySignals::onFBSignOut() {
    fbSignOut.dispatch();
}
void ProxySignals::nextView(const ScreenClass& screen) {
    nextViewSignal.dispatch(screen);
}
void ProxySignals::onPokerStoreClose() {
    pokerStoreCloseSignal.dispatch();
}
void ProxySignals::onBaseInventoryClose() {
    baseInventoryCloseSignal.dispatch();
}
// This signal carries no arguments. The product and transaction ids of a purchase travel on the
// separate inAppPurchaseSuccessSignal, and neither method triggers the other.
void ProxySignals::onPurchaseSuccessSignal() {
    purchaseSuccessSignal.dispatch();
}
void ProxySignals::onDestinationTrainSelectedSignal(int32_t id) {
    destinationTrainSelectedSignal.dispatch(id);
}
void ProxySignals::onguestLoginRequirementSignal(bool isAccepted) {
    guestLoginRequirementSignal.dispatch(isAccepted);
}
void ProxySignals::onPreDefineMsgSelected(const std::string& selectedMsg) {
    preDefineMsgSelected.dispatch(selectedMsg);
}
void ProxySignals::onInAppPurchaseSuccessSignal(const std::string& productID,
                                                const std::string& transactionID) {
    inAppPurchaseSuccessSignal.dispatch(productID, transactionID);
}
void ProxySignals::welcomePopupClosed() {
    welcomePopupClosedSignal.dispatch();
}
void ProxySignals::showWelcomeScreenOnDemo() {
    showWelcomeScreenSignal.dispatch();
}
void ProxySignals::onServerConnectionSuccess() {
    serverConnectionSuccess.dispatch();
}
void ProxySignals::onDisconnectionSignal(bool status) {
    disconnectionSignal.dispatch(status);
}
void ProxySignals::onGetInventorySignal() {
    getInventorySignal.dispatch();
}
void ProxySignals::onSettingCloseSingal(bool isLanguageChanged) {
    settingCloseSignal.dispatch(isLanguageChanged);
}
void ProxySignals::onRoomJoinErrorSignal() {
    roomJoinErrorSignal.dispatch();
}
void ProxySignals::onInventoruUpdateedSignal() {
    inventoruUpdateedSignal.dispatch();
}
void ProxySignals::onStoreOpenFromInventirySignal() {
    StoreOpenFromInventirySignal.dispatch();
}
