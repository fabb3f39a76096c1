#pragma once
// One login of a login manager, from its start to its outcome. Every attempt ends in exactly one of
// success or failure, so that the login screen's busy indicator always goes: once the outcome is
// raised on the login hub, later answers of the same attempt are ignored.
//
// The attempts of the run are counted, so that a late event of an earlier login (the social network's
// logged-out event) can tell that a login has been started after it.
#include <cstdint>
#include <memory>
#include <string>

class LoginAttempt {
public:
    LoginAttempt() = default;
    LoginAttempt(const LoginAttempt&) = delete;
    LoginAttempt& operator=(const LoginAttempt&) = delete;

    // How many attempts the run has started.
    static uint64_t started() { return _started; }

    // Starts a new attempt (an attempt still running is given up without an outcome).
    void begin();
    bool pending() const { return _pending; }

    // Raise the outcome when the attempt is still running; the reason of a failure is traced.
    void succeed();
    void fail(const std::string& reason);
    // The same failure on the next frame, for outcomes known inside the call that starts the login.
    void failLater(const std::string& reason);
    // Gives the attempt up without an outcome (its manager has been let go of for a new login).
    void abandon();

private:
    static inline uint64_t _started = 0;
    bool _pending = false;
    // A later failure checks that this attempt is still there and still the same one.
    std::shared_ptr<uint64_t> _current = std::make_shared<uint64_t>(0);
};
