#pragma once
// Where the game's requests go. The packaged settings name three addresses: the configuration
// service, the game web service's host and the connectivity probe's site. An address given on the
// command line (--service-url) or in the environment (HC_SERVICE_URL), in that order of precedence,
// replaces all three. The value "embedded" -- the packaged default -- starts the stand-in service in
// this process, on a free loopback port with its database in the user's data directory, and points
// every address that says so at it. The settings are changed through overrides, before any request
// leaves.
#include <array>
#include <filesystem>
#include <memory>
#include <string>

namespace hcserver {
class EmbeddedServer;
}

class ConfigSettings;

class ServiceEndpoints {
public:
    static inline const std::string ENVIRONMENT_VARIABLE = "HC_SERVICE_URL";
    static inline const std::string DATABASE_FILE = "harrow-club-server.db";

    // The settings that hold an address of the service.
    static const std::array<std::string, 5>& addressSettings();

    // The address that replaces the packaged ones: the option's value, else the environment's; empty
    // when neither is given.
    static std::string chooseOverride(const std::string& optionValue, const char* environmentValue);

    ServiceEndpoints();
    ~ServiceEndpoints();
    ServiceEndpoints(const ServiceEndpoints&) = delete;
    ServiceEndpoints& operator=(const ServiceEndpoints&) = delete;

    // Points the address settings at overrideAddress (when not empty) or leaves the packaged ones,
    // then starts the embedded service if any of them says "embedded", trusting the social network
    // whose public key is given. False, with the reason, when an address is unusable or the embedded
    // service cannot start.
    bool apply(ConfigSettings& settings, const std::string& overrideAddress,
               const std::filesystem::path& dataDirectory, const std::string& socialNetworkPublicKey,
               std::string* error);

    // The in-process service, or null when the game talks to another one.
    const hcserver::EmbeddedServer* embedded() const { return _embedded.get(); }
    // Stops the in-process service (requests in flight finish first). Idempotent.
    void stop();

private:
    bool startEmbedded(const std::filesystem::path& dataDirectory, const std::string& socialNetworkPublicKey,
                       std::string* error);

    std::unique_ptr<hcserver::EmbeddedServer> _embedded;
};
