/*
 * Builds the chips box in one pass: the background first, so that the texts and the button are
 * drawn over it, each at offsets taken from the width alone. The balance is read from the model
 * once, during construction, and nothing here listens for later changes. The parts live until
 * cleanUp disposes them, while the box itself is left for its owner to take off.
 */
#include "views/game/PlayerChipsVw.h"

#include <string>

#include "app/Constants.h"
#include "display/Button.h"
#include "display/Quad.h"
#include "display/TextField.h"
#include "models/MainModel.h"
#include "models/UserInfo.h"
#include "utils/Fonts.h"
#include "utils/IterativeAssetManager.h"
#include "utils/LayoutScale.h"

namespace {

constexpr double kLabelSize = 16;
constexpr double kBalanceSize = 20;

// A text in the device's default face that sizes itself to the text.
std::shared_ptr<rt::TextField> selfSizingText(const std::string& text, double size, uint32_t colour) {
    // The 1 x 1 box is only a start: auto-sizing on both axes makes it grow to the text.
    auto field = std::make_shared<rt::TextField>(1, 1, text, rt::TextFormat().font, size, colour);
    field->setAutoSize(rt::AutoSize::Both);
    field->setTouchable(false);
    return field;
}

}  // namespace

PlayerChipsVw::PlayerChipsVw(double width, double height) {
    const LayoutScale scale = LayoutScale::current();
    const auto& fonts = Fonts::getInstance();

    Bg = std::make_shared<rt::Quad>(width, height, 0x000000);
    Bg->setAlpha(BG_ALPHA);
    Bg->setName("Bg");
    addChild(Bg);

    _chipsLabel = selfSizingText("CHIPS", kLabelSize * scale.xScale(), fonts.colorWhite);
    // Both coordinates come from the width: for a width of 240 the label stands at (80, 30), the
    // balance at (48, 79.2) and the button at (48, 120).
    _chipsLabel->setPosition(width / 3, width / 8);
    addChild(_chipsLabel);

    // While the model has no user info, the box shows 0.
    const auto& user = MainModel::getInstance().userInfo;
    _balanceText = selfSizingText(std::to_string(user ? user->chips : 0), kBalanceSize * scale.xScale(),
                                  fonts.colorGreen);
    _balanceText->setPosition(width / 5, width * 0.33);
    addChild(_balanceText);

    _buyButton =
        std::make_shared<rt::Button>(IterativeAssetManager::getInstance().getTexture("generic_btn"), "Buy");
    _buyButton->setName("buyButton");
    rt::TextFormat format = _buyButton->textFormat();
    format.font = "Impact";
    format.color = fonts.colorGreen;
    format.size = fonts.smallFont();
    _buyButton->setTextFormat(format);
    // The layout gives the button's size as factors of the screen scale.
    _buyButton->setScaleX(BUTTON_SCALE * scale.xScale());
    _buyButton->setScaleY(BUTTON_SCALE * scale.yScale());
    _buyButton->setPosition(width * 0.2, width * 0.5);
    addChild(_buyButton);
}

PlayerChipsVw::~PlayerChipsVw() = default;

void PlayerChipsVw::cleanUp() {
    for (rt::DisplayObject* part :
         {static_cast<rt::DisplayObject*>(Bg.get()), static_cast<rt::DisplayObject*>(_chipsLabel.get()),
          static_cast<rt::DisplayObject*>(_balanceText.get()),
          static_cast<rt::DisplayObject*>(_buyButton.get())}) {
        if (part) part->dispose();
    }
}
