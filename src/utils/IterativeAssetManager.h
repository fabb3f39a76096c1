#pragma once
// The application's one asset manager. Screens share its queue and registries; each packaged file or
// folder is queued through it at most once (marked by its URL text, "app:/" + the package path, as
// soon as it is queued -- not when it has loaded), under the theme's root folder and the device folder
// that selects the pictures made for one screen size.
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "data/PackageFile.h"
#include "utils/AssetManager.h"

class IterativeAssetManager : public AssetManager {
    // Only getInstance() can name the guard; any other construction (a null guard) throws.
    struct Guard {};

public:
    static inline const std::string DEFAULT_ASSETS_ROOT = "assets/themes/defaultTheme/";

    static IterativeAssetManager& getInstance();

    explicit IterativeAssetManager(const Guard* guard);

    // Queues the file or folder unless its URL text is marked: true when it was queued (and is marked
    // now, even when it does not exist or holds nothing supported), false with a trace line when it
    // was marked already.
    bool iterativeEnque(const rt::PackageFile& fileOrFolder);
    // Whether that exact text is a mark (marks are URL texts: "app:/assets/audio/login").
    bool isPathLoaded(std::string_view path) const;
    void removeLoadedAssetPath(std::string_view path);

    const std::string& assetsRootPath() const { return _assetsRootPath; }
    void setAssetsRootPath(std::string path) { _assetsRootPath = std::move(path); }
    const std::string& mThemePath() const { return _mThemePath; }
    void setMThemePath(std::string path) { _mThemePath = std::move(path); }
    std::string getChallengesXml() const { return _mThemePath + "main/"; }
    // Loads the queue as loadQueue() does; when there is nothing queued, or the load cannot start
    // now (traced), reports 1 at once instead, so that a screen waiting for the load goes on.
    void loadQueueOrFinish(ProgressCallback onProgress, StopCallback onStop = {});
    // Kept for the screens' clean-up code; loaded assets stay registered.
    void cleanUp(std::string_view /*path*/) {}

    // The device asset folder, set at start from CustomDeviceCapabilities.
    std::string deviceFolderName;
    bool hasBeenLoaded = false;

private:
    std::set<std::string, std::less<>> _marks;
    std::string _assetsRootPath = DEFAULT_ASSETS_ROOT;
    std::string _mThemePath;
};
