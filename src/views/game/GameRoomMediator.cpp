/*
 * Ties one room screen at a time to the game signals, its back button and the popups that ask
 * before leaving. The exits to the lobby meet in moveUserToLobby, which disposes the table and
 * switches screens. A change to a buddy's room takes its own path and ends in a CHANGE_ROOM event.
 * The room is held weakly, and the signal handlers check that it still exists before they move the
 * player.
 */
#include "views/game/GameRoomMediator.h"

#include <any>
#include <utility>

#include "ads/IAdsManager.h"
#include "app/AdFactory.h"
#include "controls/DialogManager.h"
#include "core/Timer.h"
#include "core/Trace.h"
#include "display/Button.h"
#include "display/Events.h"
#include "events/ChangeRoomData.h"
#include "events/NavigationEvent.h"
#include "models/MainModel.h"
#include "mvc/ViewHookRegistry.h"
#include "signals/GameProxySignals.h"
#include "signals/NewGameProxySignals.h"
#include "ui/PopUpManager.h"
#include "utils/CustomStageWebView.h"
#include "utils/Fonts.h"
#include "utils/TextHandler.h"
#include "views/ScreenIds.h"
#include "views/game/GameRoomVw.h"
#include "views/game/tableview/TableVw.h"
#include "views/popup/GenericPopup.h"

GameRoomMediator::GameRoomMediator() = default;

// The signals are reached through singletons and were given this object as owner, so its handlers
// must be taken off before it goes. The popups go too, since their callbacks hold a bare pointer
// to it.
GameRoomMediator::~GameRoomMediator() {
    auto& game = NewGameProxySignals::getInstance();
    auto& proxy = GameProxySignals::getInstance();
    game.autoExitSignal.removeOwner(this);
    proxy.toLobbyOnGameExitSignal.removeOwner(this);
    proxy.userexitroomSignal.removeOwner(this);
    proxy.playerLeftSignal.removeOwner(this);
    proxy.admMsgSignal.removeOwner(this);
    closePopup(_confirmationPopup);
    closePopup(_roomChangePopup);
}

void GameRoomMediator::registerViewHooks(rt::ViewHookRegistry& hooks) {
    hooks.onViewAdded(ScreenIds::GameRoomVw, this, &GameRoomMediator::viewAdded);
    hooks.onViewRemoved(ScreenIds::GameRoomVw, this, &GameRoomMediator::viewRemoved);
}

void GameRoomMediator::viewAdded(GameRoomVw& view) {
    PostConstruct();
    NewGameProxySignals::getInstance().autoExitSignal.add(this, &GameRoomMediator::onAutoExitSignal);
    // shared_from_this requires that a shared_ptr already owns the view, so a room built on the
    // stack cannot be passed here.
    auto shared = std::static_pointer_cast<GameRoomVw>(view.shared_from_this());
    // Stored as a weak pointer, so the mediator does not keep a departed room alive.
    _view = shared;
    MainModel::getInstance().CurrentView = shared;
    drawElements(view);
}

void GameRoomMediator::drawElements(GameRoomVw& view) {
    // Mapped through _eventMap so that viewRemoved can drop the room's listeners in one call.
    _eventMap.mapListener(view.returnBtn, rt::Events::TRIGGERED, this,
                          &GameRoomMediator::onBackBtnClickHandler);
    auto& proxy = GameProxySignals::getInstance();
    proxy.toLobbyOnGameExitSignal.add(this, &GameRoomMediator::toLobbyOnGameExit);
    proxy.userexitroomSignal.add(this, &GameRoomMediator::onUserExitRoom);
    proxy.playerLeftSignal.add(this, &GameRoomMediator::onPlayerLeft);
    proxy.admMsgSignal.add(this, &GameRoomMediator::onRoomAdminMessage);
    auto shared = std::static_pointer_cast<GameRoomVw>(view.shared_from_this());
    _eventMap.mapListener(shared, JOIN_BUDDY_EVENT, this, &GameRoomMediator::onJoinBuddy);
}

void GameRoomMediator::viewRemoved(GameRoomVw&) {
    cleanup();
    // An administrator's message from this room must not send the player out of the next one when
    // its delay ends.
    _adminMessageTimer.reset();
    _view.reset();
    _nextView = {};
    // A popup of this room does not stay up over the next screen.
    closePopup(_confirmationPopup);
    closePopup(_roomChangePopup);
    _eventMap.unmapListeners();
}

void GameRoomMediator::onBackBtnClickHandler(rt::Event&) {
    // Made on first use: a player who came straight from the lobby is offered the ad too.
    AdFactory::getAdManager().showAd();
    // One question at a time: another press while it is up opens no second popup. This relies on
    // closePopup clearing the member once the player has answered.
    if (_confirmationPopup) return;
    const auto& texts = TextHandler::getInstance();
    auto self = this;
    _confirmationPopup =
        openPopup(CONFIRMATION_POPUP_NAME, texts.getText("areyouSure"), texts.getText("leaveRoomMsg"), {},
                  true, PopupCallback([self](rt::Event& event) { self->confirmationCallback(event); }));
}

void GameRoomMediator::confirmationCallback(rt::Event& event) {
    auto* pressed = dynamic_cast<rt::DisplayObject*>(event.currentTarget());
    // The name is read before the popup is closed, while the pressed button is still there.
    // Anything other than the OK button counts as a refusal.
    const bool ok = pressed && pressed->name() == GenericPopup::OK_NAME;
    closePopup(_confirmationPopup);
    if (!ok) return;
    _nextView = ScreenIds::LobbyScreenVw;
    moveUserToLobby();
}

void GameRoomMediator::removeConfirmationPopup() {
    closePopup(_confirmationPopup);
}

// Each press of the back key deals with one layer: an open confirmation is closed as if refused,
// then an open help page, and only when neither is up does the key act like the room's back
// button.
void GameRoomMediator::onDeviceBackButtonTapped(rt::KeyboardEvent&) {
    if (_confirmationPopup) {
        removeConfirmationPopup();
        return;
    }
    if (_helpPage) {
        closeHelpPage();
        return;
    }
    rt::Event none(rt::Events::TRIGGERED);
    onBackBtnClickHandler(none);
}

void GameRoomMediator::closeHelpPage() {
    if (!_helpPage) return;
    // Moving the pointer out empties the member first, so a nested call returns at the check
    // above, while the local keeps the page alive until cleanup has run.
    auto page = std::move(_helpPage);
    page->removeFromParent();
    page->cleanup();
}

void GameRoomMediator::moveUserToLobby() {
    // Whatever asked to leave, a confirmation still up would otherwise stay over the lobby.
    closePopup(_confirmationPopup);
    if (auto view = _view.lock()) {
        // The table is disposed before the reference is dropped. The null left behind makes a
        // second call skip this step.
        if (view->_tableView) view->_tableView->dispose();
        view->_tableView.reset();
    }
    MainModel::getInstance().buyInInfo.reset();
    transitionView(ScreenIds::LobbyScreenVw);
}

void GameRoomMediator::onAutoExitSignal() {
    if (_view.expired()) return;
    _nextView = ScreenIds::LobbyScreenVw;
    moveUserToLobby();
}

void GameRoomMediator::toLobbyOnGameExit() {
    // Taken off first, so a repeated signal does nothing more in this room. drawElements adds the
    // handler again for the next one.
    GameProxySignals::getInstance().toLobbyOnGameExitSignal.remove(this,
                                                                   &GameRoomMediator::toLobbyOnGameExit);
    if (_view.expired()) return;
    moveUserToLobby();
}

void GameRoomMediator::onUserExitRoom() {
    if (_view.expired()) return;
    DialogManager::deleteAll();
    moveUserToLobby();
}

void GameRoomMediator::onPlayerLeft(int32_t seatID) {
    // Only the player's own departure counts: with the player in seat 3, a signal for seat 1 is
    // ignored.
    if (_view.expired() || seatID != MainModel::getInstance().getMySeatID()) return;
    // This drops the listeners of every owner, not just this one; drawElements adds only this
    // mediator's back.
    GameProxySignals::getInstance().playerLeftSignal.removeAll();
    moveUserToLobby();
}

void GameRoomMediator::onRoomAdminMessage(int32_t, const std::string&, const std::string&) {
    if (_view.expired()) return;
    // A new message replaces the running timer, so the wait starts again: messages at 0 and 2000
    // ms lead to the lobby at 5000 ms.
    _adminMessageTimer = std::make_unique<rt::Timer>(ADMIN_MESSAGE_MS, 1);
    _adminMessageTimer->addEventListener(rt::Timer::TIMER_COMPLETE, this,
                                         &GameRoomMediator::onAdminMessageRead);
    _adminMessageTimer->start();
}

void GameRoomMediator::onAdminMessageRead(rt::Event&) {
    DialogManager::deleteAll();
    if (_view.expired()) return;
    moveUserToLobby();
}

void GameRoomMediator::onJoinBuddy(rt::Event& event) {
    // The pointer form of any_cast yields null for a payload of another type instead of throwing,
    // so such an event is ignored like one with an empty room id.
    const auto* data = std::any_cast<ChangeRoomData>(&event.data);
    if (!data || data->roomID.empty() || _roomChangePopup) return;
    const auto& texts = TextHandler::getInstance();
    // Copied because the player answers after this event has been handled, when its data may be
    // gone.
    const std::string roomID = data->roomID;
    auto self = this;
    _roomChangePopup =
        openPopup("_roomChangePopup", texts.getText("areyouSure"), texts.getText("leaveRoomMsg"), {}, true,
                  PopupCallback([self, roomID](rt::Event& pressedEvent) {
                      auto* pressed = dynamic_cast<rt::DisplayObject*>(pressedEvent.currentTarget());
                      const bool ok = pressed && pressed->name() == GenericPopup::OK_NAME;
                      closePopup(self->_roomChangePopup);
                      if (!ok) return;
                      DialogManager::deleteAll();
                      if (auto view = self->_view.lock()) {
                          if (view->_tableView) view->_tableView->dispose();
                          view->_tableView.reset();
                      }
                      // Unlike moveUserToLobby, this path leaves buyInInfo alone and makes no
                      // transition itself; the event carries the new room's id and the in-between
                      // screen to whoever listens.
                      NavigationEvent change(NavigationEvent::CHANGE_ROOM, true,
                                             ChangeRoomData{roomID, ScreenIds::IntermediateView});
                      self->Dispatcher->dispatchEvent(change);
                  }));
}
