#pragma once
// The button record of a popup. A first label without a second one gives a one-button popup.
// Positions are in the 480 x 800 design space; 0 counts as missing. The popup writes the whole
// design-space positions it used back into the caller's record.
#include <optional>
#include <string>

struct PopupButtons {
    std::optional<std::string> label1;
    std::optional<std::string> label2;
    double btn1PosX = 0;
    double btn1PosY = 0;
    double btn2PosX = 0;
    double btn2PosY = 0;
};
