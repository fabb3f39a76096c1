#include "views/game/PlayerChipsVw.h"

#include <algorithm>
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

// The design-space box is the 100-point player picture; the texts and the button are laid out in
// fractions of the box, so they stay inside it on every screen.
constexpr double kDesignSide = 100;
constexpr double kLabelSize = 16;
constexpr double kBalanceSize = 20;
constexpr double kButtonLabelSize = 16;
constexpr double kMargin = 0.06;
constexpr double kLabelTop = 0.05, kLabelHeight = 0.22;
constexpr double kBalanceTop = 0.28, kBalanceHeight = 0.27;
constexpr double kButtonTop = 0.6, kButtonHeight = 0.33;

// A one-line text in the device's default face, centred in a band across the box; a text too wide
// for the band (a long balance) shrinks until it fits.
std::shared_ptr<rt::TextField> bandText(const std::string& text, double size, uint32_t colour, double width,
                                        double top, double height) {
    auto field = std::make_shared<rt::TextField>(width * (1 - 2 * kMargin), height, text,
                                                 rt::TextFormat().font, size, colour);
    field->setWordWrap(false);
    field->setAutoScale(true);
    field->setHAlign(rt::HAlign::Center);
    field->setVAlign(rt::VAlign::Center);
    field->setTouchable(false);
    field->setPosition(width * kMargin, top);
    return field;
}

}  // namespace

PlayerChipsVw::PlayerChipsVw(double width, double height) {
    const LayoutScale scale = LayoutScale::current();
    const auto& fonts = Fonts::getInstance();
    // Sizes follow the screen's scale as far as the box, which follows the picture, leaves room.
    const double boxScale = std::min(width, height) / kDesignSide;
    const double textScale = std::min(scale.xScale(), boxScale);

    Bg = std::make_shared<rt::Quad>(width, height, 0x000000);
    Bg->setAlpha(BG_ALPHA);
    Bg->setName("Bg");
    addChild(Bg);

    _chipsLabel = bandText("CHIPS", kLabelSize * textScale, fonts.colorWhite, width, height * kLabelTop,
                           height * kLabelHeight);
    addChild(_chipsLabel);

    const auto& user = MainModel::getInstance().userInfo;
    _balanceText = bandText(std::to_string(user ? user->chips : 0), kBalanceSize * textScale,
                            fonts.colorGreen, width, height * kBalanceTop, height * kBalanceHeight);
    addChild(_balanceText);

    _buyButton =
        std::make_shared<rt::Button>(IterativeAssetManager::getInstance().getTexture("generic_btn"), "Buy");
    _buyButton->setName("buyButton");
    rt::TextFormat format = _buyButton->textFormat();
    format.font = "Impact";
    format.color = fonts.colorGreen;
    format.size = kButtonLabelSize * textScale;
    _buyButton->setTextFormat(format);
    _buyButton->setWidth(width * (1 - 2 * kMargin));
    _buyButton->setHeight(height * kButtonHeight);
    _buyButton->setPosition(width * kMargin, height * kButtonTop);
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
