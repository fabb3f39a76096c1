#pragma once
// The room-selection bean of the view-and-mediator framework.
#include <string>
#include <vector>

class RoomSelectionModel {
public:
    std::vector<std::string> roomInfo;
};
