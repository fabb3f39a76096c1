#include "utils/LayoutFiles.h"

#include "utils/IterativeAssetManager.h"
#include "zdevice/CustomDeviceCapabilities.h"

std::string LayoutFiles::deviceFolder() {
    const std::string& device = IterativeAssetManager::getInstance().deviceFolderName;
    // Without the folder a path would name a file of no device at all.
    if (device.empty()) return CustomDeviceCapabilities::getDeviceAssetFolderName(nullptr);
    return device;
}

std::string LayoutFiles::commonFolder() {
    return IterativeAssetManager::DEFAULT_ASSETS_ROOT + "main/" + deviceFolder() + "/common/";
}
