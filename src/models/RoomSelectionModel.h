#pragma once
// The room-selection bean of the view-and-mediator framework.
#include <string>
#include <vector>

#include "mvc/Bean.h"

class RoomSelectionModel : public rt::Bean {
public:
    std::vector<std::string> roomInfo;
};
