#pragma once
// The screens as navigation values, and the folder of each screen's texture atlases under the theme
// root (empty for the screens that load no sheet of their own). A screen's factory is registered
// under its id when the screen class exists.
#include <string>

#include "mvc/ScreenId.h"

class ScreenIds {
public:
    static inline const rt::ScreenId PreLoadingScreenView{"PreLoadingScreenView"};
    static inline const rt::ScreenId LoginScreenView{"LoginScreenView"};
    static inline const rt::ScreenId LobbyScreenVw{"LobbyScreenVw"};
    static inline const rt::ScreenId GameRoomVw{"GameRoomVw"};
    static inline const rt::ScreenId LoadingScreenVw{"LoadingScreenVw"};
    static inline const rt::ScreenId IntermediateView{"IntermediateView"};

    // "login/", "station/", "game/", or empty.
    static std::string getSpriteSheetName(const rt::ScreenId& screen);
};
