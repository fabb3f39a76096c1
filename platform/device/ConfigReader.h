#pragma once
// Reads one section of the device file leniently: a value that is missing keeps its default, and one of
// the wrong kind keeps its default and says so in the trace. Nothing here throws.
#include <initializer_list>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace rt {

class ConfigReader {
public:
    // path names the section in traces ("social", "store.outcomes").
    ConfigReader(const nlohmann::json& section, std::string path);

    bool has(const std::string& key) const;
    bool boolean(const std::string& key, bool fallback) const;
    double number(const std::string& key, double fallback) const;
    std::string text(const std::string& key, const std::string& fallback) const;
    // Text that may be absent: a missing key or null gives nothing.
    std::optional<std::string> optionalText(const std::string& key) const;
    // One of the allowed words; anything else keeps the fallback.
    std::string choice(const std::string& key, const std::string& fallback,
                       std::initializer_list<const char*> allowed) const;
    // A nested object (an empty one when missing or not an object).
    ConfigReader section(const std::string& key) const;
    // The elements of an array, or none when missing or not an array.
    const nlohmann::json& array(const std::string& key) const;

    const nlohmann::json& json() const { return _json; }
    const std::string& path() const { return _path; }

private:
    const nlohmann::json* find(const std::string& key) const;
    void wrongKind(const std::string& key, const char* expected, const std::string& kept) const;

    nlohmann::json _json;
    std::string _path;
};

}  // namespace rt
