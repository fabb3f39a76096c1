/*
 * Starts web-service requests and forms the texts they are built from: addresses, numbers and the
 * signed-in player's id and token. The player is read from the main model on each call, so a new
 * login shows in the next request.
 */
#include "services/ServiceLoader.h"

#include <array>
#include <charconv>
#include <cmath>

#include "app/ConfigSettings.h"
#include "core/ErrorEvent.h"
#include "models/MainModel.h"

std::shared_ptr<rt::HttpRequest> ServiceLoader::start(std::string_view url, const rt::UrlVariables& variables,
                                                      std::initializer_list<Listener> listeners) {
    auto request = rt::HttpRequest::create();
    // Listeners go on before load(), so no outcome can arrive unheard.
    for (const auto& [type, callback] : listeners) callback.attach(*request, type);
    request->load(url, variables);
    return request;
}

std::string ServiceLoader::ioErrorTrace(const rt::Event& event) {
    const auto* error = dynamic_cast<const rt::ErrorEvent*>(&event);
    if (!error) return "IOError " + event.type();
    // Error 5 with the text "lost" gives "IOError5Error = lost".
    return "IOError" + std::to_string(error->errorID()) + "Error = " + error->text();
}

std::string ServiceLoader::securityErrorTrace(const rt::Event& event) {
    const auto* error = dynamic_cast<const rt::ErrorEvent*>(&event);
    if (!error) return "SecurityError " + event.type();
    return "SecurityError" + std::to_string(error->errorID());
}

std::string ServiceLoader::gameServiceUrl(std::string_view path) {
    auto host = ConfigSettings::getInstance().getValue(ConfigSettings::GAME_SERVICE_HOST);
    return withScheme(host, "http") + std::string(path);
}

std::string ServiceLoader::withScheme(std::string_view address, std::string_view defaultScheme) {
    std::string url(address);
    while (!url.empty() && (url.back() == '/' || url.back() == ' ')) url.pop_back();
    while (!url.empty() && url.front() == ' ') url.erase(url.begin());
    if (url.find("://") == std::string::npos) url = std::string(defaultScheme) + "://" + url;
    return url;
}

std::string ServiceLoader::numberText(double value) {
    // std::to_chars would spell these values "nan" and "inf", so they get their own texts first;
    // minus infinity gives "-Infinity".
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    std::array<char, 32> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (ec != std::errc()) return "0";
    return std::string(buffer.data(), end);
}

std::string ServiceLoader::signedInToken() {
    auto user = MainModel::getInstance().userInfo;
    return user ? user->token : std::string();
}

std::string ServiceLoader::signedInUserId() {
    auto user = MainModel::getInstance().userInfo;
    return std::to_string(user ? user->userID : 0);
}
