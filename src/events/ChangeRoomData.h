#pragma once
// The data of a "change_room" navigation: the room to join and the screen that joins it, which is
// built with the room id as its parameter.
#include <string>

#include "mvc/ScreenId.h"

struct ChangeRoomData {
    std::string roomID;
    rt::ScreenId nextView;
};
