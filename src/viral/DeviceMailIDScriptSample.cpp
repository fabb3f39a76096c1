/*
 * Forwards named calls to an extension context obtained in the constructor. The methods use the
 * context without testing it, which holds because construction throws when there is none.
 */
#include "viral/DeviceMailIDScriptSample.h"

#include <stdexcept>

#include "device/DeviceAccess.h"
#include "device/DeviceMail.h"
#include "device/DeviceServices.h"
#include "device/ExtensionContext.h"
#include "utils/ErrorHandler.h"

DeviceMailIDScriptSample::DeviceMailIDScriptSample() {
    ErrorHandler::log("DeviceMailIDScriptSample", "creating the device-mail extension context");
    if (auto* device = rt::DeviceAccess::services())
        _context = device->createExtensionContext(EXTENSION_ID, "");
    if (!_context) throw std::runtime_error(NOT_SUPPORTED);
}

std::optional<std::string> DeviceMailIDScriptSample::showDeviceMailID() const {
    const nlohmann::json answer = _context->call(rt::DeviceMail::GET_MAIL_ID);
    if (answer.is_null()) return std::nullopt;
    // A string is returned without its JSON quotes; other values come back as their JSON text, so
    // a number 42 gives "42".
    if (answer.is_string()) return answer.get<std::string>();
    return answer.dump();
}

void DeviceMailIDScriptSample::init() const {
    _context->call(rt::DeviceMail::INIT);
}
