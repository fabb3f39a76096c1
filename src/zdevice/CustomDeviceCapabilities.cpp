/*
 * Answers with fixed folder names; the stage is never read, so null will do.
 */
#include "zdevice/CustomDeviceCapabilities.h"

std::string CustomDeviceCapabilities::getDeviceAssetFolderName(const rt::Stage* /*stage*/) {
    return PHONE_ASSET_FOLDER;
}

std::string CustomDeviceCapabilities::getiPadAssetFolderName(const rt::Stage* /*stage*/) {
    return TABLET_ASSET_FOLDER;
}
