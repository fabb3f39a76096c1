#pragma once
// The places on the screens outside the game table, copied from the main-screen layout file: each
// field is [x, y] in the 480 x 800 design space unless its comment says otherwise. The screens scale
// them themselves (LayoutScale). A field the file does not fill is empty; one whose element or
// attribute is missing holds 0 there.
#include <vector>

class MainScreenElements {
public:
    std::vector<double> fbbtnPos;
    std::vector<double> playmatePos;
    std::vector<double> loginPos;
    std::vector<double> guestbtnPos;
    std::vector<double> playNowbtnPos;
    // The greeting's place; only its y is used.
    std::vector<double> lobbyBgPos;
    std::vector<double> welcomeMeg;
    // Never filled.
    std::vector<double> teenpattibtnPos;
    std::vector<double> selectRoombtnPos;
    // Never filled.
    std::vector<double> pokerStoreItemPos;
    std::vector<double> backPackBtnPos;
    std::vector<double> storeBtnPos;
    std::vector<double> helpBtnPos;
    std::vector<double> settingBtnPos;
    // [x, y, width, height, fontsize].
    std::vector<double> loginBg;
    std::vector<double> loginName;
    // [x, y, width, height].
    std::vector<double> loginText;
    std::vector<double> loginGender;
    // [x, y, width, height]; only the size is used.
    std::vector<double> loginToggle;
    std::vector<double> loginButton;
    // Never filled.
    std::vector<double> menuBasePos;
    // Never filled.
    std::vector<double> chipsBtnPos;
    std::vector<double> fbInviteBtnPos;
    std::vector<double> backButtonPos;
    std::vector<double> chipsTitlePos;
    // Only its y is used.
    std::vector<double> chipsset1Pos;
    // Only its y is used.
    std::vector<double> chipsset2Pos;
    // Only its y is used.
    std::vector<double> chipsset3Pos;
    // Only its y is used.
    std::vector<double> chipsset4Pos;
    std::vector<double> chipsItemIconPos;
    std::vector<double> chipsItemBuyPos;
    std::vector<double> chipsFreeChipsPos;
    // Only its y is used.
    std::vector<double> settingsVwPos;
    std::vector<double> settingVwBtnPos;
    std::vector<double> settingsSoundBtnPos;
    std::vector<double> settingsVibBtnPos;
    std::vector<double> settingsExitBtnPos;
    std::vector<double> roomSelectionTitle;
    std::vector<double> room1;
    std::vector<double> room2;
    std::vector<double> room3;
    std::vector<double> room4;
    std::vector<double> roomDealerImgPos;
    std::vector<double> roomNamePos;
    std::vector<double> roomValuePos;
    std::vector<double> freeChipsTitle;
    std::vector<double> freeChipsinvitePos;
    std::vector<double> freeChipsdownloadMVPos;
    // Only its y is used.
    std::vector<double> freeChipsdownloadBramboPos;
    // Only its y is used.
    std::vector<double> freeChipswatchVideoPos;
    // Only its y is used.
    std::vector<double> freeChipsLikeUsPos;
    std::vector<double> freeChipsItemLogoPos;
    std::vector<double> freeChipsItemTextPos;
    std::vector<double> freeChipsItemButtonPos;
};
