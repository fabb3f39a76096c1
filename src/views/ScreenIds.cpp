/*
 * Maps a screen id to its atlas folder, or to empty text.
 */
#include "views/ScreenIds.h"

std::string ScreenIds::getSpriteSheetName(const rt::ScreenId& screen) {
    if (screen == LoginScreenView) return "login/";
    if (screen == LobbyScreenVw) return "station/";
    if (screen == GameRoomVw) return "game/";
    return {};
}
