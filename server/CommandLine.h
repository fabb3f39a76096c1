#pragma once
// The command line of harrow-club-server.
#include <string>
#include <vector>

#include "server/ServiceSettings.h"

namespace hcserver {

class CommandLine {
public:
    // Parses the arguments after the program name. Unknown options and bad values set error().
    explicit CommandLine(const std::vector<std::string>& args);

    const ServiceSettings& settings() const { return _settings; }
    bool helpRequested() const { return _help; }
    const std::string& error() const { return _error; }

    static std::string helpText();
    // $XDG_DATA_HOME/harrow-club/harrow-club-server.db, else ~/.local/share/harrow-club/...,
    // else ./harrow-club-server.db.
    static std::string defaultDatabasePath();
    // Creates the database's folder (owner only) when it does not exist yet.
    static bool prepareDatabaseFolder(const std::string& dbPath);

    static constexpr int kDefaultPort = 8080;

private:
    bool apply(const std::string& option, const std::string& value);

    ServiceSettings _settings;
    bool _help = false;
    std::string _error;
};

}  // namespace hcserver
