/*
 * Ties a table's lifetime to the shared signal hub and the layout. Construction takes a pointer to
 * the one parsed layout, which the table does not own, and starts the in-game sound; dispose cuts
 * the hub's table signals, and onCountDownTimer can put up a countdown in between.
 */
#include "views/game/tableview/TableVw.h"

#include "app/Constants.h"
#include "assets/AssetNames.h"
#include "audio/SoundDirector.h"
#include "signals/GameProxySignals.h"
#include "utils/ElementsInfo.h"
#include "utils/IterativeAssetManager.h"
#include "utils/LayoutScale.h"
#include "views/game/tableview/NewCountDownView.h"

TableVw::TableVw() : gameScreen(&ElementsInfo::getInstance().gameScreen()) {
    createGameFactory();
    SoundDirector::getInstance().playInGameSFX();
}

TableVw::~TableVw() = default;

void TableVw::dispose() {
    // The hub is shared and removeAll drops every listener, not just this table's, so a second
    // call after a new table has connected would silence that table too.
    if (_tableDisposed) return;
    _tableDisposed = true;
    auto& hub = GameProxySignals::getInstance();
    hub.seatallottedSignal.removeAll();
    hub.newplayerjoinedSignal.removeAll();
    hub.playerLeftSignal.removeAll();
    hub.playerGoneSignal.removeAll();
    hub.countDownTimerSignal.removeAll();
    hub.removecountDownSignal.removeAll();
    hub.turnOverSignal.removeAll();
    hub.matchstartedSignal.removeAll();
    hub.matchstartingSignal.removeAll();
    hub.startanteSignal.removeAll();
    hub.shuffleanddealSignal.removeAll();
    hub.chaalSignal.removeAll();
    hub.foldedSignal.removeAll();
    hub.buyInSignal.removeAll();
    hub.oppbuyinSignal.removeAll();
    hub.matchoverSignal.removeAll();
    hub.matchsettlementSignal.removeAll();
    hub.roundendedSignal.removeAll();
    hub.mycardsSignal.removeAll();
    hub.admMsgSignal.removeAll();
}

void TableVw::unloadTextures() {
    auto& assets = IterativeAssetManager::getInstance();
    assets.removeTexture(AssetNames::strength_bar);
    assets.removeTexture(AssetNames::strength_indicator);
    assets.removeTexture("bluechip");
}

void TableVw::onCountDownTimer(int32_t state, int32_t whereToStart, const std::string& customMsg) {
    // A count of 0 or less leaves the present countdown as it is and plays no cue.
    if (whereToStart <= 0) return;
    const LayoutScale scale = LayoutScale::current();
    const auto& info = ElementsInfo::getInstance();
    _countDownView = std::make_shared<NewCountDownView>(state, whereToStart, customMsg);
    // Scaled per axis: a layout x of 100 with an X scale of 1.5 gives 150.
    _countDownView->setPosition(info.value("timetext", "x") * scale.xScale(),
                                info.value("timetext", "y") * scale.yScale());
    addChild(_countDownView);
    SoundDirector::getInstance().playGameWaiting();
}
