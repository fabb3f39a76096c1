#pragma once
// The lobby's mediator: Play Now and the room choice turn into a start-game request (the base's
// joinRoom); the store, settings and invite buttons; the overlays over the lobby, which the back key
// closes one at a time in a fixed order before it asks whether to leave the application; sign-out.
//
// The overlays are made by the classes registered with setOverlayMaker(); until one is registered
// its button traces that there is nothing to open.
#include <functional>
#include <memory>
#include <string>

#include "core/Signal.h"
#include "mvc/EventMap.h"
#include "views/mediators/AbstractBaseMediator.h"

namespace rt {
class DisplayObject;
class Event;
class KeyboardEvent;
}  // namespace rt

class GenericPopup;
class LobbyScreenVw;

class LobbyScreenMediator : public AbstractBaseMediator {
public:
    static inline const std::string CLASS_NAME = "LobbyScreenMediator";
    static inline const std::string FIRST_DEALER = "Don";
    static inline const std::string FIRST_ROOM = "Tazmere's Lair";
    static constexpr double FIRST_ROOM_ANTE = 100;
    // Play Now needs more chips than this.
    static constexpr double PLAY_NOW_MIN_CHIPS = 200;
    static inline const std::string EXIT_POPUP_NAME = "exitPopup";
    static inline const std::string LOBBY_REFILL_POPUP_NAME = "lobbyRefillPopup";

    enum class Overlay { ChipsStore, FreeChips, RoomList };
    using OverlayMaker = std::function<std::shared_ptr<rt::DisplayObject>()>;
    static void setOverlayMaker(Overlay kind, OverlayMaker maker);

    LobbyScreenMediator();
    ~LobbyScreenMediator() override;

    void registerViewHooks(rt::ViewHookRegistry& hooks) override;

    void viewAdded(LobbyScreenVw& view);
    void viewRemoved(LobbyScreenVw& view);

    void onRoomselected(const std::string& dealer, const std::string& roomName, double minAnte);
    void onOpenStore();
    void youDoNotHaveEnofChips();
    void onSignOutClicked();

    // The overlay of that kind while it is open, else null.
    std::shared_ptr<rt::DisplayObject> overlay(Overlay kind) const;
    const std::shared_ptr<GenericPopup>& exitPopup() const { return _exitPopup; }
    const std::shared_ptr<GenericPopup>& lobbyRefillPopup() const { return _refillPopup; }
    bool isPlayNowArmed() const { return _playNowArmed; }

protected:
    void onDeviceBackButtonTapped(rt::KeyboardEvent& event) override;
    void onJoinFailed() override;

private:
    void armPlayNow();
    void listenForRooms();
    void onPlayNow(rt::Event& event);
    void onBackPack(rt::Event& event);
    void onStoreButton(rt::Event& event);
    void onSettingsButton(rt::Event& event);
    void onInviteButton(rt::Event& event);
    void onSelectRoomButton(rt::Event& event);

    bool openOverlay(Overlay kind);
    void closeOverlay(Overlay kind);
    void closeChipsStore();
    void closeFreeChips();
    void onFreeChipsLink(rt::Event& event);
    void closeSettings();
    void openExitConfirmation();
    void onExitAnswer(rt::Event& event);

    std::shared_ptr<LobbyScreenVw> _screen;
    std::shared_ptr<rt::DisplayObject> _chipsStore;
    std::shared_ptr<rt::DisplayObject> _freeChips;
    std::shared_ptr<rt::DisplayObject> _roomList;
    std::shared_ptr<GenericPopup> _exitPopup;
    std::shared_ptr<GenericPopup> _refillPopup;
    rt::EventMap _eventMap;
    rt::ListenerId _playNowListener = 0;
    bool _playNowArmed = false;
    rt::Connection _roomSelected;
    rt::Connection _openStore;
    // Bounds the popups' and overlays' callbacks.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
