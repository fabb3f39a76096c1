/*
 * Guards a single outcome with _pending and gives each attempt a number from a run-wide count,
 * which lets a posted failure recognise its own attempt.
 */
#include "viral/LoginAttempt.h"

#include "core/Loop.h"
#include "signals/ProxySignals.h"
#include "utils/ErrorHandler.h"

void LoginAttempt::begin() {
    ++_started;
    *_current = _started;
    _pending = true;
}

void LoginAttempt::succeed() {
    if (!_pending) return;
    // Cleared before the signal, so a listener that begins a new login keeps its pending state.
    _pending = false;
    ProxySignals::getInstance().onWebServiceLoginSuccess();
}

void LoginAttempt::fail(const std::string& reason) {
    if (!_pending) return;
    _pending = false;
    ErrorHandler::log("LoginAttempt", "login failed: " + reason);
    ProxySignals::getInstance().onLoginFailure();
}

void LoginAttempt::failLater(const std::string& reason) {
    rt::Loop* loop = rt::Loop::current();
    if (!loop) {
        fail(reason);
        return;
    }
    std::weak_ptr<uint64_t> current = _current;
    const uint64_t attempt = *_current;
    // The weak pointer shows whether the attempt object still exists before this is used. The
    // number catches a restart: a failure posted for attempt 3 is dropped once begin has stored 4
    // or abandon has stored 0.
    loop->post([this, current, attempt, reason] {
        auto alive = current.lock();
        if (alive && *alive == attempt) fail(reason);
    });
}

void LoginAttempt::abandon() {
    _pending = false;
    *_current = 0;
}
