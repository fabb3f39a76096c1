/*
 * Each method turns a plain call into one dispatch on the matching public signal, passing its
 * arguments on unchanged and in the same order. A sender fetches the shared hub through
 * getInstance() and calls a method, while listeners attach to the signal members directly, so
 * neither side needs to know the other. The methods store nothing of what they send, so a listener
 * has to be attached before the dispatch it wants to hear.
 */
#include "signals/NewGameProxySignals.h"

#include <stdexcept>

NewGameProxySignals& NewGameProxySignals::getInstance() {
    // Both statics are built on the first call and reused afterwards. The constructor tests
    // nothing but the guard's address, which is non-null here, so the guard has to be declared
    // before the instance that receives it.
    static const Guard guard;
    static NewGameProxySignals instance(&guard);
    return instance;
}

NewGameProxySignals::NewGameProxySignals(const Guard* guard) {
    if (!guard) {
        throw std::logic_error(
            "Cannot create instance of singleton class NewGameProxySignals, use getInstance() instead");
    }
}

void NewGameProxySignals::openStore() {
    openStoreSignal.dispatch();
}
void NewGameProxySignals::startGameTime(int32_t state, int32_t whereToStart) {
    startGameTimer.dispatch(state, whereToStart);
}
void NewGameProxySignals::startAnteTime(int32_t state, int32_t totalTime) {
    startAnteTimer.dispatch(state, totalTime);
}
void NewGameProxySignals::sendAnteSuccessResponse(int32_t ante, int32_t pairPlus,
                                                  const std::string& userCards) {
    // The cards travel by reference, as the signal's type says, so a listener that needs the text
    // after this dispatch must take its own copy.
    anteResponseSuccess.dispatch(ante, pairPlus, userCards);
}
void NewGameProxySignals::startPlayTime(int32_t playTime) {
    startPlayTimer.dispatch(playTime);
}
void NewGameProxySignals::sendAnteRoundTimeOut() {
    anteRoundTimeoutlSignal.dispatch();
}
void NewGameProxySignals::sendPlaySuccessResponse(const std::vector<std::string>& dealerInfo,
                                                  const std::vector<std::string>& settlement) {
    playResponseSuccess.dispatch(dealerInfo, settlement);
}
void NewGameProxySignals::sendPlayRoundTimeOut() {
    playRoundTimeoutSignal.dispatch();
}
void NewGameProxySignals::sendUserFoldSignal() {
    playerFoldSignal.dispatch();
}
void NewGameProxySignals::sendAutoGameExitSignal() {
    autoExitSignal.dispatch();
}
void NewGameProxySignals::sendGamePauseSignal() {
    pauseGameSignal.dispatch();
}
void NewGameProxySignals::sendGameResumeSignal() {
    resumeGameSignal.dispatch();
}
void NewGameProxySignals::sendRoomSelectedSignal(const std::string& dealerAsset, const std::string& roomName,
                                                 double minAnte) {
    roomSelectedSignal.dispatch(dealerAsset, roomName, minAnte);
}
void NewGameProxySignals::sendGameErrorSignal(const std::string& message) {
    gameErrorSignal.dispatch(message);
}
void NewGameProxySignals::sendPurchaseSuccess(const std::string& productId,
                                              const std::string& transactionId) {
    purchaseSuccessSignal.dispatch(productId, transactionId);
}
void NewGameProxySignals::sendAccessoryPurchaseSignal(const std::string& item, double cost) {
    accessoriPurchaseSignal.dispatch(item, cost);
}
