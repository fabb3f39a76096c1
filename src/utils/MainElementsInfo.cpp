/*
 * Reads the main-screen layout once and copies its places into a flat record, driven by a table
 * that pairs element paths with record fields. The constructor does all the work: it finds the
 * path, parses the document and then fills the record. After that, element() and value() query the
 * parsed document, while the record serves callers that want ready lists. The holder lives in a
 * resettable slot, so it can be dropped and built again.
 */
#include "utils/MainElementsInfo.h"

#include <stdexcept>

#include "data/PackageFile.h"
#include "data/Xml.h"
#include "utils/ErrorHandler.h"
#include "utils/LayoutFiles.h"

namespace {

// A function-local slot shared by getInstance() and resetInstance(). It holds a pointer, not the
// object itself, so that the holder can be destroyed and remade.
std::unique_ptr<MainElementsInfo>& instanceSlot() {
    static std::unique_ptr<MainElementsInfo> instance;
    return instance;
}

// One row of the copy table: an element path below `theme`, the record field it fills, given as a
// pointer to member, and how many numbers to take.
struct Copy {
    const char* path;
    std::vector<double> MainScreenElements::*field;
    // How many of x, y, width, height, fontsize the field takes.
    size_t attributes;
};

// The order fixes the layout of every field: a row takes the first so many names. With 2 it gets
// [x, y], with 4 also width and height, and with 5 the fontsize too. A row's count must not exceed
// the length of this list.
constexpr const char* kAttributes[] = {"x", "y", "width", "height", "fontsize"};

using M = MainScreenElements;
// A new place needs a row here as well as a field in MainScreenElements; a field without a row
// stays empty. One element may feed several fields, as station/welcomeMeg does. A misspelt path
// raises no error, it just yields zeros.
const Copy kCopies[] = {
    {"login/loginBg", &M::loginPos, 2},
    {"login/fbbtn", &M::fbbtnPos, 2},
    {"login/guestbtn", &M::guestbtnPos, 2},
    {"login/okbutton", &M::loginButton, 2},
    {"login/nametext", &M::loginText, 4},
    {"login/gendertoggle", &M::loginToggle, 4},
    {"login/playmatebtn", &M::playmatePos, 2},
    {"login/container", &M::loginBg, 5},
    {"login/namelabel", &M::loginName, 2},
    {"login/genderlabel", &M::loginGender, 2},
    {"station/welcomeMeg", &M::welcomeMeg, 2},
    {"station/welcomeMeg", &M::lobbyBgPos, 2},
    {"station/playnow", &M::playNowbtnPos, 2},
    {"station/selectroombtn", &M::selectRoombtnPos, 2},
    {"station/storebtn", &M::storeBtnPos, 2},
    {"station/settingbtn", &M::settingBtnPos, 2},
    {"station/fbInviteBtn", &M::fbInviteBtnPos, 2},
    {"station/backpackbtn", &M::backPackBtnPos, 2},
    {"station/helpbtn", &M::helpBtnPos, 2},
    {"station/backBtn", &M::backButtonPos, 2},
    {"setting", &M::settingsVwPos, 2},
    {"setting/settingbtn", &M::settingVwBtnPos, 2},
    {"setting/soundbtn", &M::settingsSoundBtnPos, 2},
    {"setting/vibBtn", &M::settingsVibBtnPos, 2},
    {"setting/exitBtn", &M::settingsExitBtnPos, 2},
    {"RoomSelectionVw/title", &M::roomSelectionTitle, 2},
    {"RoomSelectionVw/room1", &M::room1, 2},
    {"RoomSelectionVw/room2", &M::room2, 2},
    {"RoomSelectionVw/room3", &M::room3, 2},
    {"RoomSelectionVw/room4", &M::room4, 2},
    {"RoomSelectionVw/room/dealerImg", &M::roomDealerImgPos, 2},
    {"RoomSelectionVw/room/roomName", &M::roomNamePos, 2},
    {"RoomSelectionVw/room/roomantevalue", &M::roomValuePos, 2},
    {"FreeChipsVw/title", &M::freeChipsTitle, 2},
    {"FreeChipsVw/inviteRandomFriendItem", &M::freeChipsinvitePos, 2},
    {"FreeChipsVw/likeUs", &M::freeChipsLikeUsPos, 2},
    {"FreeChipsVw/watchVideoItem", &M::freeChipswatchVideoPos, 2},
    {"FreeChipsVw/downloadMirthvale", &M::freeChipsdownloadMVPos, 2},
    {"FreeChipsVw/downloadBrambo", &M::freeChipsdownloadBramboPos, 2},
    {"FreeChipsVw/freechipslogoitem/logo", &M::freeChipsItemLogoPos, 2},
    {"FreeChipsVw/freechipslogoitem/text", &M::freeChipsItemTextPos, 2},
    {"FreeChipsVw/freechipslogoitem/actionBtn", &M::freeChipsItemButtonPos, 2},
    {"ChipsStore/title", &M::chipsTitlePos, 2},
    {"ChipsStore/chipset1", &M::chipsset1Pos, 2},
    {"ChipsStore/chipset2", &M::chipsset2Pos, 2},
    {"ChipsStore/chipset3", &M::chipsset3Pos, 2},
    {"ChipsStore/chipset4", &M::chipsset4Pos, 2},
    {"ChipsStore/freeChipsBtn", &M::chipsFreeChipsPos, 2},
    {"ChipsStore/ChipsItem/chipsIcon", &M::chipsItemIconPos, 2},
    {"ChipsStore/ChipsItem/buyBtn", &M::chipsItemBuyPos, 2},
};

pugi::xml_node themeOf(const rt::XmlDocument& document) {
    return rt::xmlChild(document.root(), "theme");
}

}  // namespace

MainElementsInfo& MainElementsInfo::getInstance() {
    static const Guard guard;
    auto& instance = instanceSlot();
    // make_unique needs a public constructor; the private Guard type is what keeps other code from
    // using it.
    if (!instance) instance = std::make_unique<MainElementsInfo>(&guard);
    return *instance;
}

// The next holder works out its path anew, so it also picks up a device folder changed in the
// meantime.
void MainElementsInfo::resetInstance() {
    instanceSlot().reset();
}

MainElementsInfo::MainElementsInfo(const Guard* guard) {
    if (!guard) {
        throw std::logic_error(
            "Cannot create instance of singleton class MainElementsInfo, use getInstance() instead");
    }
    // The path depends on the device folder at this moment; setting that folder later does not
    // reload the file.
    std::string path = layoutPath();
    _mainScreen = rt::XmlDocument::fromFile(rt::PackageFile(path));
    if (!_mainScreen.ok()) {
        ErrorHandler::log("MainElementsInfo", path + " could not be read; every place reads as 0");
    }
    // Runs after a failed read too, so that the fields in the table still get their full length,
    // filled with zeros.
    _uiElements = elementsFrom(_mainScreen);
}

std::string MainElementsInfo::layoutPath() {
    return LayoutFiles::commonFolder() + FILE_NAME;
}

// The node points into this holder's document, so it must not be used after resetInstance().
pugi::xml_node MainElementsInfo::element(std::string_view path) const {
    return rt::xmlPath(themeOf(_mainScreen), path);
}

double MainElementsInfo::value(std::string_view path, std::string_view attribute) const {
    return rt::xmlAttrNumber(element(path), attribute);
}

MainScreenElements MainElementsInfo::elementsFrom(const rt::XmlDocument& document) {
    MainScreenElements elements;
    pugi::xml_node theme = themeOf(document);
    for (const Copy& copy : kCopies) {
        // A missing element gives an empty node, whose attributes read as 0; the loop below
        // therefore needs no special case. For login/nametext, with a count of 4, an absent
        // element gives [0, 0, 0, 0].
        pugi::xml_node node = rt::xmlPath(theme, copy.path);
        std::vector<double>& field = elements.*copy.field;
        field.clear();
        for (size_t i = 0; i < copy.attributes; ++i) field.push_back(rt::xmlAttrNumber(node, kAttributes[i]));
    }
    return elements;
}
