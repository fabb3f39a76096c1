#pragma once
// The base of the screen mediators: the device back key, the screen transition, the start of a
// login, joining a room through the start-game request (with its refill and game-error popups), a
// busy indicator, the message popups the mediators share, and the administrator's message.
//
// Each mediator is one bean for the whole run. The back key reaches it only between PostConstruct
// (called from its view-added hook) and cleanup (from its view-removed hook), so at most the
// mediator of the screen shown hears it. Whatever the base has in flight -- a start-game answer,
// a popup's button -- is bound to the bean, and a join is dropped with cancelJoin().
#include <memory>
#include <string>

#include "core/Event.h"
#include "core/Signal.h"
#include "models/ScreenClass.h"
#include "mvc/Bean.h"
#include "views/popup/PopupCallback.h"

namespace rt {
class KeyboardEvent;
class Stage;
class Timer;
}  // namespace rt

class BusyIndicator;
class FlurryManagerInetrface;
class GenericPopup;
class SNInterface;

class AbstractBaseMediator : public rt::Bean {
public:
    static inline const std::string CLASS_NAME = "AbstractBaseMediator";
    static inline const std::string BUY_CHIPS_LABEL = "Buy Chips";
    static inline const std::string GAME_ERROR_LABEL = "ok";
    static constexpr double ADMIN_MESSAGE_MS = 3000;
    static inline const std::string REFILL_POPUP_NAME = "refillPopup";
    static inline const std::string GAME_ERROR_POPUP_NAME = "gameErrorPopup";
    static inline const std::string ADMIN_POPUP_NAME = "adminPopup";

    AbstractBaseMediator();
    ~AbstractBaseMediator() override;

    void inject(rt::Injector& injector) override;

    // The folder of a screen's texture atlases under the theme root, from the one table of screens.
    static std::string spriteSheetPath(const ScreenClass& screen);

    // The popups of the base, while they are up; tests and scripts look for them.
    const std::shared_ptr<GenericPopup>& refillPopup() const { return _refillPopup; }
    const std::shared_ptr<GenericPopup>& gameErrorPopup() const { return _gameErrorPopup; }
    bool isBackKeyInstalled() const { return _backKeyStage != nullptr; }
    bool isJoining() const { return _joinToken != nullptr; }

protected:
    // Installs the back-key listener on the stage (the application's keys) and listens for
    // administrator messages.
    void PostConstruct();
    // Removes the back-key listener; the administrator's messages are still heard.
    void cleanup();
    virtual void onDeviceBackButtonTapped(rt::KeyboardEvent& event);

    // Records the next screen when its sprite sheet has not been queued, then shows it.
    void transitionView(const ScreenClass& screen);
    // Stores the room and asks the service for a game; "ok" shows the model's next view.
    void joinRoom(const std::string& dealer, const std::string& roomName, double minAnte);
    // Forgets a join in flight: its answer, when it comes, does nothing.
    void cancelJoin();
    // A join that ended without a game (a refusal, a failure, an answer that makes no sense): the
    // subclass arms its controls again.
    virtual void onJoinFailed() {}

    void startLoginProcess(bool isNewGuestUser);
    virtual void onWebServiceLoginSuccess();
    virtual void disableBuyInterface() {}
    virtual void enableBuyInterface() {}

    void showBusyIndicator();

    // A message popup through the pop-up manager (modal, centred), named for scripts; the callback
    // hears both buttons. An empty label2 gives one button labelled label1 (or the default labels
    // when label1 is empty too).
    static std::shared_ptr<GenericPopup> openPopup(const std::string& name, const std::string& header,
                                                   const std::string& body, const std::string& label1,
                                                   bool twoButtons, PopupCallback callback);
    // Takes a popup of openPopup() down and forgets it; nothing for a null one.
    static void closePopup(std::shared_ptr<GenericPopup>& popup);
    // Whether a popup's button event came from its Ok button.
    static bool isOkPressed(const rt::Event& event);
    // Leaves the application (traced when there is no application to leave).
    void exitApplication() const;

    std::shared_ptr<rt::EventDispatcher> Dispatcher;
    std::shared_ptr<SNInterface> _snManagerObj;
    FlurryManagerInetrface* _flurryManager = nullptr;

private:
    void onKeyDown(rt::Event& event);
    void hideBusyIndicator();
    void onStartGameAnswer(rt::Event& event);
    void onStartGameFailure(rt::Event& event);
    void showRefillPopup();
    void onRefillPopupButton();
    void showGameError();
    void onAdminMessage(int32_t playerId, const std::string& title, const std::string& message);
    void closeAdminMessage();

    rt::Stage* _backKeyStage = nullptr;
    rt::ListenerId _backKeyListener = 0;
    std::shared_ptr<BusyIndicator> _busyIndicator;
    std::shared_ptr<GenericPopup> _refillPopup;
    std::shared_ptr<GenericPopup> _gameErrorPopup;
    std::shared_ptr<GenericPopup> _adminPopup;
    std::unique_ptr<rt::Timer> _adminTimer;
    // The join in flight; its answer is bound to it.
    std::shared_ptr<int> _joinToken;
    // Bounds the popups' callbacks.
    std::shared_ptr<int> _life = std::make_shared<int>(0);
    rt::Connection _adminMessages;
};
