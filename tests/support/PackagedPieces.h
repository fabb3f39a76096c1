#pragma once
// The packaged pieces the game's screens read, loaded on a manual-clock loop as start-up loads them:
// the faces, the 480 x 800 sheets, the English texts, the font sizes and the settings that point the
// table layout at its files. The layout itself is read by the caller (ElementsInfo::resetInstance),
// which first picks the game it lays out.
#include <string>

#include "app/ConfigSettings.h"
#include "app/PackagedFonts.h"
#include "core/Loop.h"
#include "data/PackageFile.h"
#include "display/FontRegistry.h"
#include "utils/ElementsInfo.h"
#include "utils/Fonts.h"
#include "utils/IterativeAssetManager.h"
#include "utils/TextHandler.h"

namespace testutil {

inline const char* kPackagedSheet = "assets/themes/defaultTheme/login/480_800";

// Empty when everything loaded, else what did not.
inline std::string loadPackagedPieces(rt::Loop& loop) {
    if (!rt::PackageFile(kPackagedSheet).isDirectory()) {
        return "the packaged art is not in " + rt::PackageFile::applicationDirectory().string();
    }
    PackagedFonts::registerAll(rt::FontRegistry::instance());
    auto& assets = IterativeAssetManager::getInstance();
    assets.deviceFolderName = "480_800";
    assets.init(1, false);
    assets.iterativeEnque(rt::PackageFile(kPackagedSheet));
    double progress = 0;
    assets.loadQueue([&progress](double value) { progress = value; });
    for (int i = 0; i < 4000 && progress < 1; ++i) loop.advance(5);
    if (progress < 1) return "the packaged sheets did not load: " + assets.lastLoadError();

    auto& texts = TextHandler::getInstance();
    texts.setCurrentLang("eng");
    Fonts::getInstance().loadFont();
    for (int i = 0; i < 200 && !(texts.isLoaded() && Fonts::getInstance().isLoaded()); ++i) loop.advance(10);
    if (!texts.isLoaded() || !Fonts::getInstance().isLoaded()) return "the packaged texts or font sizes did not load";

    auto& settings = ConfigSettings::getInstance();
    settings.setValue(ElementsInfo::THREE_CP_PATH_ID, "assets/themes/defaultTheme/gamePositionsXml/3CP/");
    settings.setValue(ElementsInfo::TP_PATH_ID, "assets/themes/defaultTheme/gamePositionsXml/TP/");
    settings.setValue(ElementsInfo::FILE_NAME_ID, "gamescreen.xml");
    return {};
}

}  // namespace testutil
