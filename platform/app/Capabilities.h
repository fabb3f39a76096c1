#pragma once
// What the runtime tells the game about the device: the platform prefix of its version text ("AND" or
// "IOS"), the manufacturer text (which contains "iOS" on that family), the OS text, whether a debugger
// is attached (HC_DEBUGGER=1), the screen density and the screen size in pixels.
#include <string>

namespace rt {

class AppOptions;

class Capabilities {
public:
    static Capabilities fromOptions(const AppOptions& options);
    // The device in force (set by the shell; a default device before that).
    static const Capabilities& current();
    static void setCurrent(const Capabilities& caps);

    std::string platformPrefix = "AND";
    std::string version = "AND 1,0,0,0";
    std::string manufacturer = "Desktop Linux";
    std::string os = "Linux";
    bool isDebugger = false;
    int screenDPI = 240;
    int screenResolutionX = 480;
    int screenResolutionY = 800;

    bool isIos() const { return manufacturer.find("iOS") != std::string::npos; }
};

}  // namespace rt
