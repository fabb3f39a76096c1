/*
 * Holds what the mediators of several screens share: the back key, navigation, joining a room,
 * login, and the popups that go with them. A join stores the room's data, asks the service for a
 * game, and ends in a change of view, the refill popup or the error popup. Two tokens guard late
 * calls: one stands for the join in progress, the other for the mediator's own life. Popups are
 * kept in members that also serve as the "already open" flag. The dispatcher must be injected
 * before a transition, and PostConstruct has to run before back keys or administrator messages are
 * heard.
 */
#include "views/mediators/AbstractBaseMediator.h"

#include "app/AppLifecycle.h"

#include <algorithm>
#include <cctype>

#include "app/Constants.h"
#include "app/FlurryManagerFactory.h"
#include "app/SNManagerFactory.h"
#include "controls/DialogManager.h"
#include "core/Timer.h"
#include "core/Trace.h"
#include "display/DisplayRoot.h"
#include "display/Events.h"
#include "display/Keyboard.h"
#include "display/KeyboardEvent.h"
#include "display/Stage.h"
#include "events/NavigationEvent.h"
#include "models/MainModel.h"
#include "mvc/Injector.h"
#include "net/HttpRequest.h"
#include "net/Json.h"
#include "signals/GameProxySignals.h"
#include "signals/GameServerProxy.h"
#include "signals/NewGameProxySignals.h"
#include "ui/PopUpManager.h"
#include "utils/BusyIndicator.h"
#include "utils/Fonts.h"
#include "utils/IterativeAssetManager.h"
#include "utils/TextHandler.h"
#include "views/ScreenIds.h"
#include "views/popup/GenericPopup.h"
#include "views/popup/PopupButtons.h"
#include "views/popup/PopupMessage.h"

AbstractBaseMediator::AbstractBaseMediator() = default;

AbstractBaseMediator::~AbstractBaseMediator() {
    // Disconnected first, so that no administrator's message can open a new popup while the others
    // are being taken down.
    _adminMessages.disconnect();
    cleanup();
    closePopup(_refillPopup);
    closePopup(_gameErrorPopup);
    closeAdminMessage();
    hideBusyIndicator();
}

void AbstractBaseMediator::inject(rt::Injector& injector) {
    Dispatcher = injector.get<rt::EventDispatcher>();
}

std::string AbstractBaseMediator::spriteSheetPath(const ScreenClass& screen) {
    // The three pieces are joined without adding separators: a folder "login/" gives the root
    // path, then "login/", then the device folder. An empty result tells transitionView() that the
    // screen has no sheet to load.
    const std::string folder = ScreenIds::getSpriteSheetName(screen);
    if (folder.empty()) return {};
    const auto& assets = IterativeAssetManager::getInstance();
    return assets.assetsRootPath() + folder + assets.deviceFolderName;
}

// --- back key ---

void AbstractBaseMediator::PostConstruct() {
    // May be called again: the subscription and the key listener are each guarded separately. If
    // there was no stage the first time, the subscription stands and a later call tries only the
    // key listener again.
    if (!_adminMessages.connected()) {
        _adminMessages =
            GameProxySignals::getInstance().admMsgSignal.add(this, &AbstractBaseMediator::onAdminMessage);
    }
    if (_backKeyStage) return;
    auto* root = rt::DisplayRoot::current();
    if (!root || !root->stage()) {
        rt::trace(CLASS_NAME + ": no stage to hear the back key on", rt::TraceLevel::Warning);
        return;
    }
    _backKeyStage = root->stage().get();
    _backKeyListener =
        _backKeyStage->addEventListener(rt::Events::KEY_DOWN, this, &AbstractBaseMediator::onKeyDown);
}

// Takes off the back key only; administrator's messages stay connected until the destructor. A
// second call does nothing, and a later PostConstruct() can attach the key again.
void AbstractBaseMediator::cleanup() {
    if (!_backKeyStage) return;
    // The stage may have gone with its display root (a test's, or the shell's at shutdown).
    auto* root = rt::DisplayRoot::current();
    // The stored pointer is only compared until it proves to be the current stage; using it before
    // that could touch a stage that has been freed.
    if (root && root->stage().get() == _backKeyStage) _backKeyStage->removeEventListener(_backKeyListener);
    _backKeyStage = nullptr;
    _backKeyListener = 0;
}

// Back and Escape are treated alike and are consumed before the handler runs, so the handler need
// not do it. Other keys pass on untouched.
void AbstractBaseMediator::onKeyDown(rt::Event& event) {
    auto* key = dynamic_cast<rt::KeyboardEvent*>(&event);
    if (!key) return;
    if (key->keyCode() != rt::Keyboard::BACK && key->keyCode() != rt::Keyboard::ESCAPE) return;
    key->preventDefault();
    key->stopPropagation();
    onDeviceBackButtonTapped(*key);
}

void AbstractBaseMediator::onDeviceBackButtonTapped(rt::KeyboardEvent&) {
    rt::trace(CLASS_NAME + ": back key");
}

// --- screens ---

void AbstractBaseMediator::transitionView(const ScreenClass& screen) {
    // The sheet counts as loaded under its plain path or with the "app:/" prefix. If it is under
    // neither, the target screen and the sheet are recorded before the event goes out, so that
    // whoever handles the change can find them. The event is dispatched in both cases.
    const std::string path = spriteSheetPath(screen);
    if (!path.empty()) {
        auto& assets = IterativeAssetManager::getInstance();
        if (!assets.isPathLoaded(path) && !assets.isPathLoaded("app:/" + path)) {
            MainModel::getInstance().setNextView(screen);
            assets.currentSpriteSheet = path;
        }
    }
    if (!Dispatcher) {
        rt::trace(CLASS_NAME + ": no dispatcher to navigate on", rt::TraceLevel::Error);
        return;
    }
    NavigationEvent change(NavigationEvent::CHANGE_VIEW, true, screen);
    Dispatcher->dispatchEvent(change);
}

// --- joining a room ---

void AbstractBaseMediator::joinRoom(const std::string& dealer, const std::string& roomName, double minAnte) {
    // Set before the request goes out, because the handler of the answer measures the player's
    // chips against the minimum ante kept here.
    Constants::roomDealer = dealer;
    Constants::roomName = roomName;
    Constants::roomMinAnte = minAnte;
    // A newer join replaces the older one, whose answer is then dropped.
    _joinToken = std::make_shared<int>(0);
    GameServerProxy::getInstance().startNewGameService(
        ServiceCallback(_joinToken, [this](rt::Event& e) { onStartGameAnswer(e); }),
        ServiceCallback(_joinToken, [this](rt::Event& e) { onStartGameFailure(e); }));
}

void AbstractBaseMediator::cancelJoin() {
    // The request itself is not stopped; without its token, its answer no longer reaches this
    // mediator.
    _joinToken.reset();
}

void AbstractBaseMediator::onStartGameAnswer(rt::Event& event) {
    // Cleared before the outcome is handled. Cleared at the end, it could wipe out the token of a
    // new join started by one of the steps below.
    _joinToken.reset();
    const auto* request = rt::HttpRequest::from(event);
    const auto answer = request ? rt::parseJson(request->data()) : std::nullopt;
    // A missing request, text that does not parse and an answer without a status all give an empty
    // status and fall through to the last branch. Past the "ok" and "error" tests the answer is
    // therefore known to exist.
    const std::string status = answer ? rt::jsonText(*answer, "status").value_or("") : "";
    if (status == "ok") {
        // The game id is in place before the join is announced and the view changes, so that
        // listeners to either can already use it.
        GameServerProxy::getInstance().setGameId(rt::jsonText(*answer, "gameid").value_or(""));
        GameProxySignals::getInstance().roomJoined();
        // The destination is the model's next view, which must have been chosen before the answer
        // arrives.
        transitionView(MainModel::getInstance().getNextView());
        return;
    }
    if (status == "error") {
        // A refusal of the amount carries the balance it was refused on.
        const auto chips = rt::jsonDouble(*answer, "chips");
        // With a minimum ante of 50 the limit is 100: a balance of 99 leads to the refill popup,
        // while 100 or an error without a balance leads to the general error.
        if (chips && *chips < 2 * Constants::roomMinAnte) {
            // The chips store that the popup opens arms the controls again when it closes.
            showRefillPopup();
            return;
        }
        showGameError();
        onJoinFailed();
        return;
    }
    // An answer that makes no sense is no game either: the player hears so, as for any other failure.
    rt::trace(CLASS_NAME + ": a start-game answer with no known status: " + (request ? request->data() : ""),
              rt::TraceLevel::Warning);
    showGameError();
    onJoinFailed();
}

void AbstractBaseMediator::onStartGameFailure(rt::Event&) {
    _joinToken.reset();
    showGameError();
    onJoinFailed();
}

void AbstractBaseMediator::showRefillPopup() {
    // One refill popup at a time; closePopup() empties the member, which lets the next one open.
    if (_refillPopup) return;
    auto& texts = TextHandler::getInstance();
    // The popup manager may hold the popup longer than the mediator lives, so the button first
    // checks that the life token still exists before it uses this object.
    std::weak_ptr<int> alive = _life;
    _refillPopup = openPopup(REFILL_POPUP_NAME, texts.getText("areyouSure"), texts.getText("RefilChips"),
                             BUY_CHIPS_LABEL, false, [this, alive] {
                                 if (alive.lock()) onRefillPopupButton();
                             });
}

void AbstractBaseMediator::onRefillPopupButton() {
    closePopup(_refillPopup);
    NewGameProxySignals::getInstance().openStore();
}

void AbstractBaseMediator::showGameError() {
    if (_gameErrorPopup) return;
    std::weak_ptr<int> alive = _life;
    _gameErrorPopup = openPopup(GAME_ERROR_POPUP_NAME, {}, TextHandler::getInstance().getText("gameerror"),
                                GAME_ERROR_LABEL, false, [this, alive] {
                                    if (alive.lock()) closePopup(_gameErrorPopup);
                                });
}

// --- popups ---

std::shared_ptr<GenericPopup> AbstractBaseMediator::openPopup(const std::string& name,
                                                              const std::string& header,
                                                              const std::string& body,
                                                              const std::string& label1, bool twoButtons,
                                                              PopupCallback callback) {
    PopupMessage message;
    message.headerText = header;
    message.bodyText = body;
    message.fontName = Fonts::getInstance().fontRegular;
    PopupButtons buttons;
    // The label is used for a one-button popup only; with two buttons, or with an empty label, the
    // default button settings are passed on.
    if (!label1.empty() && !twoButtons) buttons.label1 = label1;
    auto popup = std::make_shared<GenericPopup>(message, std::move(callback), &buttons);
    popup->setName(name);
    rt::PopUpManager::instance().addPopUp(popup, true, true);
    return popup;
}

void AbstractBaseMediator::closePopup(std::shared_ptr<GenericPopup>& popup) {
    if (!popup) return;
    // Kept alive until the end of this call: the popup may be closing from its own button.
    auto held = std::move(popup);
    popup.reset();
    auto& manager = rt::PopUpManager::instance();
    if (manager.isPopUp(held.get())) manager.removePopUp(held.get());
    held->cleanUp();
}

// --- login ---

void AbstractBaseMediator::startLoginProcess(bool isNewGuestUser) {
    _flurryManager = &FlurryManagerFactory::flurryManager();
    // A new start is made for the login option in force now, not the one of the earlier start.
    if (_snManagerObj) SNManagerFactory::resetSNManager();
    _snManagerObj = SNManagerFactory::getSNManager();
    if (!_snManagerObj) {
        rt::trace(CLASS_NAME + ": no social manager for the login option in force");
        return;
    }
    _snManagerObj->Initialize();
    _snManagerObj->login(isNewGuestUser);
}

void AbstractBaseMediator::onWebServiceLoginSuccess() {
    FlurryManagerFactory::flurryManager().logEvent("Login", "LoginSuccess");
}

// --- busy indicator ---

void AbstractBaseMediator::showBusyIndicator() {
    // Clears an earlier indicator first, so this mediator holds one at most and repeated calls do
    // not stack.
    hideBusyIndicator();
    _busyIndicator = std::make_shared<BusyIndicator>();
    _busyIndicator->show();
    rt::PopUpManager::instance().addPopUp(_busyIndicator, true, false);
}

void AbstractBaseMediator::hideBusyIndicator() {
    BusyIndicator::dismiss(_busyIndicator);
}

// --- administrator's message ---

void AbstractBaseMediator::onAdminMessage(int32_t, const std::string&, const std::string& message) {
    // An older message goes together with its timer, so the old countdown cannot close the new
    // popup early.
    hideBusyIndicator();
    closeAdminMessage();
    auto& texts = TextHandler::getInstance();
    // The message is looked up as a text id, and the same text serves as body and, in capitals, as
    // header.
    const std::string text = texts.getText(message);
    std::string header = text;
    // Going through unsigned char matters: std::toupper is undefined for the negative values that
    // a plain char can hold for bytes above 127.
    std::transform(header.begin(), header.end(), header.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    PopupMessage popupMessage;
    popupMessage.headerText = header;
    popupMessage.headerFontSize = static_cast<int32_t>(Fonts::getInstance().mediumFont());
    popupMessage.bodyText = text;
    popupMessage.fontName = Fonts::getInstance().fontRegular;
    PopupButtons buttons;
    buttons.label1 = texts.getText("Ok");
    std::weak_ptr<int> alive = _life;
    _adminPopup = std::make_shared<GenericPopup>(
        popupMessage,
        [this, alive] {
            if (alive.lock()) closeAdminMessage();
        },
        &buttons);
    _adminPopup->setName(ADMIN_POPUP_NAME);
    DialogManager::createPopUp(_adminPopup);
    // Runs once and closes the popup if the player has not pressed the button by then. An earlier
    // timer, already stopped by closeAdminMessage(), is destroyed by this assignment.
    _adminTimer = std::make_unique<rt::Timer>(ADMIN_MESSAGE_MS, 1);
    _adminTimer->addEventListener(
        rt::Timer::TIMER_COMPLETE, [this](rt::Event&) { closeAdminMessage(); }, this);
    _adminTimer->start();
}

void AbstractBaseMediator::closeAdminMessage() {
    // The button, the timer, a newer message and the destructor all end up here, so each half
    // copes with having nothing left to close. Removing the listener also keeps the timer from
    // calling a mediator that is gone.
    if (_adminTimer) {
        _adminTimer->stop();
        // Not destroyed here: this may run inside the timer's own dispatch.
        _adminTimer->removeEventListenersOf(this);
    }
    if (!_adminPopup) return;
    auto held = std::move(_adminPopup);
    _adminPopup.reset();
    // Removed through DialogManager because it was shown through it; closePopup() is for the
    // popups given directly to the popup manager.
    DialogManager::deletePopUp(held.get());
    held->cleanUp();
}

bool AbstractBaseMediator::isOkPressed(const rt::Event& event) {
    // Judges by the object whose listener is running, not by the one first touched. A target that
    // is missing or is no display object counts as not OK.
    const auto* pressed = dynamic_cast<const rt::DisplayObject*>(event.currentTarget());
    return pressed && pressed->name() == GenericPopup::OK_NAME;
}

void AbstractBaseMediator::exitApplication() const {
    if (auto* app = rt::AppLifecycle::current()) {
        app->exit(0);
    } else {
        rt::trace(CLASS_NAME + ": no application to leave", rt::TraceLevel::Warning);
    }
}
