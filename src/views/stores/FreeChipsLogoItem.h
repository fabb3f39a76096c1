#pragma once
// A free-chips offer with a logo: the logo, the offer's text centred on its place and the action
// button.
#include <memory>
#include <string>

#include "display/Sprite.h"

namespace rt {
class Button;
class TextField;
}  // namespace rt

class FreeChipsLogoItem : public rt::Sprite {
public:
    FreeChipsLogoItem(const std::string& text, const std::string& buttonLabel, const std::string& logo);
    ~FreeChipsLogoItem() override;

    const std::shared_ptr<rt::TextField>& textField() const { return _text; }
    void cleanup();

    std::shared_ptr<rt::Button> actionBtn;

private:
    std::shared_ptr<rt::TextField> _text;
};
