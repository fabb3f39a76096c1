#pragma once
// The hub that hands the signed-in user over after login and carries the table's remove-turn-timer,
// match-settlement and leave-for-the-lobby events. Most other members belong to the multi-player
// match service, which the game does not connect to: they are kept so that its message handlers and
// the screens that listen to them still have their signals.
#include <cstdint>
#include <string>

#include "core/Signal.h"
#include "signals/Invitation.h"

class GameProxySignals {
    struct Guard {};

public:
    // The one hub, created on first use.
    static GameProxySignals& getInstance();

    // Only getInstance() can name the guard; any other construction (a null guard) throws.
    explicit GameProxySignals(const Guard* guard);
    GameProxySignals(const GameProxySignals&) = delete;
    GameProxySignals& operator=(const GameProxySignals&) = delete;

    // The game's own events.
    rt::Signal<> UserInfoSignal;
    rt::Signal<> removeTurnTimerSignal;
    rt::Signal<> matchsettlementSignal;
    rt::Signal<> roomJoinSiganl;
    rt::Signal<> timerStoppedSignal;
    rt::Signal<> toLobbyOnGameExitSignal;

    // Events of the match service's messages.
    // (playerId, title, message)
    rt::Signal<int32_t, const std::string&, const std::string&> admMsgSignal;
    // (ante, globalTimer)
    rt::Signal<int32_t, int32_t> tcpAnteSignal;
    rt::Signal<> userexitroomSignal;
    // (state, whereToStart)
    rt::Signal<int32_t, int32_t> countDownTimerSignal;
    rt::Signal<> shuffleanddealSignal;
    rt::Signal<> matchoverSignal;
    rt::Signal<> removecountDownSignal;
    rt::Signal<> buyinfailureSignal;
    rt::Signal<> dealerNotQualifiedSignal;
    // (potValue)
    rt::Signal<int32_t> roundendedSignal;
    // (playerId)
    rt::Signal<int32_t> reentrySignal;
    // (playTime)
    rt::Signal<int32_t> notifyTcpPlaySignal;
    // (playerId)
    rt::Signal<int32_t> playRecievedSignal;
    // (cardStrength)
    rt::Signal<int32_t> dealerQualifiedSignal;
    // (productId)
    rt::Signal<int32_t> buypowerupSignal;
    // (playerId, handStrength)
    rt::Signal<int32_t, int32_t> cardstrengthSignal;
    // (invitor, invitee)
    rt::Signal<int32_t, int32_t> sideShowRejectedSignal;
    // (inviterSeatID, inviteeSeatID, inviteType)
    rt::Signal<int32_t, int32_t, const std::string&> sideShowInitiatedSignal;
    // (name, msg)
    rt::Signal<const std::string&, const std::string&> publicMsgReceived;
    rt::Signal<const Invitation&> sfsInvitationSignal;

    // Listened to, though nothing sends them.
    // (seatID)
    rt::Signal<int32_t> playerLeftSignal;
    // (statusMessage)
    rt::Signal<const std::string&> buyinsuccessSignal;
    // (chips, gold)
    rt::Signal<double, int32_t> updateUserAccountSignal;
    rt::Signal<> updateInventorySignal;
    rt::Signal<> notifyForPlayPanelSignal;

    // Neither sent nor listened to.
    rt::Signal<int32_t> newplayerjoinedSignal;        // (seatId)
    rt::Signal<int32_t> seatallottedSignal;           // (seatID)
    rt::Signal<int32_t> playerGoneSignal;             // (seatID)
    rt::Signal<int32_t, int32_t> turnOverSignal;      // (seatId, timeOut)
    rt::Signal<int32_t, int32_t> matchstartedSignal;  // (currentTurnSeatId, timeOut)
    rt::Signal<> matchstartingSignal;
    rt::Signal<int32_t> startanteSignal;        // (anteAmount)
    rt::Signal<int32_t> chaalSignal;            // (seatId)
    rt::Signal<int32_t, int32_t> foldedSignal;  // (playerId, seatId)
    rt::Signal<int32_t> oppbuyinSignal;         // (playerId)
    rt::Signal<> mycardsSignal;
    rt::Signal<int32_t> buyInSignal;  // (amount)
    rt::Signal<> turnPanelSiganl;
    rt::Signal<> utilityPanelSignal;
    rt::Signal<> powerPanelSignal;
    rt::Signal<> buyChipsSignal;
    rt::Signal<> gameOverSignal;
    rt::Signal<> showEnabledSignal;
    rt::Signal<> sideShowEnabledSignal;
    rt::Signal<> tryAgainSignal;
    rt::Signal<int32_t> seenSignal;      // (playerId)
    rt::Signal<int32_t> betallinSignal;  // (seatId)
    rt::Signal<int32_t> seeoneSignal;    // (playerId)
    rt::Signal<> showBuyInPopupSignal;
    rt::Signal<int32_t, int32_t> sideShowResultsSignal;  // (winnerSeatId, loserSeatId)
    rt::Signal<> playerChatCloseSignal;
    rt::Signal<int32_t> showinitiatedSignal;  // (playerId)
    rt::Signal<double> activitySkipSignal;    // (activityID)
    rt::Signal<> demoClosedOnLobbySignal;
    rt::Signal<int32_t> gamemiddlejoinSignal;   // (seatId)
    rt::Signal<int32_t> tcpAnteRecievedSignal;  // (playerId)
    rt::Signal<> showAllPlayersCardsSignal;
    rt::Signal<> updateUserChipsSignal;

    void userInfo();
    void removeTurnTimer();
    void matchsettlement();
    void roomJoined();
    void timerStopped();
    void toLobbyOnGameExit();

    void admMsg(int32_t playerId, const std::string& title, const std::string& message);
    void tcpAnte(int32_t ante, int32_t globalTimer);
    void userexitroom();
    void countdownTimerStart(int32_t state, int32_t whereToStart);
    void shuffleanddeal();
    void matchover();
    void removeCountDownTimer();
    void buyinfailure();
    void dealerNotQualified();
    void roundended(int32_t potValue);
    void reentry(int32_t playerId);
    void notifyForPlay(int32_t playTime);
    void playRecieved(int32_t playerId);
    void dealerQualified(int32_t cardStrength);
    void buypowerup(int32_t productId);
    void cardstrength(int32_t playerId, int32_t handStrength);
    void sideshowRejected(int32_t invitor, int32_t invitee);
    void sideShowInitiatedMessage(int32_t inviterSeatID, int32_t inviteeSeatID,
                                  const std::string& inviteType);
    void onPublicChatReceived(const std::string& name, const std::string& msg);
    void sfsinvitation(const Invitation& invitation);

    void playerLeft(int32_t seatID);
    void onbuyinsuccess(const std::string& statusMessage);
    void accountupdated(double chips, int32_t gold);
    void updateInventory();
    void notifyForPlayPanel();

    void playerJoined(int32_t seatId);
    void seatAllotted(int32_t seatID);
    void playerGone(int32_t seatID);
    void turnOver(int32_t seatId, int32_t timeOut);
    void matchstarted(int32_t currentTurnSeatId, int32_t timeOut);
    void matchstarting();
    void startante(int32_t anteAmount);
    void chaal(int32_t seatId);
    void folded(int32_t playerId, int32_t seatId);
    void oppbuyin(int32_t playerId);
    void mycards();
    // The buy-in amount is fixed: it always sends 15.
    void buyinamount();
    void turnPanel();
    void utilityPanel();
    void powerPanel();
    void buychips();
    void gameover();
    void showenabled();
    void sideshowenabled();
    void tryagain();
    void seen(int32_t playerId);
    void betallin(int32_t seatId);
    void seeonecard(int32_t playerId);
    void showBuyInPopUp();
    void sideShowResults(int32_t winnerSeatId, int32_t loserSeatId);
    void onPlayerChatCloseSignal();
    void showinitiated(int32_t playerId);
    void onActivitySignalSkip(double activityID);
    void demoClosedOnLobby();
    void gameMiddleJoin(int32_t seatId);
    void anteRecieved(int32_t playerId);
    void showAllPlayersCards();
    void updateChips();
};
