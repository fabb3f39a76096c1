#include "device/ConfigReader.h"

#include <cmath>
#include <utility>

#include "core/Trace.h"

namespace rt {
namespace {

// Static, so the reference that array() passes on stays valid after the call.
const nlohmann::json& emptyArray() {
    static const nlohmann::json empty = nlohmann::json::array();
    return empty;
}

// std::to_string prints six decimals: 250 gives "250.000000", is cut to "250." and then to "250".
// The point stops the loop, so the zero of 250 itself survives.
std::string shown(double v) {
    auto text = std::to_string(v);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

ConfigReader::ConfigReader(const nlohmann::json& section, std::string path) : _path(std::move(path)) {
    if (section.is_object()) {
        _json = section;
        return;
    }
    _json = nlohmann::json::object();
    if (!section.is_null())
        trace("Device file: " + _path + " is not an object; using its defaults", TraceLevel::Warning);
}

const nlohmann::json* ConfigReader::find(const std::string& key) const {
    auto it = _json.find(key);
    if (it == _json.end() || it->is_null()) return nullptr;
    return &*it;
}

bool ConfigReader::has(const std::string& key) const {
    return find(key) != nullptr;
}

void ConfigReader::wrongKind(const std::string& key, const char* expected, const std::string& kept) const {
    trace("Device file: " + _path + "." + key + " is not " + expected + "; keeping " + kept,
          TraceLevel::Warning);
}

bool ConfigReader::boolean(const std::string& key, bool fallback) const {
    const auto* v = find(key);
    if (!v) return fallback;
    if (v->is_boolean()) return v->get<bool>();
    wrongKind(key, "true or false", fallback ? "true" : "false");
    return fallback;
}

double ConfigReader::number(const std::string& key, double fallback) const {
    const auto* v = find(key);
    if (!v) return fallback;
    if (v->is_number()) {
        double d = v->get<double>();
        // A json number built in code can hold NaN or infinity; these are handled like a value of
        // the wrong kind.
        if (std::isfinite(d)) return d;
    }
    wrongKind(key, "a number", shown(fallback));
    return fallback;
}

std::string ConfigReader::text(const std::string& key, const std::string& fallback) const {
    const auto* v = find(key);
    if (!v) return fallback;
    if (v->is_string()) return v->get<std::string>();
    wrongKind(key, "a text", "\"" + fallback + "\"");
    return fallback;
}

std::optional<std::string> ConfigReader::optionalText(const std::string& key) const {
    const auto* v = find(key);
    if (!v) return std::nullopt;
    if (v->is_string()) return v->get<std::string>();
    wrongKind(key, "a text", "none");
    return std::nullopt;
}

// The comparison is exact, so "Success" does not match "success". The fallback is returned as
// given, without being checked against the allowed words.
std::string ConfigReader::choice(const std::string& key, const std::string& fallback,
                                 std::initializer_list<const char*> allowed) const {
    const auto* v = find(key);
    if (!v) return fallback;
    if (v->is_string()) {
        auto word = v->get<std::string>();
        for (const char* a : allowed) {
            if (word == a) return word;
        }
    }
    std::string expected = "one of";
    for (const char* a : allowed) expected += std::string(" \"") + a + "\"";
    wrongKind(key, expected.c_str(), "\"" + fallback + "\"");
    return fallback;
}

// The path grows with each level: "device" becomes "device.store", then "device.store.outcomes". A
// value that is not an object is traced by the constructor.
ConfigReader ConfigReader::section(const std::string& key) const {
    const auto* v = find(key);
    return ConfigReader(v ? *v : nlohmann::json(), _path + "." + key);
}

const nlohmann::json& ConfigReader::array(const std::string& key) const {
    const auto* v = find(key);
    if (!v) return emptyArray();
    if (v->is_array()) return *v;
    wrongKind(key, "a list", "an empty list");
    return emptyArray();
}

}  // namespace rt
