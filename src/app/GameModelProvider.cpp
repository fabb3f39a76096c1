#include "app/GameModelProvider.h"

#include "app/Constants.h"
#include "app/SNManagerFactory.h"
#include "app/TransactionManagerFactory.h"
#include "apppurchase/GooglePurchase.h"
#include "apppurchase/PurchaseCredit.h"
#include "controls/NavigationController.h"
#include "models/RoomSelectionModel.h"
#include "views/LoadingScreenVw.h"
#include "views/LobbyScreenVw.h"
#include "views/PreLoadingScreenView.h"
#include "views/ScreenIds.h"
#include "views/login/LoginScreenView.h"
#include "views/game/GameRoomMediator.h"
#include "views/game/GameRoomVw.h"
#include "views/game/IntermediateMediator.h"
#include "views/game/IntermediateView.h"
#include "views/mediators/LoadingScreenMediator.h"
#include "views/mediators/LobbyScreenMediator.h"
#include "views/mediators/LoginScreenMediator.h"
#include "views/mediators/PreLoadingScreenMediator.h"
#include "views/settings/SettingsView.h"
#include "views/stores/StoreOverlays.h"
#include "viral/AdvanceFBManager.h"
#include "viral/AndroidGuestManager.h"
#include "viral/FBViralInterface.h"

rt::BeanList GameModelProvider::beans() {
    rt::BeanList beans;
    beans.add<NavigationController>();
    beans.add<PreLoadingScreenMediator>();
    beans.add<LoginScreenMediator>();
    beans.add<LobbyScreenMediator>();
    beans.add<GameRoomMediator>();
    beans.add<RoomSelectionModel>();
    beans.add<LoadingScreenMediator>();
    beans.add<IntermediateMediator>();
    beans.add<PurchaseCredit>();
    return beans;
}

rt::ScreenRegistry GameModelProvider::screens() {
    // The social managers by login option, the invitations' request dialog and the settings panel.
    SNManagerFactory::registerManager(Constants::FB_LOGIN_OPTION,
                                      [] { return std::make_shared<AdvanceFBManager>(); });
    SNManagerFactory::registerManager(Constants::GUEST_LOGIN_OPTION,
                                      [] { return std::make_shared<AndroidGuestManager>(); });
    // The request dialog goes through a wrapper made for the one dialog; it relies on the extension an
    // earlier sign-in of the run initialised.
    SNManagerFactory::setFacebookInviter([](const std::string& friendId) {
        FBViralInterface viral;
        if (friendId.empty()) {
            viral.inviteFriends();
        } else {
            viral.inviteFriend(friendId);
        }
    });
    LobbyScreenVw::setSettingsViewMaker(
        [](std::function<void()> signOut) -> std::shared_ptr<rt::DisplayObject> {
            return std::make_shared<SettingsView>(std::move(signOut));
        });
    // The Android store and the store overlays the lobby and the table open.
    TransactionManagerFactory::registerAndroidStore([] { return GooglePurchase::getInstance(); });
    StoreOverlays::registerOpeners();

    rt::ScreenRegistry screens;
    // One line per screen class, with its sprite-sheet folder.
    screens.add<PreLoadingScreenView>(ScreenIds::PreLoadingScreenView,
                                      ScreenIds::getSpriteSheetName(ScreenIds::PreLoadingScreenView));
    screens.add<LoginScreenView>(ScreenIds::LoginScreenView,
                                 ScreenIds::getSpriteSheetName(ScreenIds::LoginScreenView));
    screens.add<LobbyScreenVw>(ScreenIds::LobbyScreenVw,
                               ScreenIds::getSpriteSheetName(ScreenIds::LobbyScreenVw));
    screens.add<LoadingScreenVw>(ScreenIds::LoadingScreenVw,
                                 ScreenIds::getSpriteSheetName(ScreenIds::LoadingScreenVw));
    screens.add<GameRoomVw>(ScreenIds::GameRoomVw, GameRoomVw::getSpriteSheetName());
    screens.add<IntermediateView>(ScreenIds::IntermediateView,
                                  ScreenIds::getSpriteSheetName(ScreenIds::IntermediateView));
    return screens;
}
