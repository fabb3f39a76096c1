#pragma once
// The loading screen's mediator: loads what the screen queued with progress and, 0.15 s after it is
// complete, shows the next screen recorded in the model. An empty queue goes on at once.
#include <memory>

#include "mvc/Bean.h"

namespace rt {
class EventDispatcher;
class ViewManager;
}  // namespace rt

class LoadingScreenVw;

class LoadingScreenMediator : public rt::Bean {
public:
    static constexpr double NEXT_SCREEN_DELAY_MS = 150;

    ~LoadingScreenMediator() override;

    void inject(rt::Injector& injector) override;
    void registerViewHooks(rt::ViewHookRegistry& hooks) override;

    void viewAdded(LoadingScreenVw& view);
    void viewRemoved(LoadingScreenVw& view);

private:
    void onProgress(double ratio);
    void showNextScreen();

    std::shared_ptr<rt::ViewManager> viewManager;
    std::shared_ptr<rt::EventDispatcher> Dispatcher;
    std::weak_ptr<LoadingScreenVw> _view;
    std::shared_ptr<int> _showing;
    bool _complete = false;
};
