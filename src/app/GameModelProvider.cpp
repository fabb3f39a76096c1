#include "app/GameModelProvider.h"

#include "controls/NavigationController.h"
#include "models/RoomSelectionModel.h"

rt::BeanList GameModelProvider::beans() {
    rt::BeanList beans;
    beans.add<NavigationController>();
    // Here, in this order: the pre-loading, login and lobby screen mediators, the game room's.
    beans.add<RoomSelectionModel>();
    // Here, in this order: the loading screen's mediator, the intermediate view's.
    return beans;
}

rt::ScreenRegistry GameModelProvider::screens() {
    rt::ScreenRegistry screens;
    // One line per screen class, with its sprite-sheet folder:
    //   screens.add<LoginScreenView>(ScreenIds::LoginScreenView,
    //                                ScreenIds::getSpriteSheetName(ScreenIds::LoginScreenView));
    return screens;
}
