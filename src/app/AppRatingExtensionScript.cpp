/*
 * Obtains a native extension context in the constructor and sends the rate-dialog request through
 * it; construction throws when no context results, so showRateDialogScript() uses it unchecked.
 */
#include "app/AppRatingExtensionScript.h"

#include <stdexcept>

#include "core/Trace.h"
#include "device/DeviceAccess.h"
#include "device/DeviceServices.h"
#include "device/ExtensionContext.h"

AppRatingExtensionScript::AppRatingExtensionScript() {
    rt::trace("AppRatingExtensionScript: connecting to the rating extension");
    if (auto* services = rt::DeviceAccess::services())
        _context = services->createExtensionContext(EXTENSION_ID, "");
    if (!_context) throw std::runtime_error(NOT_SUPPORTED);
}

void AppRatingExtensionScript::showRateDialogScript(const std::string& appName,
                                                    const std::string& packageName) {
    rt::trace("AppRatingExtensionScript: " + appName + ", " + packageName);
    // The values go by position: application name first, then package name.
    _context->call("showRateDialog", {appName, packageName});
}
