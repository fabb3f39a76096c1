#pragma once
// The device asset folder: the folder below each sprite-sheet and layout folder whose pictures and
// positions are made for one screen size. The game ships one size, which every phone and tablet uses
// and the scale factors fit to the screen.
#include <string>

namespace rt {
class Stage;
}

class CustomDeviceCapabilities {
public:
    CustomDeviceCapabilities() = delete;

    static inline const std::string PHONE_ASSET_FOLDER = "480_800";
    static inline const std::string TABLET_ASSET_FOLDER = "1024_768";

    // "480_800" whatever the stage.
    static std::string getDeviceAssetFolderName(const rt::Stage* stage);
    // "1024_768" whatever the stage; the package has no such folder.
    static std::string getiPadAssetFolderName(const rt::Stage* stage);
};
