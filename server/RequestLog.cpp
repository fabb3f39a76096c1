#include "server/RequestLog.h"

#include <nlohmann/json.hpp>
#include <regex>

namespace hcserver {

namespace {

const std::set<std::string>& shownValues() {
    static const std::set<std::string> keys{"uid",  "gameid",     "ante",  "pp",      "play",
                                            "item", "productid",  "chips", "version", "appid",
                                            "did",  "fromdevice", "width", "height"};
    return keys;
}

// Variables of the service whose values stay out of the log.
const std::set<std::string>& hiddenValues() {
    static const std::set<std::string> keys{"externalid", "firstname", "emailid",  "dob",
                                            "gender",     "name",      "deviceid", "transid"};
    return keys;
}

std::string printable(const std::string& value) {
    std::string out;
    for (char c : value.substr(0, 40)) out += (c > 0x20 && c < 0x7F) ? c : '?';
    return out;
}

std::string answerStatus(const httplib::Response& response) {
    if (response.get_header_value("Content-Type") != "application/json") return {};
    auto body = nlohmann::json::parse(response.body, nullptr, false);
    if (!body.is_object() || !body.contains("status") || !body["status"].is_string()) return {};
    return " " + body["status"].get<std::string>();
}

}  // namespace

std::string RequestLog::routeName(const std::string& path) const {
    static const std::regex picture(R"(/[A-Za-z0-9._-]{1,64}/picture)");
    static const std::regex profilePic(R"(/vadaduvoze/profilepic/[A-Za-z]{1,16}\.jpg)");
    if (_routes.count(path)) return path;
    if (std::regex_match(path, profilePic)) return path;
    if (std::regex_match(path, picture)) return "/{id}/picture";
    return "(unknown path)";
}

std::string RequestLog::line(const httplib::Request& request, const httplib::Response& response) const {
    std::string out = "harrow-club-server: " + request.method + " " + routeName(request.path);
    const bool known = out.find("(unknown path)") == std::string::npos;
    size_t others = 0;
    for (const auto& [key, value] : request.params) {
        if (!known) break;
        if (shownValues().count(key)) {
            out += " " + key + "=" + printable(value);
        } else if (hiddenValues().count(key)) {
            out += " " + key + "=*";
        } else {
            ++others;  // not even the name: a stray variable's name may be anything
        }
    }
    if (others > 0) out += " (+" + std::to_string(others) + " other)";
    out += " -> " + std::to_string(response.status) + answerStatus(response);
    return out;
}

}  // namespace hcserver
