/*
 * Takes the application from its first screen to the login screen or the lobby. The asset queue is
 * loaded first; its completion starts, after a delay, a connection probe and the reading of the
 * font sizes. Those two may end in either order, and each then calls chooseNextScreen(), which
 * acts once both are in. A failed load or probe puts a message on the view and goes no further.
 * Callbacks are bound to a token that viewRemoved() drops, so late answers do nothing.
 */
#include "views/mediators/PreLoadingScreenMediator.h"

#include "app/ConfigSettings.h"
#include "app/DeviceSpecificFactory.h"
#include "app/FlurryManagerFactory.h"
#include "audio/SoundDirector.h"
#include "core/ErrorEvent.h"
#include "core/Loop.h"
#include "core/Trace.h"
#include "models/MainModel.h"
#include "models/localstorage/LocalStorage.h"
#include "mvc/Injector.h"
#include "mvc/ViewHookRegistry.h"
#include "mvc/ViewManager.h"
#include "net/HttpRequest.h"
#include "services/ServiceLoader.h"
#include "tcp/model/impl/AppInfo.h"
#include "utils/AppTheme.h"
#include "utils/Fonts.h"
#include "utils/IterativeAssetManager.h"
#include "views/PreLoadingScreenView.h"
#include "views/ScreenIds.h"

PreLoadingScreenMediator::PreLoadingScreenMediator() = default;

PreLoadingScreenMediator::~PreLoadingScreenMediator() {
    // The delayed call captures this bean and is registered under it as owner, so it must not
    // outlive it. There may be no current loop by now, hence the check.
    if (auto* loop = rt::Loop::current()) loop->animation().removeOwner(this);
}

void PreLoadingScreenMediator::inject(rt::Injector& injector) {
    AbstractBaseMediator::inject(injector);
    viewManager = injector.get<rt::ViewManager>();
}

void PreLoadingScreenMediator::registerViewHooks(rt::ViewHookRegistry& hooks) {
    hooks.onViewAdded(ScreenIds::PreLoadingScreenView, this, &PreLoadingScreenMediator::viewAdded);
    hooks.onViewRemoved(ScreenIds::PreLoadingScreenView, this, &PreLoadingScreenMediator::viewRemoved);
}

void PreLoadingScreenMediator::viewAdded(PreLoadingScreenView& view) {
    auto held = std::dynamic_pointer_cast<PreLoadingScreenView>(view.shared_from_this());
    _view = held;
    MainModel::getInstance().CurrentView = held;
    _userSettings = LocalStorage::getInstance().usersettings();
    _flurryManager = &FlurryManagerFactory::flurryManager();
    // A new token for each showing: callbacks left from an earlier one hold the old token and
    // cannot touch the flags cleared below.
    _showing = std::make_shared<int>(0);
    _queueComplete = _probeAnswered = _fontsLoaded = _done = false;

    std::weak_ptr<int> showing = _showing;
    // Started last, so that the view, the sound setting and the cleared flags are in place should
    // a callback run inside this call.
    IterativeAssetManager::getInstance().loadQueueOrFinish(
        [this, showing](double ratio) {
            if (showing.lock()) onProgress(ratio);
        },
        [this, showing](const AssetManager::LoadError& error) {
            if (showing.lock()) onLoadStopped(error);
        });
}

void PreLoadingScreenMediator::viewRemoved(PreLoadingScreenView&) {
    _view.reset();
    // Dropping the token silences the load and probe callbacks; the font listener and the delayed
    // call are removed separately below.
    _showing.reset();
    _flurryManager = nullptr;
    _connections.disconnectAll();
    if (auto* loop = rt::Loop::current()) loop->animation().removeOwner(this);
}

void PreLoadingScreenMediator::onProgress(double ratio) {
    if (auto view = _view.lock()) view->updateLoadingPercentage(ratio);
    // Only a ratio of exactly 1 means complete, and only the first one counts: 0.5, 1, 1 starts
    // the next step once.
    if (ratio != 1 || _queueComplete) return;
    _queueComplete = true;
    onQueueComplete();
}

void PreLoadingScreenMediator::onLoadStopped(const AssetManager::LoadError& error) {
    // Without the login sheet no later screen can be drawn: start-up stops here, and says so.
    rt::trace(CLASS_NAME + ": start-up stops here: the start-up assets cannot be loaded: '" + error.file +
                  "': " + error.cause,
              rt::TraceLevel::Error);
    if (auto view = _view.lock()) view->showLoadErrorMsg();
}

void PreLoadingScreenMediator::onQueueComplete() {
    rt::trace(CLASS_NAME + ": the start-up assets are loaded");
    std::weak_ptr<int> showing = _showing;
    if (auto* loop = rt::Loop::current()) {
        loop->animation().delayedCall(
            PROBE_DELAY_MS,
            [this, showing] {
                if (!showing.lock()) return;
                checkInternetConnection();
                // Connected before loadFont(), so the end of loading is heard even if it is
                // signalled during that call.
                _connections +=
                    Fonts::getInstance().loadEnded.add(this, &PreLoadingScreenMediator::onFontsLoaded);
                Fonts::getInstance().loadFont();
            },
            this);
    }
    auto& sounds = SoundDirector::getInstance();
    if (_userSettings.isSoundOn) {
        sounds.playLoginScreenEntry();
    } else {
        // Nothing is registered either, so no sound plays in this run.
        sounds.muteAll(true);
    }
}

void PreLoadingScreenMediator::checkInternetConnection() {
    const std::string address = ConfigSettings::getInstance().getValue(ConfigSettings::PROBE_URL);
    // An empty address or the EMBEDDED marker counts as no site at all. No probe is sent,
    // _probeAnswered stays false, and start-up remains on this screen with the message shown.
    if (address.empty() || address == ConfigSettings::EMBEDDED) {
        rt::trace(CLASS_NAME + ": no site to probe the connection with", rt::TraceLevel::Error);
        if (auto view = _view.lock()) view->showNoInternetMsg();
        return;
    }
    const std::string url = ServiceLoader::withScheme(address, "http") + "/";
    // Both callbacks are tied to the showing token, and the two kinds of error share one handler.
    ServiceCallback complete(_showing, [this](rt::Event& e) { onProbeComplete(e); });
    ServiceCallback failed(_showing, [this](rt::Event& e) { onProbeFailed(e); });
    _probe = ServiceLoader::start(url, {},
                                  {{rt::HttpRequest::COMPLETE, complete},
                                   {rt::HttpRequest::IO_ERROR, failed},
                                   {rt::HttpRequest::SECURITY_ERROR, failed}});
}

// Completion alone is the proof of a connection; the content of the answer is not looked at, and
// the request is closed.
void PreLoadingScreenMediator::onProbeComplete(rt::Event&) {
    if (_probe) _probe->close();
    rt::trace(CLASS_NAME + ": the connection probe answered");
    _probeAnswered = true;
    chooseNextScreen();
}

// _probeAnswered stays false, so fonts that arrive later do not move start-up on. No second probe
// is started from here.
void PreLoadingScreenMediator::onProbeFailed(rt::Event& event) {
    rt::trace(CLASS_NAME + ": the connection probe failed: " + ServiceLoader::ioErrorTrace(event),
              rt::TraceLevel::Warning);
    if (auto view = _view.lock()) view->showNoInternetMsg();
}

void PreLoadingScreenMediator::onFontsLoaded() {
    rt::trace(CLASS_NAME + ": the font sizes are read");
    _fontsLoaded = true;
    chooseNextScreen();
}

void PreLoadingScreenMediator::chooseNextScreen() {
    // The next screens lay themselves out with the font sizes: both must be in.
    if (_done || !_probeAnswered || !_fontsLoaded) return;
    auto view = _view.lock();
    if (!view) return;
    // Set before a screen is shown, so a further call cannot choose a second time.
    _done = true;
    auto& model = MainModel::getInstance();
    model.CurrentTheme = std::make_shared<AppTheme>();
    rt::trace(CLASS_NAME + ": the theme is made");

    const LocalUserProfile& profile = view->localUserProfileObj;
    // Zero or less means that no login is remembered; sign-out in the lobby stores 0 and so leads
    // here at the next start.
    if (profile.loggedInAs <= 0) {
        showScreen(ScreenIds::LoginScreenView);
        return;
    }
    model.userInfo = LocalStorage::getInstance().getUserInfo();
    // The remembered login kind serves the run, so that sign-out and invitations find their manager.
    AppInfo::loginOption = profile.loggedInAs;
    DeviceSpecificFactory::getPushNotifier();
    // A remembered login kind is not enough for the lobby. With loggedInAs at 1 but no stored
    // user, or one whose userID is 0, the player goes to the login screen.
    const bool known = model.userInfo && model.userInfo->userID != 0;
    showScreen(known ? ScreenIds::LobbyScreenVw : ScreenIds::LoginScreenView);
}

// A missing view manager and a refused screen end the same way, with a trace. Nothing is tried
// again, since _done is already set.
void PreLoadingScreenMediator::showScreen(const ScreenClass& screen) {
    if (!viewManager || !viewManager->setScreen(screen, true)) {
        rt::trace(CLASS_NAME + ": start-up stops here: the screen " + screen + " cannot be shown",
                  rt::TraceLevel::Error);
    }
}
