/*
 * Assembles the game room and takes it apart again. The black ground goes in first, then the
 * table, and the back button last so that it stays on top; the start countdown and an ad request
 * follow. Both this screen and its mediator can dispose the table, and whichever does so empties
 * the pointer to keep disposal to a single time.
 */
#include "views/game/GameRoomVw.h"

#include <algorithm>

#include "app/Constants.h"
#include "audio/SoundDirector.h"
#include "display/Button.h"
#include "display/Quad.h"
#include "signals/NewGameProxySignals.h"
#include "utils/IterativeAssetManager.h"
#include "utils/LayoutScale.h"
#include "views/ScreenIds.h"
#include "views/game/tableview/VadedArurOdiduTableVw.h"

GameRoomVw::GameRoomVw(const std::any& params) : CommonView(params) {
    setName(CLASS_NAME);
}

GameRoomVw::~GameRoomVw() = default;

std::string GameRoomVw::getSpriteSheetName() {
    return ScreenIds::getSpriteSheetName(ScreenIds::GameRoomVw);
}

void GameRoomVw::postConstruct() {
    drawScreenElements();
    SoundDirector::getInstance().playLobbyScreenSFX();
}

void GameRoomVw::drawScreenElements() {
    // The floor of 1 keeps the quad from having no area: a stage of 0 by 0 gives a 1 by 1 quad.
    _background = std::make_shared<rt::Quad>(std::max(1, Constants::stageWidth),
                                             std::max(1, Constants::stageHeight), 0x000000);
    _background->setName("background");
    addChild(_background);
    createTableVw();

    const LayoutScale scale = LayoutScale::current();
    auto texture = IterativeAssetManager::getInstance().getTexture("backbtn");
    returnBtn = std::make_shared<rt::Button>(texture);
    returnBtn->setName("returnBtn");
    const rt::Point at = scale.placeByAxisScale(20, 55);
    returnBtn->setPosition(at.x, at.y);
    addChild(returnBtn);

    // Started only after the table has been created and added.
    NewGameProxySignals::getInstance().startGameTime(0, START_COUNTDOWN_SECONDS);
    showAd();
}

void GameRoomVw::createTableVw() {
    // shared_from_this needs an existing shared owner, so this cannot run from the constructor;
    // postConstruct leads here instead.
    auto self = std::static_pointer_cast<GameRoomVw>(shared_from_this());
    _tableView = std::make_shared<VadedArurOdiduTableVw>(self);
    // The count is global and would otherwise carry over from the previous table.
    Constants::Fold_Count = 0;
    addChild(_tableView);
}

void GameRoomVw::preDestroy() {
    // Already null when the mediator has disposed the table on the way out.
    if (_tableView) _tableView->dispose();
    _tableView.reset();
    removeChildren(0, -1, true);
}
