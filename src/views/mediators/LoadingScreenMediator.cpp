/*
 * Runs the load queue while the loading view is up, passes its progress to the view and moves on
 * to the model's next screen when the ratio reaches 1. viewAdded starts the load, onProgress
 * detects its end, and a delayed call leads to showNextScreen. A token made for each showing
 * guards both callbacks, so neither acts once viewRemoved has dropped it.
 */
#include "views/mediators/LoadingScreenMediator.h"

#include "app/Constants.h"
#include "core/Loop.h"
#include "core/Trace.h"
#include "events/NavigationEvent.h"
#include "models/MainModel.h"
#include "mvc/Injector.h"
#include "mvc/ViewHookRegistry.h"
#include "utils/IterativeAssetManager.h"
#include "utils/ProgressBar.h"
#include "views/LoadingScreenVw.h"
#include "views/ScreenIds.h"

LoadingScreenMediator::~LoadingScreenMediator() {
    if (auto* loop = rt::Loop::current()) loop->animation().removeOwner(this);
}

void LoadingScreenMediator::inject(rt::Injector& injector) {
    viewManager = injector.get<rt::ViewManager>();
    Dispatcher = injector.get<rt::EventDispatcher>();
}

void LoadingScreenMediator::registerViewHooks(rt::ViewHookRegistry& hooks) {
    hooks.onViewAdded(ScreenIds::LoadingScreenVw, this, &LoadingScreenMediator::viewAdded);
    hooks.onViewRemoved(ScreenIds::LoadingScreenVw, this, &LoadingScreenMediator::viewRemoved);
}

void LoadingScreenMediator::viewAdded(LoadingScreenVw& view) {
    _view = std::dynamic_pointer_cast<LoadingScreenVw>(view.shared_from_this());
    // Replacing the token also silences progress still coming from an earlier showing.
    _showing = std::make_shared<int>(0);
    _complete = false;
    std::weak_ptr<int> showing = _showing;
    IterativeAssetManager::getInstance().loadQueueOrFinish([this, showing](double ratio) {
        if (showing.lock()) onProgress(ratio);
    });
}

void LoadingScreenMediator::viewRemoved(LoadingScreenVw&) {
    _view.reset();
    _showing.reset();
    // Cleared so that a later showing does not inherit this target.
    MainModel::getInstance().setNextView({});
    if (auto* loop = rt::Loop::current()) loop->animation().removeOwner(this);
}

void LoadingScreenMediator::onProgress(double ratio) {
    if (auto view = _view.lock()) {
        if (view->MProgressBar) view->MProgressBar->setRatio(ratio);
        if (Constants::isLoading)
            view->updateLoading(ratio);
        else
            view->updateLoadingPercentage(ratio);
    }
    // A ratio of 0.99 only updates the view. If 1 is reported more than once, the flag keeps the
    // screen change to a single delayed call.
    if (ratio != 1 || _complete) return;
    _complete = true;
    std::weak_ptr<int> showing = _showing;
    if (auto* loop = rt::Loop::current()) {
        loop->animation().delayedCall(
            NEXT_SCREEN_DELAY_MS,
            [this, showing] {
                if (showing.lock()) showNextScreen();
            },
            this);
    }
}

void LoadingScreenMediator::showNextScreen() {
    if (!Dispatcher) return;
    NavigationEvent change(NavigationEvent::CHANGE_VIEW, true, MainModel::getInstance().getNextView());
    Dispatcher->dispatchEvent(change);
}
