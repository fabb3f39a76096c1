/*
 * Runs the player's last decision of a hand, from the two buttons through the service request to
 * the table's signals. The Fold button and the play time-out meet in fold; Play has its own path
 * because it checks the balance first. Both end in sendRequest, whose callbacks hold the panel
 * weakly and bring the outcome back to a static success handler or to the failure handler. The
 * request flag is set once and not cleared here, so a panel serves a single hand.
 */
#include "controls/PlayRoundPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "app/Constants.h"
#include "core/Trace.h"
#include "display/Button.h"
#include "display/Events.h"
#include "models/MainModel.h"
#include "models/UserInfo.h"
#include "net/HttpRequest.h"
#include "net/Json.h"
#include "signals/GameProxySignals.h"
#include "signals/GameServerProxy.h"
#include "signals/NewGameProxySignals.h"
#include "utils/IterativeAssetManager.h"
#include "utils/TextHandler.h"
#include "views/game/tableview/TableVw.h"

PlayRoundPanel::PlayRoundPanel(const std::shared_ptr<TableVw>& tableVw)
    : TableControlPanel(tableVw), userInfo(MainModel::getInstance().userInfo) {
    _playBtn = makeButton("_playBtn", "play_btn", "playRoundPanel/playbtn");
    _playBtn->addEventListener(rt::Events::TRIGGERED, this, &PlayRoundPanel::onPlay);
    _foldBtn = makeButton("_foldBtn", "fold_btn", "playRoundPanel/foldbtn");
    _foldBtn->addEventListener(rt::Events::TRIGGERED, this, &PlayRoundPanel::onFold);
    slideIn(SLIDE_SECONDS, rt::Transition::EaseIn);

    _hubConnections +=
        GameProxySignals::getInstance().matchsettlementSignal.add(this, &PlayRoundPanel::onMatchSettlement);
    // The time-out connection is kept on its own so that an outcome can drop it alone, leaving the
    // settlement listener in place. It also joins the group, so that cleaning up the panel drops
    // it when no outcome ever came.
    _timeoutConnection = NewGameProxySignals::getInstance().playRoundTimeoutSignal.add(
        this, &PlayRoundPanel::onPlayRoundTimeOut);
    _hubConnections += _timeoutConnection;
}

PlayRoundPanel::~PlayRoundPanel() = default;

std::shared_ptr<rt::Button> PlayRoundPanel::makeButton(const std::string& name, const std::string& texture,
                                                       const std::string& element) {
    auto button = std::make_shared<rt::Button>(IterativeAssetManager::getInstance().getTexture(texture));
    button->setName(name);
    const rt::Point at = place(element);
    button->setPosition(at.x, at.y);
    _panelContainer->addChild(button);
    return button;
}

void PlayRoundPanel::disableAllButtons() {
    collapsePanel(SLIDE_SECONDS, rt::Transition::EaseInOut);
    if (_playBtn) _playBtn->setEnabled(false);
    if (_foldBtn) _foldBtn->setEnabled(false);
}

void PlayRoundPanel::onPlay(rt::Event&) {
    if (_requestSent) return;
    GameProxySignals::getInstance().removeTurnTimer();
    Constants::Fold_Count = 0;
    // The play bet equals the hand's ante, and the balance already has the ante taken off.
    auto table = _tableVw.lock();
    // With the table gone or an ante of 0 the bet counts as 1, so a player with 0 chips is still
    // sent to the refill. With an ante of 50, a balance of 40 is refused and a balance of 50
    // passes.
    const int32_t playBet = std::max<int32_t>(table ? table->matchAnte() : 0, 1);
    if (!userInfo || userInfo->chips < playBet) {
        NewGameProxySignals::getInstance().sendGameErrorSignal(
            TextHandler::getInstance().getText(REFILL_TEXT_ID));
        // Leaves before the request flag is set and with both buttons enabled, so the player can
        // press Play again or fold.
        return;
    }
    // Unlike a fold, Play only disables the buttons and leaves them in view; onMatchSettlement
    // slides them out later.
    _playBtn->setEnabled(false);
    _foldBtn->setEnabled(false);
    sendRequest("1");
}

void PlayRoundPanel::onFold(rt::Event&) {
    fold();
}

void PlayRoundPanel::onPlayRoundTimeOut() {
    if (!tableIsLive()) return;
    fold();
}

void PlayRoundPanel::fold() {
    // Keeps a time-out that fires after a press from sending a second request for the hand.
    if (_requestSent) return;
    disableAllButtons();
    GameProxySignals::getInstance().removeTurnTimer();
    NewGameProxySignals::getInstance().sendUserFoldSignal();
    sendRequest("0");
}

// After a fold this is the second call of disableAllButtons. That does no harm: collapsePanel
// returns at once if the first slide has already removed the container, and otherwise replaces the
// running slide.
void PlayRoundPanel::onMatchSettlement() {
    if (!tableIsLive()) return;
    disableAllButtons();
}

void PlayRoundPanel::sendRequest(const std::string& play) {
    _requestSent = true;
    // shared_from_this needs a shared_ptr that already owns the panel, so no request can be sent
    // from the constructor. Holding the panel weakly lets it be destroyed while the request is
    // still under way.
    std::weak_ptr<PlayRoundPanel> panel = std::static_pointer_cast<PlayRoundPanel>(shared_from_this());
    // The handler owns its own lifetime token, so the answer is heard as long as its request lives.
    auto life = std::make_shared<int>(0);
    // The listeners are registered under the token's address, not the panel's, so
    // detachFromLoader, which removes by the panel's address, does not take them off. The outcome
    // callbacks have to do it themselves.
    auto detach = [life] {
        if (auto& loader = GameServerProxy::getInstance().myLoader)
            loader->removeEventListenersOf(life.get());
    };
    GameServerProxy::getInstance().playRoundService(
        play,
        ServiceCallback(life,
                        [life, panel, detach](rt::Event& event) {
                            detach();
                            onPlayRoundeSucess(panel, event);
                        }),
        ServiceCallback(life, [life, panel, detach](rt::Event& event) {
            detach();
            if (auto alive = panel.lock()) alive->onPlayRoundFailed(event);
        }));
}

void PlayRoundPanel::onPlayRoundFailed(rt::Event& event) {
    _timeoutConnection.disconnect();
    rt::trace(CLASS_NAME + " : the play request failed (" + event.type() + ")");
    raiseGameError(NO_ANSWER);
}

void PlayRoundPanel::onPlayRoundeSucess(const std::weak_ptr<PlayRoundPanel>& weakPanel, rt::Event& event) {
    // The lock is held to the end of the handler, so the panel outlives the signals sent below
    // even if a listener drops the last other reference to it.
    auto panel = weakPanel.lock();
    if (panel) panel->_timeoutConnection.disconnect();
    const auto answer = roundAnswer(event, "onPlayRoundeSucess");
    if (!answer) {
        if (panel) panel->raiseGameError(UNKNOWN_ANSWER);
        return;
    }
    const std::string status = rt::jsonTextOr(*answer, "status");
    if (status == "ok") {
        // The balance as a whole number; a chips value that is missing, not a number or beyond the
        // balance's range leaves the balance as it was.
        const auto chips = rt::jsonDouble(*answer, "chips");
        // Written to the stored player record too, so a relaunch shows the service's balance.
        if (chips) MainModel::getInstance().setUserChips(*chips);
        // Only now does the panel matter: the balance is already stored, so listeners of the
        // signals that follow read the new amount.
        if (!panel) return;
        auto text = [&](const char* key) { return rt::jsonTextOr(*answer, key); };
        // The values travel without their keys, so their positions are the contract with the
        // listeners: cards then qualification, and ante, play, pair plus and ante bonus wins.
        panel->passOn({text("dcards"), text("dqualify")},
                      {text("winante"), text("winplay"), text("winpp"), text("winantebonus")});
    } else if (!panel) {
        return;
    } else if (status == "error") {
        panel->raiseGameError(RESULT_ERROR);
    } else {
        rt::trace(CLASS_NAME + " : the play answer's status is \"" + status + "\"");
        panel->raiseGameError(UNKNOWN_ANSWER);
    }
}

void PlayRoundPanel::passOn(const std::vector<std::string>& dealerInfo,
                            const std::vector<std::string>& settlement) {
    // The results go out before the settlement, so listeners already have the amounts when the
    // settlement starts.
    NewGameProxySignals::getInstance().sendPlaySuccessResponse(dealerInfo, settlement);
    GameProxySignals::getInstance().matchsettlement();
}
