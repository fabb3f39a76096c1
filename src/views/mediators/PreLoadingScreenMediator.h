#pragma once
// The pre-loading screen's mediator: loads the first asset queue with progress, then (0.15 s after
// it is complete) probes the network and reads the font sizes; with both done it builds the UI theme
// and shows the lobby for a remembered player or the login screen. A probe that fails shows the
// connection message instead, and a load that stops on an error the load-error message.
#include <memory>
#include <string>

#include "core/Signal.h"
#include "models/localstorage/UserSettings.h"
#include "utils/AssetManager.h"
#include "views/mediators/AbstractBaseMediator.h"

namespace rt {
class Event;
class HttpRequest;
class ViewManager;
}  // namespace rt

class PreLoadingScreenView;

class PreLoadingScreenMediator : public AbstractBaseMediator {
public:
    static inline const std::string CLASS_NAME = "PreLoadingScreenMediator";
    static constexpr double PROBE_DELAY_MS = 150;

    PreLoadingScreenMediator();
    ~PreLoadingScreenMediator() override;

    void inject(rt::Injector& injector) override;
    void registerViewHooks(rt::ViewHookRegistry& hooks) override;

    void viewAdded(PreLoadingScreenView& view);
    void viewRemoved(PreLoadingScreenView& view);

    bool probeAnswered() const { return _probeAnswered; }

protected:
    void onWebServiceLoginSuccess() override {}

private:
    void onProgress(double ratio);
    void onLoadStopped(const AssetManager::LoadError& error);
    void onQueueComplete();
    void checkInternetConnection();
    void onProbeComplete(rt::Event& event);
    void onProbeFailed(rt::Event& event);
    void onFontsLoaded();
    void chooseNextScreen();
    void showScreen(const ScreenClass& screen);

    std::shared_ptr<rt::ViewManager> viewManager;
    std::weak_ptr<PreLoadingScreenView> _view;
    UserSettings _userSettings;
    bool _queueComplete = false;
    bool _probeAnswered = false;
    bool _fontsLoaded = false;
    bool _done = false;
    std::shared_ptr<rt::HttpRequest> _probe;
    // Bounds the load's progress, the delayed call and the probe's answer to one showing.
    std::shared_ptr<int> _showing;
    rt::ScopedConnections _connections;
};
