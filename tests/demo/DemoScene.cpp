/*
 * Builds a card table once, in the constructor, and then changes it only when the button is
 * pressed. Building makes the atlas and the digit font first, because the children refer to both,
 * and adds the children from back to front. The cards, the chip count and the status line are kept
 * in members, and each deal changes their texture, text and scale and starts short tweens on the
 * cards and the count.
 */
#include "DemoScene.h"

#include <string>

#include "DemoArt.h"
#include "display/Button.h"
#include "display/Events.h"
#include "display/FontRegistry.h"
#include "display/NineSliceImage.h"
#include "display/Quad.h"
#include "display/RoundedRectTexture.h"
#include "display/ThreeSliceImage.h"
#include "display/TiledImage.h"
#include "display/Tween.h"
#include "display/Tweens.h"

namespace demo {
namespace {

// Works from the last digit and puts a comma in front of each full group of three: 1250 becomes
// "1,250", while 250 stays as it is. The value must not be negative, since a minus sign would be
// counted as a digit.
std::string withCommas(long long n) {
    std::string digits = std::to_string(n), out;
    int count = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (count && count % 3 == 0) out.insert(out.begin(), ',');
        out.insert(out.begin(), *it);
        ++count;
    }
    return out;
}

const char* kFaces[] = {"card_hearts", "card_spades", "card_diamonds"};

}  // namespace

DemoScene::DemoScene(double width, double height, const std::string& fontPath)
    : _w(width), _h(height), _fontPath(fontPath) {
    build();
}

DemoScene::~DemoScene() {
    // A deal may still be turning the cards when the scene goes.
    for (auto& c : _cards) rt::Tweens::removeTweens(c.get());
}

void DemoScene::build() {
    _atlas = DemoArt::makeAtlas();
    auto digits = DemoArt::makeDigitsFont(_fontPath, 34, 1);
    // Must come before the chips field below, which asks for "DemoDigits" by name. Without the
    // font file nothing is registered and building goes on.
    if (digits) rt::FontRegistry::instance().registerBitmapFont(digits);

    // Added first so that everything else is drawn over it.
    auto felt = addChild(std::make_shared<rt::TiledImage>(_atlas->getTexture("felt"), _w, _h));
    felt->setName("felt");

    // A gradient band behind the title: one colour per corner, half transparent at the bottom.
    auto band = addChild(std::make_shared<rt::Quad>(_w, 110, 0x102040));
    band->setVertexColor(1, 0x402060);
    band->setVertexAlpha(2, 0.2);
    band->setVertexAlpha(3, 0.2);

    auto title =
        addChild(std::make_shared<rt::TextField>(_w, 60, "Harrow Club", "Verdana", 40, 0xFFFFFF, true));
    title->setPosition(0, 16);
    title->setName("title");
    auto sub = addChild(std::make_shared<rt::TextField>(_w, 30, "Three Card Poker", "Verdana", 20, 0xFFD75A));
    sub->setPosition(0, 70);

    // The table panel: a rounded skin sliced in nine, stretched well past its own size.
    auto skin = rt::RoundedRectTexture::create(48, 48, 14, 0x0B3D20, 0.85, 1, 3, 0xC9A640);
    // The centre starts 16 pixels in, just beyond the corner radius of 14, so the round corners
    // keep their shape and only the middle 16 pixels are stretched both ways.
    auto panel = addChild(std::make_shared<rt::NineSliceImage>(skin, rt::Rectangle(16, 16, 16, 16)));
    panel->setPosition(30, 150);
    panel->setWidth(_w - 60);
    panel->setHeight(300);

    for (int i = 0; i < 3; ++i) {
        auto card = addChild(std::make_shared<rt::Image>(_atlas->getTexture("card_back")));
        // With the pivot in the middle, the card tilts and mirrors about its own centre, and the
        // position below places that centre.
        card->setPivotX(card->width() / 2);
        card->setPivotY(card->height() / 2);
        // For a width of 480 the centres lie at x 130, 240 and 350. The y of 300 is the middle of
        // the panel, which runs from 150 to 450.
        card->setPosition(_w / 2 + (i - 1) * 110, 300);
        card->setRotation((i - 1) * 0.08);
        card->setName("card" + std::to_string(i));
        _cards.push_back(card);
    }

    _spinner = addChild(std::make_shared<rt::FrameAnimation>(_atlas->getTextures("spin_"), 12));
    _spinner->setPosition(_w - 90, 170);
    _spinner->attachToClock();

    auto chipsLabel =
        addChild(std::make_shared<rt::TextField>(200, 30, "CHIPS", "Verdana", 18, 0xFFFFFF, true));
    chipsLabel->setHAlign(rt::HAlign::Left);
    chipsLabel->setPosition(40, 480);
    _chips = addChild(std::make_shared<rt::TextField>(_w - 80, 50, withCommas(_chipCount), "DemoDigits", 34));
    _chips->setColor(0xFFFFFF);
    _chips->setHAlign(rt::HAlign::Left);
    _chips->setPosition(40, 505);
    _chips->setName("chips");

    // A bar in three slices: fixed rounded ends, stretched middle.
    auto barSkin = rt::RoundedRectTexture::create(36, 18, 9, 0xFFD75A);
    // Of the skin's 36 pixels, 9 at each end hold the rounding of radius 9, and the 18 between
    // them stretch.
    auto bar = addChild(std::make_shared<rt::ThreeSliceImage>(barSkin, 9, 18));
    bar->setPosition(40, 570);
    bar->setWidth(_w - 80);
    bar->setName("bar");

    auto up = rt::RoundedRectTexture::create(220, 64, 20, 0xC9A640, 1, 1, 3, 0x5A4410);
    auto down = rt::RoundedRectTexture::create(220, 64, 20, 0x8F7220, 1, 1, 3, 0x5A4410);
    auto button = addChild(std::make_shared<rt::Button>(up, "DEAL", down));
    rt::TextFormat format("Verdana", 28, 0x2A1A00, true);
    button->setTextFormat(format);
    button->setPosition((_w - 220) / 2, 620);
    button->setName("dealButton");
    button->addEventListener(rt::Events::TRIGGERED, [this](rt::Event&) { deal(); });

    _status = addChild(
        std::make_shared<rt::TextField>(_w, 40, "Tap DEAL to turn the cards", "Verdana", 18, 0xE5E5E5));
    _status->setPosition(0, 700);
    _status->setName("status");
    auto hint =
        addChild(std::make_shared<rt::TextField>(_w, 30, "Backspace leaves", "Verdana", 14, 0x8A8A8A));
    hint->setPosition(0, 750);
}

// Nothing here is random: the faces move on by one with each hand, and each deal adds 250 chips.
void DemoScene::deal() {
    ++_hands;
    _chipCount += 250;
    _chips->setText(withCommas(_chipCount));
    _status->setText("Hand " + std::to_string(_hands) + " dealt");
    for (size_t i = 0; i < _cards.size(); ++i) {
        auto card = _cards[i];
        // A second press during a turn would otherwise leave two tweens driving the same scaleX.
        rt::Tweens::removeTweens(card.get());
        // The turn: mirrored at once, then the scale comes back to 1 with the face showing.
        card->setTexture(_atlas->getTexture(kFaces[(i + static_cast<size_t>(_hands)) % 3]));
        card->setScaleX(-1);
        auto tween = rt::Tween::create(card, 0.5, rt::Transition::EaseOut);
        // On its way from -1 to 1 the scale passes through 0, which looks like a card turning on
        // its edge. The delays of 0, 0.1 and 0.2 start the cards from left to right, and the last
        // one finishes after 0.7.
        tween->animate("scaleX", 1).setDelay(0.1 * static_cast<double>(i));
        tween->start();
    }
    auto bump = rt::Tween::create(_chips, 0.3, rt::Transition::EaseOutBack);
    // The count jumps to a larger size at once, and the tween brings it back; the easing dips
    // slightly past 1 before it settles.
    _chips->setScale(1.15);
    bump->scaleTo(1);
    bump->start();
}

}  // namespace demo
