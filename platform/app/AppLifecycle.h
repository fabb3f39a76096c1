#pragma once
// The application as the operating system sees it: lifecycle events "activate", "deactivate" and
// "exiting" (on the desktop: window restored, minimised, closed), the system idle mode ("keepAwake"
// keeps the screen from sleeping) and exit. Deactivation stops the loop's animation clock (tweens,
// frame animations and delayed calls stand still); runtime timers go on.
#include <functional>
#include <string>

#include "core/Event.h"

namespace rt {

class Loop;

class AppLifecycle : public EventDispatcher {
public:
    static constexpr const char* IDLE_NORMAL = "normal";
    static constexpr const char* IDLE_KEEP_AWAKE = "keepAwake";

    explicit AppLifecycle(Loop& loop);
    ~AppLifecycle() override;

    // The one that exists (null before the shell made it).
    static AppLifecycle* current();

    bool isActive() const { return _active; }
    // Dispatch their event only on a change.
    void activate();
    void deactivate();
    // Dispatches "exiting" once.
    void exiting();
    bool isExiting() const { return _exiting; }

    const std::string& systemIdleMode() const { return _idleMode; }
    void setSystemIdleMode(const std::string& mode);

    // Ends the program with code after the current frame.
    void exit(int code = 0);

private:
    Loop& _loop;
    bool _active = true;
    bool _exiting = false;
    std::string _idleMode = IDLE_NORMAL;
    AppLifecycle* _previous = nullptr;
};

}  // namespace rt
