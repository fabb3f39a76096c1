/*
 * Turns the command line into one Action plus the option values read afterwards. The constructor
 * registers the options with app; parse() lets app run their handlers, which store or refuse
 * values, and only then picks the action from the flags they set. A refusal or a leftover argument
 * ends in fail(), which keeps the message beside Action::Fail. helpText() lists the same
 * registered options, and dataDirectory() resolves the folder from the parsed value.
 */
#include "app/GameOptions.h"

#include <utility>

#include "app/AppVersion.h"
#include "app/ConfigSettings.h"
#include "data/SecureStore.h"

namespace {

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

GameOptions::GameOptions() {
    addGameOptions();
}

// The handlers capture this, so the object must stay where it was built for as long as app may
// call them. One that refuses a value writes the reason to error and returns false before storing
// anything, which leaves the earlier value in place.
void GameOptions::addGameOptions() {
    app.addOption(
        "service-url", true,
        [this](const std::string& value, std::string& error) {
            if (!isServiceAddress(value)) {
                error =
                    "--service-url wants an http:// or https:// address with a host, or embedded (got \"" +
                    value + "\")";
                return false;
            }
            serviceUrl = value;
            return true;
        },
        "URL  the game web service, or embedded for the in-process one");
    app.addOption(
        "data-dir", true,
        [this](const std::string& value, std::string& error) {
            if (value.empty()) {
                error = "--data-dir wants a folder";
                return false;
            }
            dataDir = value;
            return true;
        },
        "DIR  where the local store, analytics, the embedded service's data and the log live");
    app.addOption(
        "device", true,
        [this](const std::string& value, std::string& error) {
            if (value.empty()) {
                error = "--device wants a file";
                return false;
            }
            deviceFile = value;
            return true;
        },
        "FILE  the simulated device's behaviour (JSON)");
    app.addOption(
        "social-public-key", false,
        [this](const std::string&, std::string&) {
            _socialPublicKey = true;
            return true;
        },
        "print the public key of the device's social network, which a separate service must trust, and "
        "leave");
    app.addOption(
        "trace", false,
        [this](const std::string&, std::string&) {
            traceToStderr = true;
            return true;
        },
        "every line of the log on stderr too, not only warnings and errors");
    app.addOption(
        "help", false,
        [this](const std::string&, std::string&) {
            _help = true;
            return true;
        },
        "this text");
    app.addOption(
        "version", false,
        [this](const std::string&, std::string&) {
            _version = true;
            return true;
        },
        "print the version and leave");
}

GameOptions::Action GameOptions::parse(int argc, char** argv) {
    std::vector<std::string> args;
    // Starts at 1 to skip the program name; a null entry becomes an empty text because a
    // std::string must not be built from a null pointer.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    return parse(args);
}

GameOptions::Action GameOptions::parse(const std::vector<std::string>& args) {
    std::vector<std::string> rest;
    std::string error;
    if (!app.parse(args, &rest, &error)) return fail(error);
    if (!rest.empty()) {
        const std::string& first = rest.front();
        return fail(startsWith(first, "-") ? "unknown option " + first : "unexpected argument " + first);
    }
    // The order settles combinations: --version --help gives Action::Help, whichever came first. A
    // leftover argument has already ended in Fail, even beside --help.
    if (_help) return _action = Action::Help;
    if (_version) return _action = Action::Version;
    if (_socialPublicKey) return _action = Action::SocialPublicKey;
    return _action = Action::Run;
}

GameOptions::Action GameOptions::fail(std::string why) {
    _error = std::move(why);
    return _action = Action::Fail;
}

std::string GameOptions::helpText() const {
    return "Usage: " + PROGRAM + " [options]\n" + std::string(AppVersion::Version) +
           " of Harrow Club, Three Card Poker on a night train.\n\nOptions:\n" + app.usage() +
           "\nThe log goes to " + LOG_FILE + " in the data directory (an older part of it to " + LOG_FILE +
           ".old);\nstderr shows only its warnings and errors unless --trace is given.\n"
           "The service address comes from --service-url, else the environment variable HC_SERVICE_URL,\n"
           "else the packaged " +
           ConfigSettings::FILE_NAME + "; \"" + ConfigSettings::EMBEDDED +
           "\" starts the stand-in service in this process.\n";
}

bool GameOptions::isServiceAddress(const std::string& text) {
    if (text == ConfigSettings::EMBEDDED) return true;
    for (const std::string& scheme : {std::string("http://"), std::string("https://")}) {
        if (!startsWith(text, scheme)) continue;
        const std::string rest = text.substr(scheme.size());
        // With rest localhost:8080/api, hostEnd is 14 and host is localhost:8080; with no
        // delimiter hostEnd is npos and substr takes the whole rest. A rest of /x gives an empty
        // host and is refused, as is :80 for its leading colon.
        const auto hostEnd = rest.find_first_of("/?#");
        const std::string host = rest.substr(0, hostEnd);
        // A host, no white space or control characters anywhere: the value ends up in request URLs.
        if (host.empty() || host.front() == ':') return false;
        // unsigned char keeps bytes from 0x80 up above the space; as signed char they would be
        // negative and be refused as control characters.
        for (unsigned char c : text) {
            if (c <= ' ' || c == 0x7F) return false;
        }
        return true;
    }
    return false;
}

std::filesystem::path GameOptions::dataDirectory() const {
    // A relative folder is resolved against the working directory at each call, so the result
    // changes if the process changes directory in between.
    if (!dataDir.empty()) return std::filesystem::absolute(dataDir);
    return rt::SecureStore::defaultDirectory();
}
