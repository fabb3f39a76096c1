/*
 * Describes the device from the options and keeps one shared copy for the whole program.
 */
#include "app/Capabilities.h"

#include <cstdlib>
#include <string>

#include "app/AppOptions.h"

namespace rt {
namespace {
// Built on first use, so current() gives the default device before setCurrent() has run.
Capabilities& slot() {
    static Capabilities caps;
    return caps;
}
}  // namespace

Capabilities Capabilities::fromOptions(const AppOptions& options) {
    Capabilities c;
    if (options.isIos()) {
        c.platformPrefix = "IOS";
        c.manufacturer = "Desktop iOS";
        c.os = "iOS";
    }
    // Joined after the prefix is chosen: "IOS 1,0,0,0" on iOS.
    c.version = c.platformPrefix + " 1,0,0,0";
    const char* dbg = std::getenv("HC_DEBUGGER");
    c.isDebugger = dbg && std::string(dbg) == "1";
    c.screenDPI = options.dpi;
    c.screenResolutionX = options.screenWidth;
    c.screenResolutionY = options.screenHeight;
    return c;
}

const Capabilities& Capabilities::current() {
    return slot();
}
void Capabilities::setCurrent(const Capabilities& caps) {
    slot() = caps;
}

}  // namespace rt
