#pragma once
// What every store overlay stands on: a black, opaque background of the whole stage, which takes every
// touch so that the screen beneath cannot be used, the back button at the main-screen layout's place,
// and a white title sized to its text.
#include <memory>
#include <string>
#include <vector>

namespace rt {
class Button;
class Sprite;
class TextField;
}  // namespace rt

class OverlayFrame {
public:
    OverlayFrame() = delete;

    static void addBackground(rt::Sprite& overlay);
    // Named "returnBtn".
    static std::shared_ptr<rt::Button> addReturnButton(rt::Sprite& overlay);
    // place: screen points.
    static std::shared_ptr<rt::TextField> addTitle(rt::Sprite& overlay, const std::string& text, double size,
                                                   bool bold, double x, double y);
};
