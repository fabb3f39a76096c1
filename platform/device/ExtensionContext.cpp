/*
 * Runs an extension function found by name in the map that define() fills, passing the arguments
 * on unchecked, so each function has to judge them itself.
 */
#include "device/ExtensionContext.h"

#include "core/Trace.h"

namespace rt {

nlohmann::json ExtensionContext::call(const std::string& name,
                                      const std::vector<nlohmann::json>& args) const {
    auto it = _functions.find(name);
    if (it == _functions.end()) {
        trace("[extension] " + _extensionId + " has no function " + name);
        return nullptr;
    }
    return it->second(args);
}

}  // namespace rt
