#pragma once
// The hub of login results, the language-changed notice, billing readiness and cancel, and the
// social-network friends lists. The remaining members are kept for screens of the game's earlier
// versions.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Signal.h"
#include "models/FacebookFriend.h"
#include "models/ScreenClass.h"
#include "models/UserInfo.h"

class ProxySignals {
    struct Guard {};

public:
    // The one hub, created on first use.
    static ProxySignals& getInstance();

    // Only getInstance() can name the guard; any other construction (a null guard) throws.
    explicit ProxySignals(const Guard* guard);
    ProxySignals(const ProxySignals&) = delete;
    ProxySignals& operator=(const ProxySignals&) = delete;

    rt::Signal<> webServiceLoginSuccessSignal;
    rt::Signal<> onLoginFailureSignal;
    rt::Signal<> languageChangedSingal;
    // (products)
    rt::Signal<const std::vector<std::string>&> inAppPurchaseReadySignal;
    rt::Signal<> inAppPurchaseCanceledSignal;
    // (pokerFriends: friends who have the game, nonPokerFriends: those who do not)
    rt::Signal<const std::vector<FacebookFriend>&, const std::vector<FacebookFriend>&>
        facebookFriendsReceivedSignal;

    // Events of the match service's messages.
    // (userID, seatNo, skuID)
    rt::Signal<int32_t, int32_t, int32_t> usedProductSignal;
    rt::Signal<> notificationReceivedSignal;

    // Listened to, though nothing sends it.
    rt::Signal<> demoGameAssetsLoadedSignal;

    // Neither sent nor listened to.
    rt::Signal<const std::shared_ptr<UserInfo>&> fbLoginSuccess;
    rt::Signal<> fbLoginFail;
    rt::Signal<> wsLoginFail;
    rt::Signal<> fbSignOut;
    rt::Signal<const ScreenClass&> nextViewSignal;
    rt::Signal<> pokerStoreCloseSignal;
    rt::Signal<> baseInventoryCloseSignal;
    rt::Signal<> purchaseSuccessSignal;
    rt::Signal<int32_t> destinationTrainSelectedSignal;   // (id)
    rt::Signal<bool> guestLoginRequirementSignal;         // (isAccepted)
    rt::Signal<const std::string&> preDefineMsgSelected;  // (selectedMsg)
    rt::Signal<const std::string&, const std::string&>
        inAppPurchaseSuccessSignal;  // (productID, transactionID)
    rt::Signal<> welcomePopupClosedSignal;
    rt::Signal<> showWelcomeScreenSignal;
    rt::Signal<> serverConnectionSuccess;
    rt::Signal<bool> disconnectionSignal;  // (status)
    rt::Signal<> getInventorySignal;
    rt::Signal<bool> settingCloseSignal;  // (isLanguageChanged)
    rt::Signal<> roomJoinErrorSignal;
    rt::Signal<> inventoruUpdateedSignal;
    rt::Signal<> StoreOpenFromInventirySignal;

    void onWebServiceLoginSuccess();
    void onLoginFailure();
    void onChangeLanguage();
    void onInAppPurchaseReadySignal(const std::vector<std::string>& products);
    void OnInAppPurchaseCanceledSignal();
    void onFacebookFriendsReceivedSignal(const std::vector<FacebookFriend>& pokerFriends,
                                         const std::vector<FacebookFriend>& nonPokerFriends);

    void onUsedProductSignal(int32_t userID, int32_t seatNo, int32_t skuID);
    void onNotification();

    void demoGameAssetsLoaded();

    void onFbLoginSuccess(const std::shared_ptr<UserInfo>& userInfo);
    void onFbLoginFail();
    void onWsLoginFail();
    void onFBSignOut();
    void nextView(const ScreenClass& screen);
    void onPokerStoreClose();
    void onBaseInventoryClose();
    void onPurchaseSuccessSignal();
    void onDestinationTrainSelectedSignal(int32_t id);
    void onguestLoginRequirementSignal(bool isAccepted);
    void onPreDefineMsgSelected(const std::string& selectedMsg);
    void onInAppPurchaseSuccessSignal(const std::string& productID, const std::string& transactionID);
    void welcomePopupClosed();
    void showWelcomeScreenOnDemo();
    void onServerConnectionSuccess();
    void onDisconnectionSignal(bool status);
    void onGetInventorySignal();
    void onSettingCloseSingal(bool isLanguageChanged);
    void onRoomJoinErrorSignal();
    void onInventoruUpdateedSignal();
    void onStoreOpenFromInventirySignal();
};
