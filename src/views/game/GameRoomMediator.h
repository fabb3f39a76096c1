#pragma once
// The game room's mediator, one bean for the whole run: it attaches to each new room screen on its
// view-added hook and lets go of it on view-removed. It asks before leaving (back button and device
// back key, with an interstitial ad asked for first), and takes the player back to the lobby on
// confirmation, after five play time-outs in a row, and after a game error. Leaving sends nothing to
// the service.
#include <memory>
#include <string>

#include "models/ScreenClass.h"
#include "mvc/EventMap.h"
#include "views/mediators/AbstractBaseMediator.h"

namespace rt {
class Event;
class KeyboardEvent;
class Timer;
}  // namespace rt
class CustomStageWebView;
class GameRoomVw;
class GenericPopup;

class GameRoomMediator : public AbstractBaseMediator {
public:
    static inline const std::string CLASS_NAME = "GameRoomMediator";
    static inline const std::string CONFIRMATION_POPUP_NAME = "_confirmationPopup";
    static inline const std::string JOIN_BUDDY_EVENT = "joinbuddy";
    static constexpr double ADMIN_MESSAGE_MS = 3000;

    GameRoomMediator();
    ~GameRoomMediator() override;

    void registerViewHooks(rt::ViewHookRegistry& hooks) override;
    void viewAdded(GameRoomVw& view);
    void viewRemoved(GameRoomVw& view);

    void onBackBtnClickHandler(rt::Event& event);
    void confirmationCallback(rt::Event& event);
    void removeConfirmationPopup();
    void moveUserToLobby();
    void onAutoExitSignal();
    void toLobbyOnGameExit();

    const std::shared_ptr<GenericPopup>& confirmationPopup() const { return _confirmationPopup; }
    const std::shared_ptr<GenericPopup>& roomChangePopup() const { return _roomChangePopup; }
    std::shared_ptr<GameRoomVw> view() const { return _view.lock(); }

protected:
    void onDeviceBackButtonTapped(rt::KeyboardEvent& event) override;
    void disableBuyInterface() override {}

private:
    void drawElements(GameRoomVw& view);
    // Dormant: nothing in the game sends these.
    void onUserExitRoom();
    void onPlayerLeft(int32_t seatID);
    // The base shows the administrator's message; the room leaves once it has been read.
    void onRoomAdminMessage(int32_t playerId, const std::string& title, const std::string& message);
    void onAdminMessageRead(rt::Event& event);
    void onJoinBuddy(rt::Event& event);
    void closeHelpPage();

    std::weak_ptr<GameRoomVw> _view;
    ScreenClass _nextView;
    std::shared_ptr<GenericPopup> _confirmationPopup;
    // The room change asked for by a buddy's invitation, while its confirmation is up.
    std::shared_ptr<GenericPopup> _roomChangePopup;
    std::shared_ptr<CustomStageWebView> _helpPage;
    std::unique_ptr<rt::Timer> _adminMessageTimer;
    rt::EventMap _eventMap;
};
