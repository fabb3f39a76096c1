#pragma once
// The bridge to the app-rating extension. Construction throws std::runtime_error where the device
// has no such extension.
#include <memory>
#include <string>

namespace rt {
class ExtensionContext;
}

class AppRatingExtensionScript {
public:
    static inline const std::string EXTENSION_ID = "zuv.ezirivavav.apprating";
    static inline const std::string NOT_SUPPORTED =
        "Volume native extension is not supported on this platform.";

    AppRatingExtensionScript();

    void showRateDialogScript(const std::string& appName, const std::string& packageName);

private:
    std::shared_ptr<rt::ExtensionContext> _context;
};
