#pragma once
// The words on a popup's button. The "ok_btn" and "cancel_btn" pictures carry only an icon at their
// left end and leave the rest of the button for its label, so that any label fits: the label is drawn
// there, centred, in the regular font of Fonts, white, at the large size, and a label too long for
// the room shrinks until it fits.
#include <string>

namespace rt {
class Button;
}

class PopupButtonCaption {
public:
    // The room the pictures leave for the words, as fractions of the button's width.
    static constexpr double FROM = 54.0 / 170.0;
    static constexpr double TO = 160.0 / 170.0;

    static void apply(rt::Button& button, const std::string& label);
};
