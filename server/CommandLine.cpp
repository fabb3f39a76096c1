/*
 * Turns the argument list into a ServiceSettings or an error text. The constructor splits each
 * argument into an option and a value and hands the pair to apply(), which stores it; the first
 * failure ends the walk. Some values are stored before they are checked, so settings() is to be
 * used only while error() is empty. The constructor may pick the default database path but touches
 * no folder: creating it takes a separate call of prepareDatabaseFolder() before the database is
 * opened.
 */
#include "server/CommandLine.h"

#include <cstdlib>
#include <filesystem>
#include <set>

#include "server/QueryReader.h"
#include "server/SocialTokenVerifier.h"

namespace hcserver {

namespace {

// Options that may take the following argument as their value. An option for which apply() reads a
// value must be listed here too: otherwise "--name value" would reach apply() with an empty value,
// and "value" would be read as the next option.
const std::set<std::string> kValueOptions{"--bind",
                                          "--port",
                                          "--db",
                                          "--seed",
                                          "--starting-chips",
                                          "--public-url",
                                          "--threads",
                                          "--workers",
                                          "--max-connections",
                                          "--social-public-key"};

// The bound is inclusive: with max 65535, "65535" passes and "65536" fails. By then out is already
// overwritten, so a caller may use it only after true.
bool parseNumber(const std::string& text, std::int64_t max, std::int64_t& out) {
    if (!QueryReader::isDigits(text)) return false;
    out = std::stoll(text);
    return out <= max;
}

}  // namespace

std::string CommandLine::defaultDatabasePath() {
    namespace fs = std::filesystem;
    // A variable that is set but empty counts as unset; joined as it is, it would give a path
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return (fs::path(xdg) / "harrow-club" / "harrow-club-server.db").string();
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (fs::path(home) / ".local" / "share" / "harrow-club" / "harrow-club-server.db").string();
    }
    return "harrow-club-server.db";
}

bool CommandLine::prepareDatabaseFolder(const std::string& dbPath) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(dbPath).parent_path();
    // A bare file name has no parent folder, and neither has ":memory:", so there is nothing to
    // create. A folder that already exists keeps the permissions it has.
    if (dir.empty() || fs::exists(dir)) return true;
    std::error_code ec;
    // May create several levels at once; only the innermost, dir itself, then gets the owner-only
    // permissions. Passing ec makes a failure come back as false instead of an exception.
    fs::create_directories(dir, ec);
    if (ec) return false;
    // The database holds the players' accounts: only its owner reads the folder.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
    return !ec;
}

std::string CommandLine::helpText() {
    return "Usage: harrow-club-server [options]\n"
           "The stand-in game web service of Harrow Club: accounts, chips and Three Card Poker over HTTP.\n"
           "\n"
           "  --bind ADDR           address to listen on (default 127.0.0.1)\n"
           "  --port N              port to listen on; 0 picks a free one (default 8080)\n"
           "  --db FILE             SQLite database (default "
           "$XDG_DATA_HOME/harrow-club/harrow-club-server.db,\n"
           "                        else ~/.local/share/harrow-club/harrow-club-server.db, else\n"
           "                        ./harrow-club-server.db); \":memory:\" keeps nothing after the run\n"
           "  --starting-chips N    balance of a new account (default 5000)\n"
           "  --public-url URL      base URL the configuration names for the service's paths (default\n"
           "                        http://ADDR:PORT)\n"
           "  --seed N              deal a reproducible sequence of decks (for tests only; real play\n"
           "                        shuffles with the system's cryptographic random source)\n"
           "  --threads N           threads serving the connections, each any number of them (default 2)\n"
           "  --workers N           threads drawing decks from a source that may wait (default 4)\n"
           "  --max-connections N   open connections at most (default 4096): at the cap a new one\n"
           "                        closes the kept-alive connection idle the longest, and is refused\n"
           "                        with 503 only when every connection is busy\n"
           "  --social-public-key K the social network's public key (64 hex digits) that checks the\n"
           "                        access tokens of social logins; without it every social login is\n"
           "                        refused (harrow-club --social-public-key prints a device's key)\n"
           "  --quiet               do not log one line per request\n"
           "  --help                show this text\n"
           "\n"
           "Prints \"harrow-club-server listening on URL\" once it accepts requests; stops cleanly on\n"
           "SIGINT or SIGTERM.\n";
}

CommandLine::CommandLine(const std::vector<std::string>& args) {
    _settings.port = kDefaultPort;
    // Empty stands for "no --db so far" until the arguments are read; only then is the default
    // filled in.
    _settings.dbPath.clear();
    for (size_t i = 0; i < args.size() && _error.empty(); ++i) {
        std::string option = args[i], value;
        if (const size_t eq = option.find('='); option.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = option.substr(eq + 1);
            option = option.substr(0, eq);
        } else if (kValueOptions.count(option)) {
            if (i + 1 >= args.size()) {
                _error = option + " needs a value";
                break;
            }
            // Taken as it stands, even when it looks like an option: "--db --quiet" names a
            // database file "--quiet". Advancing i keeps the loop from reading the value again.
            value = args[++i];
        }
        // For an unknown option apply() has already set its own message, which must not be
        // overwritten; the general one is for a known option whose value was refused.
        if (!apply(option, value) && _error.empty()) _error = "bad value for " + option;
    }
    if (_settings.dbPath.empty() && !_help && _error.empty()) _settings.dbPath = defaultDatabasePath();
}

// Returns false when the option is unknown or its value refused, and writes _error itself only for
// an unknown one. A repeated option overwrites the earlier value, so the last one wins.
bool CommandLine::apply(const std::string& option, const std::string& value) {
    std::int64_t n = 0;
    if (option == "--help" || option == "-h") {
        _help = true;
        return true;
    }
    if (option == "--quiet") {
        _settings.logRequests = false;
        return true;
    }
    if (option == "--bind") {
        _settings.bindAddress = value;
        return !value.empty();
    }
    if (option == "--db") {
        _settings.dbPath = value;
        return !value.empty();
    }
    if (option == "--public-url") {
        _settings.publicBaseUrl = value;
        return value.rfind("http://", 0) == 0 || value.rfind("https://", 0) == 0;
    }
    if (option == "--social-public-key") {
        _settings.socialNetworkPublicKey = value;
        return SocialTokenVerifier::isKeyText(value);
    }
    if (option == "--port") {
        if (!parseNumber(value, 65535, n)) return false;
        _settings.port = static_cast<int>(n);
        return true;
    }
    if (option == "--starting-chips") {
        // The upper bound comes from the settings, so a new account cannot start above the highest
        // balance; 0 is accepted.
        if (!parseNumber(value, _settings.maxBalance, n)) return false;
        _settings.startingChips = n;
        return true;
    }
    if (option == "--threads" || option == "--workers" || option == "--max-connections") {
        // Zero is refused here, unlike for --port, where it asks for a free port. The limit is 256
        // for either thread count and 1000000 for connections.
        if (!parseNumber(value, option == "--max-connections" ? 1000000 : 256, n) || n == 0) return false;
        int& target = option == "--threads"   ? _settings.threads
                      : option == "--workers" ? _settings.workers
                                              : _settings.maxConnections;
        target = static_cast<int>(n);
        return true;
    }
    if (option == "--seed") {
        if (!parseNumber(value, INT64_MAX, n)) return false;
        _settings.seed = static_cast<std::uint64_t>(n);
        return true;
    }
    _error = "unknown option " + option;
    return false;
}

}  // namespace hcserver
