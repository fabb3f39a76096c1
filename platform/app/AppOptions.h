#pragma once
// The command line of the desktop shell: the options every program on the runtime understands, plus the
// ones a program adds (addOption) before parsing. "--name value" and "--name=value" are both accepted.
// Options nobody registered, and bare arguments, are handed back to the caller.
//
//   --screen WxH       emulated screen size in pixels; 480x800 by default (the window shows it scaled
//                      down when it does not fit the display)
//   --platform and|ios the device family the runtime presents ("and" by default)
//   --time-scale N     virtual time runs N times faster than the wall clock
//   --headless         draw offscreen (no display needed), silent audio
//   --mixed-audio      with --headless: sounds are decoded and mixed as if heard (for measuring)
//   --script FILE      run an automation script (see AutomationDriver)
//   --dpi N            the screen density reported (240 by default)
//   --no-vsync         do not wait for the display between frames
//   --trace-urls       links to open in the browser are only traced (also HC_OPEN_URLS=trace)
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace rt {

class AppOptions {
public:
    // Gets the option's value (empty for flags); returns false with a reason for a bad value.
    using Handler = std::function<bool(const std::string& value, std::string& error)>;

    AppOptions();

    int screenWidth = 480;
    int screenHeight = 800;
    std::string platform = "and";
    double timeScale = 1;
    bool headless = false;
    bool mixedAudio = false;
    std::string scriptPath;
    int dpi = 240;
    bool vsync = true;
    bool traceUrls = false;
    std::string title = "Harrow Club";

    bool isIos() const { return platform == "ios"; }

    // name without the leading dashes.
    void addOption(const std::string& name, bool takesValue, Handler handler, std::string help = {});
    bool hasOption(const std::string& name) const { return _options.count(name) != 0; }

    // Parses argv[1..]. Unknown options and bare arguments go to *rest in order (an option's value, when
    // written as the next argument, cannot be told apart from a bare argument there, so it follows it).
    // Returns false with a reason for a bad or missing value of a known option.
    bool parse(int argc, char** argv, std::vector<std::string>* rest, std::string* error);
    bool parse(const std::vector<std::string>& args, std::vector<std::string>* rest, std::string* error);

    // One line per option.
    std::string usage() const;

private:
    struct Option {
        bool takesValue = false;
        Handler handler;
        std::string help;
    };
    std::map<std::string, Option> _options;
};

}  // namespace rt
