/*
 * Runs the lobby from the moment its view is added until it is removed. Play Now sends the
 * room-selected signal, and the handler of that signal closes both ways into a game before it asks
 * the base to join; a failed join opens them again. Overlays come from a static table of makers
 * and are held in one member per kind, where a non-null member means open. The screen pointer
 * doubles as the sign that the lobby is shown. Popup callbacks hold a weak token, so they do
 * nothing once the mediator has been destroyed.
 */
#include "views/mediators/LobbyScreenMediator.h"

#include <map>

#include "app/AdFactory.h"
#include "app/AppLifecycle.h"
#include "app/FlurryManagerFactory.h"
#include "app/SNManagerFactory.h"
#include "core/Trace.h"
#include "display/Button.h"
#include "display/DisplayObjectContainer.h"
#include "display/Events.h"
#include "display/TouchEvent.h"
#include "app/Constants.h"
#include "models/MainModel.h"
#include "models/localstorage/LocalStorage.h"
#include "mvc/ViewHookRegistry.h"
#include "signals/NewGameProxySignals.h"
#include "utils/TextHandler.h"
#include "views/LobbyOverlay.h"
#include "views/LobbyScreenVw.h"
#include "views/ScreenIds.h"
#include "views/popup/GenericPopup.h"

namespace {
// Being a local static, the table is built on first use, so a maker can be registered even during
// static initialisation. It is shared by the whole program, not kept per mediator.
std::map<LobbyScreenMediator::Overlay, LobbyScreenMediator::OverlayMaker>& makers() {
    static std::map<LobbyScreenMediator::Overlay, LobbyScreenMediator::OverlayMaker> table;
    return table;
}
const char* overlayName(LobbyScreenMediator::Overlay kind) {
    switch (kind) {
        case LobbyScreenMediator::Overlay::ChipsStore:
            return "chipsStore";
        case LobbyScreenMediator::Overlay::FreeChips:
            return "freeChipsVw";
        case LobbyScreenMediator::Overlay::RoomList:
            return "roomSelectionVw";
    }
    return "overlay";
}
// Gives null for a null overlay, for one that is not a container and for a name not found, so
// callers test just the result. The pointer is not owning and is good only while the overlay keeps
// that child.
rt::DisplayObject* control(const std::shared_ptr<rt::DisplayObject>& overlay, const std::string& name) {
    auto* container = dynamic_cast<rt::DisplayObjectContainer*>(overlay.get());
    return container ? container->findByName(name) : nullptr;
}
}  // namespace

// A second maker for the same kind replaces the first. An empty function is stored too, but
// openOverlay() treats it as no maker.
void LobbyScreenMediator::setOverlayMaker(Overlay kind, OverlayMaker maker) {
    makers()[kind] = std::move(maker);
}

LobbyScreenMediator::LobbyScreenMediator() = default;

// The signals belong to a singleton and may outlive this bean, so the connections that call into
// it are cut here.
LobbyScreenMediator::~LobbyScreenMediator() {
    _roomSelected.disconnect();
    _openStore.disconnect();
    closePopup(_exitPopup);
    closePopup(_refillPopup);
}

void LobbyScreenMediator::registerViewHooks(rt::ViewHookRegistry& hooks) {
    hooks.onViewAdded(ScreenIds::LobbyScreenVw, this, &LobbyScreenMediator::viewAdded);
    hooks.onViewRemoved(ScreenIds::LobbyScreenVw, this, &LobbyScreenMediator::viewRemoved);
}

// --- the screen ---

void LobbyScreenMediator::viewAdded(LobbyScreenVw& view) {
    PostConstruct();
    auto& model = MainModel::getInstance();
    model.is3CP = true;
    // Set before listenForRooms() below, which does nothing while there is no screen. This strong
    // reference is given up in viewRemoved().
    _screen = std::dynamic_pointer_cast<LobbyScreenVw>(view.shared_from_this());
    model.CurrentView = _screen;
    _flurryManager = &FlurryManagerFactory::flurryManager();
    // The bean serves every showing of the lobby; dropping the old connection first keeps
    // onOpenStore() from being called twice for one signal.
    _openStore.disconnect();
    _openStore =
        NewGameProxySignals::getInstance().openStoreSignal.add(this, &LobbyScreenMediator::onOpenStore);
    listenForRooms();
    _eventMap.mapListener(view.play3CardBtn, rt::Events::TRIGGERED, this, &LobbyScreenMediator::onPlayNow);
    _eventMap.mapListener(view.backPackBtn, rt::Events::TRIGGERED, this, &LobbyScreenMediator::onBackPack);
    _eventMap.mapListener(view.storeBtn, rt::Events::TRIGGERED, this, &LobbyScreenMediator::onStoreButton);
    _eventMap.mapListener(view.settingBtn, rt::Events::TRIGGERED, this,
                          &LobbyScreenMediator::onSettingsButton);
    _eventMap.mapListener(view.inviteBtn, rt::Events::TRIGGERED, this, &LobbyScreenMediator::onInviteButton);
    _eventMap.mapListener(view.selectRoomBtn, rt::Events::TRIGGERED, this,
                          &LobbyScreenMediator::onSelectRoomButton);
    _playNowArmed = true;
}

void LobbyScreenMediator::viewRemoved(LobbyScreenVw&) {
    cleanup();
    _eventMap.unmapListeners();
    // A start-game answer that comes after the lobby has gone opens nothing.
    cancelJoin();
    _roomSelected.disconnect();
    _openStore.disconnect();
    // Closed with the plain closeOverlay(): closeFreeChips() would open the chips store again, and
    // closeChipsStore() would arm Play Now and listen for rooms on a screen that is going.
    closeOverlay(Overlay::FreeChips);
    closeOverlay(Overlay::ChipsStore);
    closeOverlay(Overlay::RoomList);
    closePopup(_exitPopup);
    closePopup(_refillPopup);
    if (_screen) _screen->removeSettingVw();
    // Released last, because the settings panel above is removed through it. From here on
    // armPlayNow() and listenForRooms() have no effect that could revive the lobby's controls.
    _screen.reset();
    _playNowArmed = false;
}

// Without a screen this disarms, so a join that fails after the lobby has gone cannot leave Play
// Now armed.
void LobbyScreenMediator::armPlayNow() {
    _playNowArmed = _screen != nullptr;
}

// Can be called while already listening, as closeChipsStore() does; the disconnect keeps it to one
// connection, and so one join for each choice.
void LobbyScreenMediator::listenForRooms() {
    if (!_screen) return;
    _roomSelected.disconnect();
    _roomSelected =
        NewGameProxySignals::getInstance().roomSelectedSignal.add(this, &LobbyScreenMediator::onRoomselected);
}

// --- Play Now and the rooms ---

void LobbyScreenMediator::onPlayNow(rt::Event&) {
    if (!_playNowArmed) return;
    // Disarmed before either branch, so a second tap finds nothing to do. With too few chips it
    // stays disarmed until the chips store is closed, which arms it again.
    _playNowArmed = false;
    const auto& user = MainModel::getInstance().userInfo;
    // The comparison is strict: 200 chips bring the refill popup and 201 start the join. A missing
    // user counts as having too few.
    if (user && user->chips > PLAY_NOW_MIN_CHIPS) {
        NewGameProxySignals::getInstance().sendRoomSelectedSignal(FIRST_DEALER, FIRST_ROOM, FIRST_ROOM_ANTE);
    } else {
        youDoNotHaveEnofChips();
    }
}

void LobbyScreenMediator::youDoNotHaveEnofChips() {
    if (_refillPopup) return;
    std::weak_ptr<int> alive = _alive;
    _refillPopup = openPopup(LOBBY_REFILL_POPUP_NAME, {}, TextHandler::getInstance().getText("RefilChips"),
                             BUY_CHIPS_LABEL, false, [this, alive] {
                                 if (!alive.lock()) return;
                                 closePopup(_refillPopup);
                                 NewGameProxySignals::getInstance().openStore();
                             });
}

void LobbyScreenMediator::onRoomselected(const std::string& dealer, const std::string& roomName,
                                         double minAnte) {
    // Further choices do nothing until this join has ended.
    _roomSelected.disconnect();
    // The room signal need not come from Play Now, so the button is disarmed here as well.
    _playNowArmed = false;
    auto& model = MainModel::getInstance();
    model.is3CP = true;
    // Recorded before the request, since a successful answer shows whatever next view the model
    // holds.
    model.setNextView(ScreenIds::GameRoomVw);
    joinRoom(dealer, roomName, minAnte);
    FlurryManagerFactory::flurryManager().logEvent("GameSelected", "3CP_clicked");
}

// Undoes what onRoomselected() shut off, so the player can choose again.
void LobbyScreenMediator::onJoinFailed() {
    armPlayNow();
    listenForRooms();
}

void LobbyScreenMediator::onBackPack(rt::Event&) {}

// --- the buttons ---

void LobbyScreenMediator::onStoreButton(rt::Event&) {
    onOpenStore();
}

// Reached from the store button, from the signal and on leaving the free chips; an open store is
// left as it is, so there are never two.
void LobbyScreenMediator::onOpenStore() {
    if (!_screen || _chipsStore) return;
    openOverlay(Overlay::ChipsStore);
}

void LobbyScreenMediator::onSelectRoomButton(rt::Event&) {
    if (!_screen || _roomList) return;
    openOverlay(Overlay::RoomList);
}

void LobbyScreenMediator::onSettingsButton(rt::Event&) {
    if (!_screen || _screen->settingsVw) return;
    std::weak_ptr<int> alive = _alive;
    _screen->addSettingVw([this, alive] {
        if (alive.lock()) onSignOutClicked();
    });
    // Adding the panel may leave none behind, so the member is checked again before its button is
    // looked up.
    if (!_screen->settingsVw) return;
    // The panel's own settings button closes it.
    if (auto* close = control(_screen->settingsVw, "settingBtn")) {
        close->addEventListener(
            rt::Events::TRIGGERED, [this](rt::Event&) { closeSettings(); }, this);
    }
}

// The listener is taken off first, because the button can be found only while the panel is still
// held by the screen.
void LobbyScreenMediator::closeSettings() {
    if (!_screen || !_screen->settingsVw) return;
    if (auto* close = control(_screen->settingsVw, "settingBtn")) close->removeEventListenersOf(this);
    _screen->removeSettingVw();
}

void LobbyScreenMediator::onInviteButton(rt::Event&) {
    SNManagerFactory::inviteFriends();
}

void LobbyScreenMediator::onSignOutClicked() {
    if (auto manager = SNManagerFactory::getSNManager()) manager->logOut();
    // Whatever the manager did, no remembered login is left behind.
    auto& storage = LocalStorage::getInstance();
    // This is a copy, so the change counts only once it is written back. With loggedInAs at 0 the
    // next start finds no remembered login and shows the login screen.
    auto profile = storage.localuserprofile();
    profile.loggedInAs = 0;
    storage.setLocaluserprofile(profile);
    storage.clearLocalUserData(LocalStorage::USER_INFO_ITEM);
    // Nor anything of the player in memory: the next login starts from nobody.
    Constants::FaceBook_Friends.clear();
    MainModel::getInstance().userInfo.reset();
    // Done while the lobby is still up, as closeSettings() returns early once the screen is
    // released.
    closeSettings();
    transitionView(ScreenIds::LoginScreenView);
}

// --- overlays ---

std::shared_ptr<rt::DisplayObject> LobbyScreenMediator::overlay(Overlay kind) const {
    switch (kind) {
        case Overlay::ChipsStore:
            return _chipsStore;
        case Overlay::FreeChips:
            return _freeChips;
        case Overlay::RoomList:
            return _roomList;
    }
    return nullptr;
}

// Returns false and holds nothing when no maker is registered, when the maker gives null or when
// the lobby is not shown.
bool LobbyScreenMediator::openOverlay(Overlay kind) {
    auto maker = makers().find(kind);
    if (maker == makers().end() || !maker->second) {
        rt::trace(CLASS_NAME + ": the " + overlayName(kind) + " has no maker registered",
                  rt::TraceLevel::Error);
        return false;
    }
    auto made = maker->second();
    if (!made || !_screen) return false;
    made->setName(overlayName(kind));
    _screen->addChild(made);
    // An overlay without a return button is still accepted; the back key can close it through the
    // member that holds it.
    if (auto* back = control(made, LobbyOverlay::RETURN_BUTTON)) {
        back->addEventListener(
            rt::Events::TRIGGERED,
            [this, kind](rt::Event&) {
                // The store and the free chips have closing steps of their own: the first arms
                // Play Now again and the second leads back to the store. The room list just
                // closes.
                if (kind == Overlay::ChipsStore)
                    closeChipsStore();
                else if (kind == Overlay::FreeChips)
                    closeFreeChips();
                else
                    closeOverlay(kind);
            },
            this);
    }
    if (kind == Overlay::ChipsStore) {
        if (auto* link = control(made, LobbyOverlay::FREE_CHIPS_LINK)) {
            link->addEventListener(rt::Events::TOUCH, this, &LobbyScreenMediator::onFreeChipsLink);
        }
    }
    switch (kind) {
        case Overlay::ChipsStore:
            _chipsStore = made;
            break;
        case Overlay::FreeChips:
            _freeChips = made;
            break;
        case Overlay::RoomList:
            _roomList = made;
            break;
    }
    return true;
}

void LobbyScreenMediator::closeOverlay(Overlay kind) {
    std::shared_ptr<rt::DisplayObject>& held = kind == Overlay::ChipsStore  ? _chipsStore
                                               : kind == Overlay::FreeChips ? _freeChips
                                                                            : _roomList;
    if (!held) return;
    // The member is emptied before anything else happens, so a nested call returns at once and
    // overlay() already reports it closed. The local reference keeps the object alive until
    // cleanUp() has run.
    auto gone = std::move(held);
    held.reset();
    // Both names are tried for each kind; a control that the overlay lacks comes back null and is
    // skipped.
    for (const char* name : {LobbyOverlay::RETURN_BUTTON.c_str(), LobbyOverlay::FREE_CHIPS_LINK.c_str()}) {
        if (auto* c = control(gone, name)) c->removeEventListenersOf(this);
    }
    gone->removeFromParent();
    if (auto* overlayView = dynamic_cast<LobbyOverlay*>(gone.get())) overlayView->cleanUp();
}

// Closing the store is what arms Play Now again after the player was found short of chips.
void LobbyScreenMediator::closeChipsStore() {
    if (!_chipsStore) return;
    closeOverlay(Overlay::ChipsStore);
    armPlayNow();
    listenForRooms();
}

void LobbyScreenMediator::closeFreeChips() {
    if (!_freeChips) return;
    closeOverlay(Overlay::FreeChips);
    onOpenStore();
}

void LobbyScreenMediator::onFreeChipsLink(rt::Event& event) {
    auto* touch = dynamic_cast<rt::TouchEvent*>(&event);
    auto* target = dynamic_cast<rt::DisplayObject*>(event.currentTarget());
    // A touch listener hears every phase of a touch; only the end of one on the link counts, so a
    // single tap swaps the overlays once.
    if (!touch || !touch->getTouch(target, rt::TouchPhase::Ended)) return;
    closeChipsStore();
    openOverlay(Overlay::FreeChips);
}

// --- the back key and the exit ---

void LobbyScreenMediator::onDeviceBackButtonTapped(rt::KeyboardEvent&) {
    if (_exitPopup) {
        closePopup(_exitPopup);
        return;
    }
    if (_screen && _screen->settingsVw) return closeSettings();
    if (_chipsStore) return closeChipsStore();
    if (_freeChips) return closeFreeChips();
    if (_roomList) return closeOverlay(Overlay::RoomList);
    FlurryManagerFactory::flurryManager().endSession();
    openExitConfirmation();
}

void LobbyScreenMediator::openExitConfirmation() {
    AdFactory::getAdManager().showAd();
    NewGameProxySignals::getInstance().sendGamePauseSignal();
    auto& texts = TextHandler::getInstance();
    std::weak_ptr<int> alive = _alive;
    _exitPopup = openPopup(EXIT_POPUP_NAME, texts.getText("areyouSure"), texts.getText("leaveGameMsg"), {},
                           true, [this, alive](rt::Event& e) {
                               if (alive.lock()) onExitAnswer(e);
                           });
}

// The answer is read before the popup is closed, because the event comes from one of the popup's
// own buttons.
void LobbyScreenMediator::onExitAnswer(rt::Event& event) {
    const bool leave = isOkPressed(event);
    closePopup(_exitPopup);
    if (leave) exitApplication();
}
