/*
 * Builds the two tables the framework starts from: the beans it wires together and the screens it
 * can create by id. Both are made afresh and returned by value, so a caller may keep or move its
 * table without affecting a later call.
 */
#include "app/GameModelProvider.h"

#include "controls/NavigationController.h"
#include "models/RoomSelectionModel.h"
#include "views/LoadingScreenVw.h"
#include "views/LobbyScreenVw.h"
#include "views/PreLoadingScreenView.h"
#include "views/ScreenIds.h"
#include "views/game/GameRoomMediator.h"
#include "views/game/GameRoomVw.h"
#include "views/game/IntermediateMediator.h"
#include "views/game/IntermediateView.h"
#include "views/mediators/LoadingScreenMediator.h"
#include "views/mediators/LobbyScreenMediator.h"
#include "views/mediators/PreLoadingScreenMediator.h"

// The order of these lines is the wiring order, so moving one changes what is already wired when a
// bean's turn comes.
rt::BeanList GameModelProvider::beans() {
    rt::BeanList beans;
    beans.add<NavigationController>();
    beans.add<PreLoadingScreenMediator>();
    // Here: the login screen's mediator.
    beans.add<LobbyScreenMediator>();
    beans.add<GameRoomMediator>();
    beans.add<RoomSelectionModel>();
    beans.add<LoadingScreenMediator>();
    beans.add<IntermediateMediator>();
    return beans;
}

rt::ScreenRegistry GameModelProvider::screens() {
    rt::ScreenRegistry screens;
    // One line per screen class, with its sprite-sheet folder.
    screens.add<PreLoadingScreenView>(ScreenIds::PreLoadingScreenView,
                                      ScreenIds::getSpriteSheetName(ScreenIds::PreLoadingScreenView));
    screens.add<LobbyScreenVw>(ScreenIds::LobbyScreenVw,
                               ScreenIds::getSpriteSheetName(ScreenIds::LobbyScreenVw));
    screens.add<LoadingScreenVw>(ScreenIds::LoadingScreenVw,
                                 ScreenIds::getSpriteSheetName(ScreenIds::LoadingScreenVw));
    // This screen names its sprite-sheet folder itself; the other screens look theirs up in
    // ScreenIds by the same id they register under.
    screens.add<GameRoomVw>(ScreenIds::GameRoomVw, GameRoomVw::getSpriteSheetName());
    screens.add<IntermediateView>(ScreenIds::IntermediateView,
                                  ScreenIds::getSpriteSheetName(ScreenIds::IntermediateView));
    return screens;
}
