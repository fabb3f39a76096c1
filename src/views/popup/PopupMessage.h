#pragma once
// The message record of a popup. Every field is optional: an empty text or a 0 counts as missing.
// The popup writes the values it used for the fonts, and for the header and body positions when
// those texts are shown, back into the caller's record. Positions are in screen points.
#include <cstdint>
#include <string>

struct PopupMessage {
    std::string headerText;
    std::string bodyText;
    std::string message;
    std::string fontName;
    int32_t fontSize = 0;
    uint32_t fontColour = 0;
    int32_t headerFontSize = 0;
    double headerTextX = 0;
    double headerTextY = 0;
    double bodyTextX = 0;
    double bodyTextY = 0;
};
