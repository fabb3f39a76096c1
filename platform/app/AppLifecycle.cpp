/*
 * Keeps the application's state flags and passes each change to the loop and then to the
 * listeners, who therefore find the flag and the loop already changed. Each object remembers the
 * one that was current before it and puts it back when destroyed, so nested objects should go in
 * reverse order of creation.
 */
#include "app/AppLifecycle.h"

#include <SDL.h>

#include "core/Loop.h"
#include "display/Events.h"

namespace rt {
namespace {
AppLifecycle* currentApp = nullptr;
}

AppLifecycle::AppLifecycle(Loop& loop) : _loop(loop) {
    _previous = currentApp;
    currentApp = this;
}

AppLifecycle::~AppLifecycle() {
    // The screen may sleep again once the application is gone.
    if (_idleMode != IDLE_NORMAL) SDL_EnableScreenSaver();
    if (currentApp == this) currentApp = _previous;
}

AppLifecycle* AppLifecycle::current() {
    return currentApp;
}

void AppLifecycle::activate() {
    if (_active) return;
    _active = true;
    _loop.setActive(true);
    dispatchEventWith(Events::ACTIVATE);
}

void AppLifecycle::deactivate() {
    if (!_active) return;
    _active = false;
    _loop.setActive(false);
    dispatchEventWith(Events::DEACTIVATE);
}

void AppLifecycle::exiting() {
    if (_exiting) return;
    // Set before the dispatch, so a listener that calls exiting() again causes no second event.
    _exiting = true;
    dispatchEventWith(Events::EXITING);
}

void AppLifecycle::setSystemIdleMode(const std::string& mode) {
    // Text other than "keepAwake" counts as normal.
    _idleMode = mode == IDLE_KEEP_AWAKE ? IDLE_KEEP_AWAKE : IDLE_NORMAL;
    if (_idleMode == IDLE_KEEP_AWAKE) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void AppLifecycle::exit(int code) {
    _loop.quit(code);
}

}  // namespace rt
