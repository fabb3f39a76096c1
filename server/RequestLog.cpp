#include "server/RequestLog.h"

namespace hcserver {

namespace {

// Shown even on a refused request once accepted: they are numbers.
const std::set<std::string>& numericValues() {
    static const std::set<std::string> keys{"uid",   "gameid", "ante",       "pp",    "play",
                                            "chips", "did",    "fromdevice", "width", "height"};
    return keys;
}

// Shown only on an accepted request: a text a request was refused for may hold anything.
const std::set<std::string>& textValues() {
    static const std::set<std::string> keys{"item", "productid", "version", "appid"};
    return keys;
}

// Variables of the service whose values stay out of the log.
const std::set<std::string>& hiddenValues() {
    static const std::set<std::string> keys{"externalid", "firstname",   "emailid",    "dob",
                                            "gender",     "name",        "deviceid",   "transid",
                                            "token",      "guestsecret", "accesstoken"};
    return keys;
}

std::string printable(const std::string& value) {
    std::string out;
    for (char c : value.substr(0, 40)) out += (c > 0x20 && c < 0x7F) ? c : '?';
    return out;
}

}  // namespace

std::string RequestLog::line(const std::string& method, const std::string& route, const QueryVariables& vars,
                             const std::set<std::string>& accepted, int httpStatus,
                             const std::string& answerStatus) {
    std::string out = "harrow-club-server: " + printable(method) + " " + route;
    const bool known = route != "(unknown path)";
    const bool refused = answerStatus != "ok";
    size_t others = 0;
    for (const auto& [key, value] : vars) {
        if (!known) break;
        const bool numeric = numericValues().count(key) > 0;
        const bool text = textValues().count(key) > 0;
        if (numeric || text) {
            const bool show = accepted.count(key) && (numeric || !refused);
            out += " " + key + "=" + (show ? printable(value) : std::string("*"));
        } else if (hiddenValues().count(key)) {
            out += " " + key + "=*";
        } else {
            ++others;  // not even the name: a stray variable's name may be anything
        }
    }
    if (others > 0) out += " (+" + std::to_string(others) + " other)";
    out += " -> " + std::to_string(httpStatus);
    if (!answerStatus.empty()) out += " " + answerStatus;
    return out;
}

}  // namespace hcserver
