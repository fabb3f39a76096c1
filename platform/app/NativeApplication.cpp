/*
 * Carries the application's life cycle to its listeners and holds the process-wide current
 * instance. Activation reaches the loop first and the listeners second, and repeated calls in the
 * same state are dropped, so each change is dispatched once.
 */
#include "app/NativeApplication.h"

#include <SDL.h>

#include "core/Loop.h"
#include "display/Events.h"

namespace rt {
namespace {
NativeApplication* currentApp = nullptr;
}

NativeApplication::NativeApplication(Loop& loop) : _loop(loop) {
    // Remembers the application it displaces, so that nested ones come back in reverse order of
    // construction.
    _previous = currentApp;
    currentApp = this;
}

NativeApplication::~NativeApplication() {
    // The screen may sleep again once the application is gone.
    if (_idleMode != IDLE_NORMAL) SDL_EnableScreenSaver();
    if (currentApp == this) currentApp = _previous;
}

NativeApplication* NativeApplication::current() {
    return currentApp;
}

void NativeApplication::activate() {
    if (_active) return;
    _active = true;
    _loop.setActive(true);
    dispatchEventWith(Events::ACTIVATE);
}

void NativeApplication::deactivate() {
    if (!_active) return;
    _active = false;
    _loop.setActive(false);
    dispatchEventWith(Events::DEACTIVATE);
}

// Dispatches at most once, however many shutdown paths call it.
void NativeApplication::exiting() {
    if (_exiting) return;
    _exiting = true;
    dispatchEventWith(Events::EXITING);
}

void NativeApplication::setSystemIdleMode(const std::string& mode) {
    // Unknown modes count as normal.
    _idleMode = mode == IDLE_KEEP_AWAKE ? IDLE_KEEP_AWAKE : IDLE_NORMAL;
    if (_idleMode == IDLE_KEEP_AWAKE) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void NativeApplication::exit(int code) {
    _loop.quit(code);
}

}  // namespace rt
