#pragma once
// Drives a running program from a script, one command a line (blank lines and "#" comments ignored):
//
//   wait SECONDS              let SECONDS of virtual time pass
//   waitfor PATH [TIMEOUT]    wait (10 s of virtual time by default) until a display object is shown:
//                             PATH is a name, or names joined by "/" each found below the one before
//   tap PATH                  a touch that begins and ends at the object's centre
//   tapat X Y                 the same at a stage point
//   type TEXT                 text input (the rest of the line)
//   key back|enter|escape     a key press
//   screenshot FILE.png       saves what the window shows
//   measure FILE [FRAMES]     times FRAMES (30) frames of what is shown against the same geometry
//                             drawn straight, and adds a line of figures to FILE (benchmarks)
//   mark TEXT                 traces "Automation: mark TEXT" (benchmarks time the steps by it)
//   print PATH                traces "Automation: print PATH = TEXT": the object's text, or the
//                             shown texts below it joined by " | " (a button's label is one text)
//   layout FILE               adds a JSON line to FILE: the stage's size and, for every shown object
//                             with a name, its path of names, its bounds on the stage and the part of
//                             them it draws (a text field's text, cut to a clipping container)
//   quit [CODE]               ends the program (0 by default)
//
// A command that fails (nothing to tap, a time-out, a screenshot that cannot be written) traces
// "Automation: line N: ..." and ends the program with status 1. The shell creates a driver only for
// --script; a normal run has none.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Signal.h"

namespace rt {

class DisplayObject;
class Loop;
class Stage;

class AutomationDriver {
public:
    static constexpr double DEFAULT_TIMEOUT_SEC = 10;
    static constexpr int FAILURE_EXIT_CODE = 1;

    struct Command {
        int line = 0;
        std::string verb;
        std::string text;  // everything after the verb
        std::vector<std::string> args;
    };
    // What the driver needs of the shell.
    struct Host {
        std::function<bool(const std::string& path, std::string& error)> screenshot;
        std::function<bool(const std::string& path, int frames, std::string& error)> measure;
        std::function<void(std::uint32_t keyCode)> pressKey;
        std::function<void(int code)> quit;
        // After the last command (unless it was quit).
        std::function<void()> finished;
    };

    // False (with "line N: ...") for an unknown command or bad arguments.
    static bool parse(std::string_view script, std::vector<Command>& out, std::string* error);
    static std::unique_ptr<AutomationDriver> fromFile(const std::string& path, Loop& loop, Stage& stage,
                                                      Host host, std::string* error);

    AutomationDriver(Loop& loop, Stage& stage, std::vector<Command> commands, Host host);
    ~AutomationDriver();
    AutomationDriver(const AutomationDriver&) = delete;
    AutomationDriver& operator=(const AutomationDriver&) = delete;

    // Runs the commands on the loop's frames from the next frame on.
    void start();
    bool isFinished() const { return _next >= _commands.size() || _failed; }
    bool hasFailed() const { return _failed; }
    const std::string& failure() const { return _failure; }

    // A shown object (visible up to the stage) by name path, or null.
    static DisplayObject* find(Stage& stage, const std::string& path);

private:
    void onFrame();
    // True when the command is done; false to try again next frame.
    bool run(const Command& c);
    void fail(const Command& c, const std::string& message);

    Loop& _loop;
    Stage& _stage;
    std::vector<Command> _commands;
    Host _host;
    size_t _next = 0;
    double _commandStart = -1;
    bool _failed = false;
    std::string _failure;
    ListenerId _frameId = 0;
};

}  // namespace rt
