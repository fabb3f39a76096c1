#pragma once
// One chips pack of the chips store: the pack's picture and its price button. The chips are not
// written out: the picture stands for them.
#include <memory>
#include <string>

#include "display/Sprite.h"

namespace rt {
class Button;
class Image;
}  // namespace rt

class ChipsItem : public rt::Sprite {
public:
    ChipsItem(const std::string& picture, double chips, int price);
    ~ChipsItem() override;

    // "$ " and the whole-dollar price.
    static std::string priceLabel(int price);

    double chips() const { return _chips; }
    void cleanUp();

    std::shared_ptr<rt::Button> BuyBtn;

private:
    std::shared_ptr<rt::Image> _picture;
    double _chips;
};
