/*
 * Turns three navigation events into calls on one shared view manager. Injection has to fill that
 * pointer before a handler or postConstruct runs, since none of them checks it for null. View and
 * room changes both end in show, while addView goes past it and stacks a display object that
 * already exists.
 */
#include "controls/NavigationController.h"

#include <utility>

#include "core/Trace.h"
#include "events/NavigationEvent.h"
#include "mvc/HandlerRegistry.h"
#include "mvc/Injector.h"
#include "views/ScreenIds.h"

void NavigationController::inject(rt::Injector& injector) {
    _viewManager = injector.get<rt::ViewManager>();
}

void NavigationController::registerHandlers(rt::HandlerRegistry& handlers) {
    handlers.on(NavigationEvent::CHANGE_VIEW, this, &NavigationController::changeView, {"data"});
    handlers.on(NavigationEvent::CHANGE_ROOM, this, &NavigationController::changeRoom, {"data"});
    handlers.on(NavigationEvent::ADD_VIEW, this, &NavigationController::addView,
                {"data", "stopImmediatePropagation"});
}

void NavigationController::postConstruct() {
    show(ScreenIds::PreLoadingScreenView);
}

void NavigationController::changeView(const rt::ScreenId& screen) {
    show(screen);
}

void NavigationController::changeRoom(const ChangeRoomData& data) {
    show(data.nextView, data.roomID);
}

void NavigationController::addView(const std::shared_ptr<rt::DisplayObject>& view,
                                   const std::function<void()>& stopImmediatePropagation) {
    stopImmediatePropagation();
    _viewManager->stackView(view);
}

// Callers get no result, so a screen id the manager turns down shows up only as an error trace.
void NavigationController::show(const rt::ScreenId& screen, std::any param) {
    if (_viewManager->setScreen(screen, std::move(param))) return;
    rt::trace("NavigationController: no screen registered for " + screen, rt::TraceLevel::Error);
}
