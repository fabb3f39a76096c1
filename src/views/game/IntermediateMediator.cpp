#include "views/game/IntermediateMediator.h"

#include <memory>

#include "app/Constants.h"
#include "models/MainModel.h"
#include "mvc/ViewHookRegistry.h"
#include "views/ScreenIds.h"
#include "views/game/IntermediateView.h"

void IntermediateMediator::registerViewHooks(rt::ViewHookRegistry& hooks) {
    hooks.onViewAdded(ScreenIds::IntermediateView, this, &IntermediateMediator::viewAdded);
}

void IntermediateMediator::viewAdded(IntermediateView& view) {
    auto& model = MainModel::getInstance();
    model.CurrentView = view.shared_from_this();
    if (!view.hasChangeRoomID()) return;
    // A room change carries only the room's id: the dealer and the minimum ante of the room in force
    // stay, and the game room opens when the service answers.
    model.setNextView(ScreenIds::GameRoomVw);
    joinRoom(Constants::roomDealer, view.ChangeRoomID(), Constants::roomMinAnte);
}
