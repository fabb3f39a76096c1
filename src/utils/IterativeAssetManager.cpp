/*
 * Keeps a set of URL marks beside the inherited queue so that iterativeEnque refuses repeats, and
 * wraps loadQueue so that a waiting screen still hears progress 1 when no load starts.
 */
#include "utils/IterativeAssetManager.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "core/Trace.h"

IterativeAssetManager& IterativeAssetManager::getInstance() {
    static const Guard guard;
    static IterativeAssetManager instance(&guard);
    return instance;
}

IterativeAssetManager::IterativeAssetManager(const Guard* guard) {
    if (!guard) {
        throw std::logic_error(
            "Cannot create instance of singleton class IterativeAssetManager, use getInstance() instead");
    }
    // Copied once: a later setAssetsRootPath leaves _mThemePath, and with it getChallengesXml, on
    // the earlier root.
    _mThemePath = _assetsRootPath;
}

bool IterativeAssetManager::iterativeEnque(const rt::PackageFile& fileOrFolder) {
    std::string key = fileOrFolder.url();
    if (_marks.count(key)) {
        rt::trace("Attempt to load the same asset twice " + key);
        return false;
    }
    enqueue(fileOrFolder);
    // Marked only after enqueue returns, so a throwing enqueue leaves no mark and the item can be
    // tried again.
    _marks.insert(std::move(key));
    return true;
}

bool IterativeAssetManager::isPathLoaded(std::string_view path) const {
    return _marks.count(path) != 0;
}

void IterativeAssetManager::removeLoadedAssetPath(std::string_view path) {
    // Dropping the mark lets iterativeEnque queue the path again; an unknown path changes nothing.
    if (auto it = _marks.find(path); it != _marks.end()) _marks.erase(it);
}

void IterativeAssetManager::loadQueueOrFinish(ProgressCallback onProgress, StopCallback onStop) {
    if (numQueuedAssets() == 0) {
        // An empty queue reports nothing at all.
        onProgress(1);
        return;
    }
    try {
        // onProgress is copied, not moved, because the catch block still calls it.
        loadQueue(onProgress, std::move(onStop));
    } catch (const std::exception& e) {
        rt::trace(std::string("IterativeAssetManager: the queue cannot be loaded now: ") + e.what(),
                  rt::TraceLevel::Error);
        onProgress(1);
    }
}
