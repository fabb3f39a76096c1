#pragma once
// A native extension reached by function name, as the game's small bridges use it: call("getMailId")
// and take the untyped answer. A null answer is "no answer"; an unknown function answers null and is
// traced.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rt {

class ExtensionContext {
public:
    using Function = std::function<nlohmann::json(const std::vector<nlohmann::json>& args)>;

    explicit ExtensionContext(std::string extensionId) : _extensionId(std::move(extensionId)) {}

    const std::string& extensionId() const { return _extensionId; }
    void define(const std::string& name, Function fn) { _functions[name] = std::move(fn); }
    bool defines(const std::string& name) const { return _functions.contains(name); }

    nlohmann::json call(const std::string& name, const std::vector<nlohmann::json>& args = {}) const;

private:
    std::string _extensionId;
    std::map<std::string, Function> _functions;
};

}  // namespace rt
