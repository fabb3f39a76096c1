/*
 * Builds one game stage for the whole process, with an offscreen renderer, the packaged layouts
 * and open font faces, then lends it to one input after another. The constructor runs on the first
 * get() and aborts if a piece it checks is unavailable. Each input runs between beginInput(),
 * which installs a fresh store and player, and endInput(), which settles open requests and clears
 * the screens. Both work on the shared harness loop and the game's singletons, so skipping either
 * would let one input's state reach the next.
 */
#include "support/GameStage.h"

#include <cstdlib>
#include <filesystem>

#include "app/ConfigSettings.h"
#include "app/Constants.h"
#include "app/PackagedFonts.h"
#include "data/FileSource.h"
#include "data/MemorySecureStore.h"
#include "data/PackageFile.h"
#include "display/TrueTypeFace.h"
#include "models/MainModel.h"
#include "models/UserInfo.h"
#include "models/localstorage/LocalStorage.h"
#include "net/FakeHttpClient.h"
#include "ui/PopUpManager.h"
#include "utils/AppTheme.h"
#include "utils/ElementsInfo.h"
#include "utils/MainElementsInfo.h"

#include "support/PackagedPieces.h"

namespace fuzz {
namespace {

[[noreturn]] void cannot(const std::string& why) {
    fail(("the game stage cannot be built: " + why).c_str());
}

void useScreen(int width, int height) {
    Constants::screenWidth = Constants::stageWidth = width;
    Constants::screenHeight = Constants::stageHeight = height;
    Constants::X_SCALE = Constants::Y_SCALE = Constants::contentScaleFactor = 1;
}

void loadPackage(rt::Loop& loop) {
    if (auto why = testutil::loadPackagedPieces(loop); !why.empty()) cannot(why);
    // Set before the reset, so that the table layout created by the next getInstance() is made
    // with the flag already true.
    MainModel::getInstance().is3CP = true;
    ElementsInfo::resetInstance();
    if (!ElementsInfo::getInstance().isLoaded()) cannot("the table layout did not load");
    if (!MainElementsInfo::getInstance().isLoaded()) cannot("the main layout did not load");
}

}  // namespace

GameStage& GameStage::get() {
    static GameStage* stage = new GameStage;
    return *stage;
}

GameStage::GameStage() {
    auto& harness = Harness::get();
    // The harness's fake file source has to be out of the way before the packaged pieces are
    // loaded.
    rt::FileSource::uninstall(harness.files());
    useScreen(480, 800);
    _display = std::make_unique<rt::DisplayRoot>(harness.loop(), 480, 800);
    std::string error;
    _renderer = rt::Renderer::createOffscreen(480, 800, &error);
    if (!_renderer) cannot("no offscreen renderer: " + error);
    _display->notifyContextCreated();
    loadPackage(harness.loop());
    keepFaces();
    MainModel::getInstance().CurrentTheme = std::make_shared<AppTheme>();
    ConfigSettings::getInstance().setValue(ConfigSettings::GAME_SERVICE_HOST, "127.0.0.1:9");
}

// A face file is read again each time its last text goes; the screens of one input after another
// would read the same files thousands of times a minute.
void GameStage::keepFaces() {
    const std::filesystem::path folder =
        std::filesystem::path(PackagedFonts::FACE_MAP).parent_path().generic_string();
    // With an error code, a folder that cannot be opened gives an empty loop instead of an
    // exception, and the check after the loop reports it.
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(rt::PackageFile(folder.string()).nativePath(), ec)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".ttf" && ext != ".otf") continue;
        // The path as the face map registers it, so the face's cache knows the file.
        const auto file =
            rt::PackageFile(folder.string() + "/" + entry.path().filename().string()).nativePath();
        // A face that does not open is skipped. One is enough to go on, and those opened stay held
        // in _faces.
        if (auto face = rt::TrueTypeFace::open(file.string(), 12, false, false))
            _faces.push_back(std::move(face));
    }
    if (_faces.empty()) cannot("no packaged face opens");
}

void GameStage::beginInput(int chips) {
    auto& harness = Harness::get();
    harness.beginInput();
    // The harness has just made a new fake source, so the removal done in the constructor must be
    // repeated for each input.
    rt::FileSource::uninstall(harness.files());
    LocalStorage::getInstance().setStore(std::make_shared<rt::MemorySecureStore>());
    MainModel::getInstance().userInfo = std::make_shared<UserInfo>("1000123", 42, "Ada", chips);
    MainModel::getInstance().userInfo->token = "token-of-ada";
}

// The order matters: requests are failed and given a frame while the player and screens still
// exist, then popups and stage children are removed. The player goes last, after two more frames
// for whatever the removal left to run.
void GameStage::endInput() {
    auto& harness = Harness::get();
    auto& http = harness.http();
    // A request keeps itself alive until it has an outcome.
    for (size_t i : http.pendingIndices()) http.failIO(i);
    harness.frames(1);
    rt::PopUpManager::instance().removeAllPopUps(true);
    stage().removeChildren(0, -1, true);
    harness.frames(2);
    MainModel::getInstance().userInfo.reset();
}

}  // namespace fuzz
