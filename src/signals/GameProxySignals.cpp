/*
 * Turns plain method calls into signal dispatches: a sender calls a method, and whoever listens on
 * the matching public signal gets the arguments in the same order. The methods check nothing, keep
 * no state and do not call one another, so no order of events is enforced here. Method and signal
 * names often differ, so look at the body before connecting a listener. The one value that does
 * not come from a caller is the buy-in amount.
 */
#include "signals/GameProxySignals.h"

#include <stdexcept>

namespace {
// buyinamount() takes no argument, so this constant is what listeners of buyInSignal receive from
// it.
constexpr int32_t kFixedBuyIn = 15;
}

GameProxySignals& GameProxySignals::getInstance() {
    // The guard must exist before the instance, whose constructor rejects a null pointer. Both are
    // built once, on the first call, and later calls return the same hub, so senders and listeners
    // meet on the same signals.
    static const Guard guard;
    static GameProxySignals instance(&guard);
    return instance;
}

GameProxySignals::GameProxySignals(const Guard* guard) {
    if (!guard) {
        throw std::logic_error(
            "Cannot create instance of singleton class GameProxySignals, use getInstance() instead");
    }
}

// The signal carries no user, so listeners must look the data up themselves. Store the user before
// calling this.
void GameProxySignals::userInfo() {
    UserInfoSignal.dispatch();
}
void GameProxySignals::removeTurnTimer() {
    removeTurnTimerSignal.dispatch();
}
void GameProxySignals::matchsettlement() {
    matchsettlementSignal.dispatch();
}
void GameProxySignals::roomJoined() {
    roomJoinSiganl.dispatch();
}
void GameProxySignals::timerStopped() {
    timerStoppedSignal.dispatch();
}
void GameProxySignals::toLobbyOnGameExit() {
    toLobbyOnGameExitSignal.dispatch();
}

// Title and message have the same type, so swapping them would still compile; keep the order id,
// title, message here and in the listeners.
void GameProxySignals::admMsg(int32_t playerId, const std::string& title, const std::string& message) {
    admMsgSignal.dispatch(playerId, title, message);
}
void GameProxySignals::tcpAnte(int32_t ante, int32_t globalTimer) {
    tcpAnteSignal.dispatch(ante, globalTimer);
}
void GameProxySignals::userexitroom() {
    userexitroomSignal.dispatch();
}
// The counterpart is removeCountDownTimer(), which uses a signal of its own. removeTurnTimer() is
// separate and does not reach the listeners of either.
void GameProxySignals::countdownTimerStart(int32_t state, int32_t whereToStart) {
    countDownTimerSignal.dispatch(state, whereToStart);
}
void GameProxySignals::shuffleanddeal() {
    shuffleanddealSignal.dispatch();
}
void GameProxySignals::matchover() {
    matchoverSignal.dispatch();
}
void GameProxySignals::removeCountDownTimer() {
    removecountDownSignal.dispatch();
}
void GameProxySignals::buyinfailure() {
    buyinfailureSignal.dispatch();
}
// The dealer's result is split over two signals: this one carries nothing, while dealerQualified()
// carries the card strength. A listener that needs both outcomes must connect to both.
void GameProxySignals::dealerNotQualified() {
    dealerNotQualifiedSignal.dispatch();
}
void GameProxySignals::roundended(int32_t potValue) {
    roundendedSignal.dispatch(potValue);
}
void GameProxySignals::reentry(int32_t playerId) {
    reentrySignal.dispatch(playerId);
}
// Goes out on notifyTcpPlaySignal with the play time. The similarly named notifyForPlayPanel()
// uses another signal and carries no time.
void GameProxySignals::notifyForPlay(int32_t playTime) {
    notifyTcpPlaySignal.dispatch(playTime);
}
void GameProxySignals::playRecieved(int32_t playerId) {
    playRecievedSignal.dispatch(playerId);
}
void GameProxySignals::dealerQualified(int32_t cardStrength) {
    dealerQualifiedSignal.dispatch(cardStrength);
}
void GameProxySignals::buypowerup(int32_t productId) {
    buypowerupSignal.dispatch(productId);
}
void GameProxySignals::cardstrength(int32_t playerId, int32_t handStrength) {
    cardstrengthSignal.dispatch(playerId, handStrength);
}
void GameProxySignals::sideshowRejected(int32_t invitor, int32_t invitee) {
    sideShowRejectedSignal.dispatch(invitor, invitee);
}
// The inviter comes first and the invitee second, as in sideshowRejected(). Both are plain
// integers, so the compiler would not catch a swap.
void GameProxySignals::sideShowInitiatedMessage(int32_t inviterSeatID, int32_t inviteeSeatID,
                                                const std::string& inviteType) {
    sideShowInitiatedSignal.dispatch(inviterSeatID, inviteeSeatID, inviteType);
}
void GameProxySignals::onPublicChatReceived(const std::string& name, const std::string& msg) {
    publicMsgReceived.dispatch(name, msg);
}
// The invitation is passed by reference, so a listener that needs it after the sender's object is
// gone must keep a copy.
void GameProxySignals::sfsinvitation(const Invitation& invitation) {
    sfsInvitationSignal.dispatch(invitation);
}

// Separate from playerGone(), although both carry a seat: a listener on one of the two signals
// does not hear the other.
void GameProxySignals::playerLeft(int32_t seatID) {
    playerLeftSignal.dispatch(seatID);
}
void GameProxySignals::onbuyinsuccess(const std::string& statusMessage) {
    buyinsuccessSignal.dispatch(statusMessage);
}
// Chips are a double and gold is a 32-bit integer. A balance of 3,000,000,000 chips passes
// unchanged, though it would exceed the int32_t limit of 2,147,483,647.
void GameProxySignals::accountupdated(double chips, int32_t gold) {
    updateUserAccountSignal.dispatch(chips, gold);
}
void GameProxySignals::updateInventory() {
    updateInventorySignal.dispatch();
}
void GameProxySignals::notifyForPlayPanel() {
    notifyForPlayPanelSignal.dispatch();
}

void GameProxySignals::playerJoined(int32_t seatId) {
    newplayerjoinedSignal.dispatch(seatId);
}
void GameProxySignals::seatAllotted(int32_t seatID) {
    seatallottedSignal.dispatch(seatID);
}
void GameProxySignals::playerGone(int32_t seatID) {
    playerGoneSignal.dispatch(seatID);
}
// The seat comes first and the timeout second, the same layout as matchstarted(), so one handler
// signature fits both signals.
void GameProxySignals::turnOver(int32_t seatId, int32_t timeOut) {
    turnOverSignal.dispatch(seatId, timeOut);
}
void GameProxySignals::matchstarted(int32_t currentTurnSeatId, int32_t timeOut) {
    matchstartedSignal.dispatch(currentTurnSeatId, timeOut);
}
void GameProxySignals::matchstarting() {
    matchstartingSignal.dispatch();
}
void GameProxySignals::startante(int32_t anteAmount) {
    startanteSignal.dispatch(anteAmount);
}
void GameProxySignals::chaal(int32_t seatId) {
    chaalSignal.dispatch(seatId);
}
// This one carries both ids, player first. chaal() and betallin() identify the player by seat
// only, while seen() and seeonecard() use the player id, so a listener must not treat the numbers
// as interchangeable.
void GameProxySignals::folded(int32_t playerId, int32_t seatId) {
    foldedSignal.dispatch(playerId, seatId);
}
void GameProxySignals::oppbuyin(int32_t playerId) {
    oppbuyinSignal.dispatch(playerId);
}
void GameProxySignals::mycards() {
    mycardsSignal.dispatch();
}
void GameProxySignals::buyinamount() {
    buyInSignal.dispatch(kFixedBuyIn);
}
void GameProxySignals::turnPanel() {
    turnPanelSiganl.dispatch();
}
void GameProxySignals::utilityPanel() {
    utilityPanelSignal.dispatch();
}
void GameProxySignals::powerPanel() {
    powerPanelSignal.dispatch();
}
void GameProxySignals::buychips() {
    buyChipsSignal.dispatch();
}
void GameProxySignals::gameover() {
    gameOverSignal.dispatch();
}
void GameProxySignals::showenabled() {
    showEnabledSignal.dispatch();
}
void GameProxySignals::sideshowenabled() {
    sideShowEnabledSignal.dispatch();
}
void GameProxySignals::tryagain() {
    tryAgainSignal.dispatch();
}
void GameProxySignals::seen(int32_t playerId) {
    seenSignal.dispatch(playerId);
}
void GameProxySignals::betallin(int32_t seatId) {
    betallinSignal.dispatch(seatId);
}
void GameProxySignals::seeonecard(int32_t playerId) {
    seeoneSignal.dispatch(playerId);
}
void GameProxySignals::showBuyInPopUp() {
    showBuyInPopupSignal.dispatch();
}
// Both numbers are seats, winner first; a swap would compile and reverse the result.
void GameProxySignals::sideShowResults(int32_t winnerSeatId, int32_t loserSeatId) {
    sideShowResultsSignal.dispatch(winnerSeatId, loserSeatId);
}
void GameProxySignals::onPlayerChatCloseSignal() {
    playerChatCloseSignal.dispatch();
}
void GameProxySignals::showinitiated(int32_t playerId) {
    showinitiatedSignal.dispatch(playerId);
}
void GameProxySignals::onActivitySignalSkip(double activityID) {
    activitySkipSignal.dispatch(activityID);
}
void GameProxySignals::demoClosedOnLobby() {
    demoClosedOnLobbySignal.dispatch();
}
void GameProxySignals::gameMiddleJoin(int32_t seatId) {
    gamemiddlejoinSignal.dispatch(seatId);
}
// Reports one player's ante by player id. tcpAnte() is a different event, carrying the ante and
// the global timer.
void GameProxySignals::anteRecieved(int32_t playerId) {
    tcpAnteRecievedSignal.dispatch(playerId);
}
void GameProxySignals::showAllPlayersCards() {
    showAllPlayersCardsSignal.dispatch();
}
// Carries no amount, so listeners must read the balance elsewhere, and it has to be up to date
// before this call. accountupdated() is the variant that passes the numbers along.
void GameProxySignals::updateChips() {
    updateUserChipsSignal.dispatch();
}
