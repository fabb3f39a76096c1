#pragma once
// The command line of harrow-club: the runtime's options (screen, platform, time scale, headless,
// script, ...) and the game's own:
//
//   --service-url URL  the game web service (http or https), or "embedded" for the in-process one;
//                      wins over HC_SERVICE_URL and the packaged settings
//   --data-dir DIR     where the local store, the analytics file and the embedded service's
//                      database live (default $XDG_DATA_HOME/harrow-club, else ~/.local/share/...)
//   --device FILE      the simulated device's behaviour (JSON); the built-in device by default
//   --social-public-key  print the public key of the device's social network (to give a separate
//                      service) and leave
//   --trace            every line of the log on stderr too (else only warnings and errors)
//   --help, --version
//
// The object registers handlers that refer to itself: it is neither copied nor moved.
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppOptions.h"

class GameOptions {
public:
    enum class Action { Run, Help, Version, SocialPublicKey, Fail };

    static inline const std::string PROGRAM = "harrow-club";
    // The program's log, in the data directory.
    static inline const std::string LOG_FILE = "harrow-club.log";

    GameOptions();
    GameOptions(const GameOptions&) = delete;
    GameOptions& operator=(const GameOptions&) = delete;

    // argv[1..]; sets action() and, for Fail, error().
    Action parse(int argc, char** argv);
    Action parse(const std::vector<std::string>& args);

    Action action() const { return _action; }
    const std::string& error() const { return _error; }
    std::string helpText() const;

    // Whether text is an address the game can be pointed at: "embedded" or an http(s) URL with a host.
    static bool isServiceAddress(const std::string& text);
    // The data directory in force: --data-dir, else the user's data directory.
    std::filesystem::path dataDirectory() const;

    rt::AppOptions app;
    // Empty when not given.
    std::string serviceUrl;
    std::string dataDir;
    std::string deviceFile;
    bool traceToStderr = false;

private:
    void addGameOptions();
    Action fail(std::string why);

    Action _action = Action::Run;
    bool _help = false;
    bool _version = false;
    bool _socialPublicKey = false;
    std::string _error;
};
