#pragma once
// The hub of the single-player hand: room choice, the timed phases of a hand, the service's ante and
// play answers, fold, automatic exit, pause, game errors, the chips-store opening and the purchases.
// Senders never hold their listeners; every dispatch runs all listeners before it returns.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Signal.h"

class NewGameProxySignals {
    struct Guard {};

public:
    // The one hub, created on first use.
    static NewGameProxySignals& getInstance();

    // Only getInstance() can name the guard; any other construction (a null guard) throws.
    explicit NewGameProxySignals(const Guard* guard);
    NewGameProxySignals(const NewGameProxySignals&) = delete;
    NewGameProxySignals& operator=(const NewGameProxySignals&) = delete;

    rt::Signal<> openStoreSignal;
    // (state, whereToStart)
    rt::Signal<int32_t, int32_t> startGameTimer;
    // (state, totalTime)
    rt::Signal<int32_t, int32_t> startAnteTimer;
    // (ante, pairPlus, userCards)
    rt::Signal<int32_t, int32_t, const std::string&> anteResponseSuccess;
    // (playTime)
    rt::Signal<int32_t> startPlayTimer;
    rt::Signal<> anteRoundTimeoutlSignal;
    // (dealerInfo: dealer's cards, qualifies flag; settlement: ante, play, pair plus, ante bonus wins)
    rt::Signal<const std::vector<std::string>&, const std::vector<std::string>&> playResponseSuccess;
    rt::Signal<> playRoundTimeoutSignal;
    rt::Signal<> playerFoldSignal;
    rt::Signal<> autoExitSignal;
    rt::Signal<> pauseGameSignal;
    rt::Signal<> resumeGameSignal;
    // (dealerAsset, roomName, minAnte)
    rt::Signal<const std::string&, const std::string&, double> roomSelectedSignal;
    // (message)
    rt::Signal<const std::string&> gameErrorSignal;
    // (productId, transactionId)
    rt::Signal<const std::string&, const std::string&> purchaseSuccessSignal;
    // (item, cost)
    rt::Signal<const std::string&, double> accessoriPurchaseSignal;

    void openStore();
    void startGameTime(int32_t state, int32_t whereToStart);
    void startAnteTime(int32_t state, int32_t totalTime);
    void sendAnteSuccessResponse(int32_t ante, int32_t pairPlus, const std::string& userCards);
    void startPlayTime(int32_t playTime);
    void sendAnteRoundTimeOut();
    void sendPlaySuccessResponse(const std::vector<std::string>& dealerInfo,
                                 const std::vector<std::string>& settlement);
    void sendPlayRoundTimeOut();
    void sendUserFoldSignal();
    void sendAutoGameExitSignal();
    void sendGamePauseSignal();
    void sendGameResumeSignal();
    void sendRoomSelectedSignal(const std::string& dealerAsset, const std::string& roomName, double minAnte);
    void sendGameErrorSignal(const std::string& message);
    void sendPurchaseSuccess(const std::string& productId, const std::string& transactionId);
    void sendAccessoryPurchaseSignal(const std::string& item, double cost);
};
