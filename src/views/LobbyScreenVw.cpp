/*
 * Builds the lobby screen from the loaded textures and the layout places, and opens or closes the
 * settings panel on top of it. postConstruct drives the build: it works out the scale ratios
 * first, then adds backdrops, greeting and buttons in that order, so later children are drawn
 * above earlier ones. The settings panel comes from a maker shared by all instances, which has to
 * be registered before addSettingVw can open anything.
 */
#include "views/LobbyScreenVw.h"

#include <vector>

#include "app/ConfigSettings.h"
#include "app/Constants.h"
#include "audio/SoundDirector.h"
#include "core/Trace.h"
#include "data/PackageFile.h"
#include "display/Button.h"
#include "display/Image.h"
#include "models/MainModel.h"
#include "signals/GameServerProxy.h"
#include "utils/CustomTextfield.h"
#include "utils/Fonts.h"
#include "utils/IterativeAssetManager.h"
#include "utils/MainElementsInfo.h"
#include "views/ScreenIds.h"

namespace {
// The maker lives inside the function, so it is constructed on first use and can be registered at
// any point of start-up.
LobbyScreenVw::SettingsViewMaker& settingsMaker() {
    static LobbyScreenVw::SettingsViewMaker maker;
    return maker;
}
// Layout fields can be empty, so a missing coordinate reads as 0 instead of running past the
// vector's end.
double at(const std::vector<double>& position, size_t index) {
    return index < position.size() ? position[index] : 0;
}
}  // namespace

LobbyScreenVw::LobbyScreenVw(const std::any& params) : CommonView(params) {
    setName(CLASS_NAME);
}

LobbyScreenVw::~LobbyScreenVw() = default;

// A later call replaces the earlier maker; passing an empty one makes hasSettingsView false again.
void LobbyScreenVw::setSettingsViewMaker(SettingsViewMaker maker) {
    settingsMaker() = std::move(maker);
}

bool LobbyScreenVw::hasSettingsView() {
    return static_cast<bool>(settingsMaker());
}

std::string LobbyScreenVw::getSpriteSheetName() {
    return ScreenIds::getSpriteSheetName(ScreenIds::LobbyScreenVw);
}

// Only the exact text "null" becomes "Guest"; addGreeting passes that text itself when there is no
// user record.
std::string LobbyScreenVw::greetingFor(const std::string& firstName) {
    return "Dear " + (firstName == "null" ? std::string("Guest") : firstName) + ", All the best!";
}

void LobbyScreenVw::postConstruct() {
    // The casts keep the fraction in the division. With a target width of 480 and a screen 720
    // wide the ratio is 1.5, so a layout x of 100 lands at 150. The add methods below read both
    // ratios, so these must be set first.
    _widthRatio = static_cast<double>(Constants::screenWidth) / Constants::TARGET_WIDTH;
    _heightRatio = static_cast<double>(Constants::screenHeight) / Constants::TARGET_HEIGHT;
    const auto& user = MainModel::getInstance().userInfo;
    // Without a user record the id sent is "0".
    GameServerProxy::getInstance().setUserId(std::to_string(user ? user->userID : 0));
    // The table's sounds load in the background while the player is in the lobby (once in a run).
    SoundDirector::getInstance().queueGameSounds();
    addBackgrounds();
    addGreeting();
    addButtons();
    Constants::isLoading = false;
    SoundDirector::getInstance().playLobbyScreenSFX();
}

void LobbyScreenVw::addBackgrounds() {
    auto& assets = IterativeAssetManager::getInstance();
    // A texture that is not loaded leaves its backdrop out, and the rest of the screen is still
    // built.
    if (auto texture = assets.getTexture("bg_screen")) {
        _background = std::make_shared<rt::Image>(texture);
        _background->setWidth(Constants::screenWidth);
        _background->setHeight(Constants::stageHeight);
        addChild(_background);
    }
    if (auto texture = assets.getTexture("gameselection_screen")) {
        _station = std::make_shared<rt::Image>(texture);
        _station->setX(0);
        // Only the y place is scaled; the picture itself keeps its own size, unlike the
        // background, which is stretched to the stage.
        _station->setY(at(MainElementsInfo::getInstance().uiElements().lobbyBgPos, 1) * _heightRatio);
        addChild(_station);
    }
}

void LobbyScreenVw::addGreeting() {
    const auto& user = MainModel::getInstance().userInfo;
    const auto& fonts = Fonts::getInstance();
    _greeting =
        std::make_shared<CustomTextfield>(10, 10, "", GREETING_FONT, fonts.largeFont(), fonts.colorGreen);
    _greeting->setName("welcomeMeg");
    _greeting->setAutoSize(rt::AutoSize::Both);
    _greeting->setText(greetingFor(user ? user->firstName : "null"));
    const auto& place = MainElementsInfo::getInstance().uiElements().welcomeMeg;
    _greeting->setX(at(place, 0) * _widthRatio);
    _greeting->setY(at(place, 1) * _heightRatio);
    addChild(_greeting);
}

// A missing picture is traced but the button is still made and returned, so addButtons can use the
// result without a null check. With show false the button is placed but not added to the screen.
std::shared_ptr<rt::Button> LobbyScreenVw::makeButton(const std::string& name, const std::string& texture,
                                                      const std::vector<double>& position, bool show) {
    auto picture = IterativeAssetManager::getInstance().getTexture(texture);
    if (!picture) rt::trace(CLASS_NAME + ": no picture " + texture + " for " + name, rt::TraceLevel::Warning);
    auto button = std::make_shared<rt::Button>(picture, "", picture);
    button->setName(name);
    button->setX(at(position, 0) * _widthRatio);
    button->setY(at(position, 1) * _heightRatio);
    if (show) addChild(button);
    return button;
}

void LobbyScreenVw::addButtons() {
    const auto& places = MainElementsInfo::getInstance().uiElements();
    play3CardBtn = makeButton("play3CardBtn", "playnow_btn", places.playNowbtnPos);
    selectRoomBtn = makeButton("selectRoomBtn", "selectroom_btn", places.selectRoombtnPos);
    storeBtn = makeButton("storeBtn", "shop_btn", places.storeBtnPos);
    backPackBtn = makeButton("backPackBtn", "inventory_btn", places.backPackBtnPos, false);
    backPackBtn->setEnabled(false);
    settingBtn = makeButton("settingBtn", "settings_btn", places.settingBtnPos);
    inviteBtn = makeButton("inviteBtn", "share_btn", places.fbInviteBtnPos);
}

// A call while a panel is open does nothing, and its callback is dropped. If the maker returns
// null, settingsVw stays null and a later call can try again.
void LobbyScreenVw::addSettingVw(std::function<void()> callback) {
    if (settingsVw) return;
    if (!settingsMaker()) {
        rt::trace(CLASS_NAME + ": no settings panel is registered", rt::TraceLevel::Error);
        return;
    }
    settingsVw = settingsMaker()(std::move(callback));
    if (!settingsVw) return;
    settingsVw->setName("settingsVw");
    settingsVw->setX(0);
    settingsVw->setY(at(MainElementsInfo::getInstance().uiElements().settingsVwPos, 1) * _heightRatio);
    addChild(settingsVw);
}

void LobbyScreenVw::removeSettingVw() {
    if (!settingsVw) return;
    // The field is emptied before the panel is detached, so code that runs during the removal
    // already sees no open panel. The local pointer keeps the panel alive until the removal has
    // finished.
    auto panel = std::move(settingsVw);
    settingsVw.reset();
    panel->removeFromParent();
}
