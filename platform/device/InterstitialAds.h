#pragma once
// The simulated interstitial-ads extension. Creating an interstitial starts loading one; after the
// configured load time it is loaded (or failed). Showing a loaded interstitial asks the application
// shell, through the overlay hook, to draw it over everything; after the configured show time it
// answers by itself as the device file says (closes, or the player follows it out of the application
// and it closes; "none" waits for the shell's close control). After a close the next interstitial loads by
// itself unless the device file says otherwise. Events (plain Events with the type names below) come later on
// the loop.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Event.h"
#include "device/DeferredCalls.h"

namespace rt {

class ConfigReader;
class Loop;

class InterstitialAds : public EventDispatcher {
public:
    static constexpr const char* INTERSTITIAL_LOADED = "onInterstitialLoaded";
    static constexpr const char* INTERSTITIAL_FAILED_TO_LOAD = "onInterstitialFailedToLoad";
    static constexpr const char* INTERSTITIAL_CLOSED = "onInterstitialAdClosed";
    static constexpr const char* INTERSTITIAL_LEFT_APPLICATION = "onInterstitialLeftApplication";

    struct Config {
        bool supported = true;
        bool loads = true;  // false: every load fails
        double loadMs = 1000;
        double showMs = 3000;
        bool reloadAfterClose = true;
        // What the shown interstitial does after showMs: "close", "leave" or "none".
        std::string answer = "close";

        static Config fromConfig(const ConfigReader& reader);
    };

    // Called with true when an interstitial should be drawn, with false when it has gone.
    using OverlayHook = std::function<void(bool visible)>;

    explicit InterstitialAds(Loop& loop);
    InterstitialAds(Loop& loop, Config config);

    bool isSupported() const { return _config.supported; }
    // The meaning of the mode is the ad network's; it is kept and reported, nothing more.
    void setOperationMode(bool mode) { _operationMode = mode; }
    bool operationMode() const { return _operationMode; }
    void setAdUnitId(const std::string& id);
    const std::string& adUnitId() const { return _adUnitId; }
    void setVerbose(bool verbose) { _verbose = verbose; }

    // Starts loading an interstitial unless one is loading, loaded or showing.
    void createInterstitial(const nlohmann::json& options = nullptr, bool flag = true);
    bool isInterstitialLoaded() const { return _loaded; }
    // Shows the loaded interstitial; without one it does nothing.
    void showInterstitial();
    bool isShowing() const { return _showing; }
    int shownCount() const { return _shown; }

    // For the application shell.
    void setOverlayHook(OverlayHook hook) { _overlay = std::move(hook); }
    void closeInterstitial();
    // The player followed the ad out of the application.
    void leaveApplication();

    Config& config() { return _config; }

private:
    void say(const std::string& line) const;
    void startLoading();
    void dispatchLater(const char* type);

    Config _config;
    DeferredCalls _later;
    OverlayHook _overlay;
    std::string _adUnitId;
    bool _operationMode = false;
    bool _verbose = false;
    bool _loading = false;
    bool _loaded = false;
    bool _showing = false;
    int _shown = 0;
};

}  // namespace rt
