/*
 * Settles which address each service setting holds before requests go out. apply() checks and
 * writes an override first, then looks for settings that say embedded, and only when it finds one
 * starts the in-process service and swaps those values for its base URL. That order lets an
 * override bring the embedded service in or make it unnecessary. The running service stays in
 * _embedded until stop() or the destructor ends it; failures come back as false with a text in the
 * caller's optional error string.
 */
#include "app/ServiceEndpoints.h"

#include <exception>
#include <system_error>

#include "app/ConfigSettings.h"
#include "app/GameOptions.h"
#include "core/Trace.h"
#include "server/EmbeddedServer.h"
#include "server/ServiceSettings.h"

namespace {

std::string withoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

void setError(std::string* error, const std::string& why) {
    if (error) *error = why;
}

// The database holds the players' accounts: only its owner may enter the folder.
bool prepareFolder(const std::filesystem::path& folder, std::string* error) {
    // With an error_code these calls report failure through ec instead of throwing. When the path
    // is an ordinary file, ec stays clear and is_directory() is false, so the message then ends
    // without a system reason.
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (!ec)
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, ec);
    }
    if (!ec && std::filesystem::is_directory(folder, ec)) return true;
    setError(error, "the data directory " + folder.string() + " cannot be used" +
                        (ec ? ": " + ec.message() : std::string()));
    return false;
}

}  // namespace

// The one list that the override, the search for embedded and the replacement all walk: an id
// added here takes part in all three, and the array size in the header must grow with it.
const std::array<std::string, 5>& ServiceEndpoints::addressSettings() {
    static const std::array<std::string, 5> ids{
        ConfigSettings::CONFIG_SERVICE_URL, ConfigSettings::GAME_SERVICE_HOST, ConfigSettings::PROBE_URL,
        ConfigSettings::SOCIAL_GRAPH_URL, ConfigSettings::STORAGE_BUCKET_URL};
    return ids;
}

// An empty option counts as not given. The null test is needed because a std::string must not be
// built from a null pointer.
std::string ServiceEndpoints::chooseOverride(const std::string& optionValue, const char* environmentValue) {
    if (!optionValue.empty()) return optionValue;
    return environmentValue ? std::string(environmentValue) : std::string();
}

// Defined here, as the destructor is, because the header only forward-declares EmbeddedServer and
// unique_ptr needs the complete type to delete it.
ServiceEndpoints::ServiceEndpoints() = default;

ServiceEndpoints::~ServiceEndpoints() {
    stop();
}

bool ServiceEndpoints::apply(ConfigSettings& settings, const std::string& overrideAddress,
                             const std::filesystem::path& dataDirectory,
                             const std::string& socialNetworkPublicKey, std::string* error) {
    if (!overrideAddress.empty()) {
        // Checked before the first setValue(), so a rejected override leaves every setting as it
        // was.
        if (!GameOptions::isServiceAddress(overrideAddress)) {
            setError(error, "the service address \"" + overrideAddress +
                                "\" is neither an http:// or https:// address with a host nor embedded");
            return false;
        }
        for (const auto& id : addressSettings()) settings.setValue(id, withoutTrailingSlash(overrideAddress));
    }
    bool wantsEmbedded = false;
    for (const auto& id : addressSettings())
        wantsEmbedded |= settings.getValue(id) == ConfigSettings::EMBEDDED;
    if (!wantsEmbedded) return true;
    if (!startEmbedded(dataDirectory, socialNetworkPublicKey, error)) return false;
    for (const auto& id : addressSettings()) {
        // The base URL is known only after the start, since the port is chosen then. Settings that
        // name another address are left alone.
        if (settings.getValue(id) == ConfigSettings::EMBEDDED) settings.setValue(id, _embedded->baseUrl());
    }
    return true;
}

bool ServiceEndpoints::startEmbedded(const std::filesystem::path& dataDirectory,
                                     const std::string& socialNetworkPublicKey, std::string* error) {
    // A second apply() reuses the running service; its directory and key arguments then have no
    // effect.
    if (_embedded) return true;
    if (!prepareFolder(dataDirectory, error)) return false;
    hcserver::ServiceSettings service;
    service.dbPath = (dataDirectory / DATABASE_FILE).string();
    service.bindAddress = "127.0.0.1";
    service.port = 0;
    service.socialNetworkPublicKey = socialNetworkPublicKey;
    // The service's request lines join the game's trace instead of interleaving on stderr.
    service.logSink = [](std::string_view line) {
        const bool failed = line.find("internal error") != std::string_view::npos;
        rt::trace("[service] " + std::string(line), failed ? rt::TraceLevel::Error : rt::TraceLevel::Info);
    };
    // When start() throws, _embedded stays null, so a later apply() can try again.
    try {
        _embedded = hcserver::EmbeddedServer::start(std::move(service));
    } catch (const std::exception& e) {
        setError(error, std::string("the embedded service cannot start: ") + e.what());
        return false;
    }
    rt::trace("ServiceEndpoints: the embedded service answers at " + _embedded->baseUrl() + " (database " +
              (dataDirectory / DATABASE_FILE).string() + ")");
    return true;
}

void ServiceEndpoints::stop() {
    if (!_embedded) return;
    _embedded->stop();
    _embedded.reset();
}
