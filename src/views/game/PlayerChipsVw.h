#pragma once
// The chips box over the player's picture: a dark square with the word "CHIPS", the balance as it
// was when the box was built, and a "Buy" button, all laid out inside the box whatever its size. The
// table closes it on a touch that ends on Bg and opens the chips store from the button.
#include <memory>

#include "display/Sprite.h"

namespace rt {
class Button;
class Quad;
class TextField;
}  // namespace rt

class PlayerChipsVw : public rt::Sprite {
public:
    static constexpr double BG_ALPHA = 0.8;

    PlayerChipsVw(double width, double height);
    ~PlayerChipsVw() override;

    // Disposes Bg, its texts and the button.
    void cleanUp();

    std::shared_ptr<rt::Quad> Bg;
    rt::TextField* chipsLabel() const { return _chipsLabel.get(); }
    rt::TextField* balanceText() const { return _balanceText.get(); }
    rt::Button* buyButton() const { return _buyButton.get(); }

private:
    std::shared_ptr<rt::TextField> _chipsLabel;
    std::shared_ptr<rt::TextField> _balanceText;
    std::shared_ptr<rt::Button> _buyButton;
};
