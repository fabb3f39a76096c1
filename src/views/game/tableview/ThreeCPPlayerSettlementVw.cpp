/*
 * Builds the payout panel of one hand from the service's four texts and plays its effects on
 * request. The constructor turns the texts into amounts first, because the total decides the
 * background and each sign decides a row's colour. It then places the labels by the layout entries
 * under payOut and prepares the two animations without showing them. The play methods put an
 * animation on the panel and start it, and cleanUp() ends the sound, the parts and the panel's
 * place on its parent.
 */
#include "views/game/tableview/ThreeCPPlayerSettlementVw.h"

#include <cmath>
#include <cstdio>

#include "app/Constants.h"
#include "audio/SoundDirector.h"
#include "core/NumberText.h"
#include "display/FrameAnimation.h"
#include "display/Image.h"
#include "utils/CustomTextfield.h"
#include "utils/ElementsInfo.h"
#include "utils/Fonts.h"
#include "utils/IterativeAssetManager.h"
#include "utils/LayoutScale.h"
#include "utils/TextHandler.h"
#include "views/game/tableview/CountDownView.h"

namespace {

const std::string kPlace = "payOut/";

// Reads past the end of a short list as 0, so a settlement with two entries still fills four rows.
double entry(const std::vector<std::string>& list, size_t index) {
    return index < list.size() ? ThreeCPPlayerSettlementVw::amountOf(list[index]) : 0;
}

rt::Point payoutPlace(const std::string& element) {
    const LayoutScale scale = LayoutScale::current();
    const auto& info = ElementsInfo::getInstance();
    return scale.placeByAxisScale(info.value(kPlace + element, "x"), info.value(kPlace + element, "y"));
}

}  // namespace

double ThreeCPPlayerSettlementVw::amountOf(const std::string& text) {
    return rt::parseNumber(text).value_or(0);
}

std::string ThreeCPPlayerSettlementVw::amountText(double amount) {
    if (amount == 0) return "0";  // -0 too
    // Whole amounts take the integer path, so 250.0 reads "250", while 12.5 goes on to the general
    // format and reads "12.5". The bound keeps the cast well inside the range of long long.
    if (amount == std::trunc(amount) && std::fabs(amount) < 1e15) {
        return std::to_string(static_cast<long long>(amount));
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", amount);
    return buffer;
}

ThreeCPPlayerSettlementVw::ThreeCPPlayerSettlementVw(const std::vector<std::string>& playerSettlement) {
    anteWon = entry(playerSettlement, 0);
    playWon = entry(playerSettlement, 1);
    pairPlueWon = entry(playerSettlement, 2);
    anteBonusWon = entry(playerSettlement, 3);
    // With "10", "10", "-5" and "0" the total is 15, which makes isWinner() true. It has to stand
    // before the background is chosen below.
    totalChips = anteWon + anteBonusWon + playWon + pairPlueWon;

    const auto& fonts = Fonts::getInstance();
    const auto& texts = TextHandler::getInstance();

    _background =
        IterativeAssetManager::getInstance().getImage(isWinner() ? "winnerprofile" : "loserprofile");
    _background->setName("background");
    // A screen width not yet set (0) leaves the picture at its own width instead of squeezing it
    // to nothing.
    if (Constants::screenWidth > 0) _background->setWidth(Constants::screenWidth);
    addChild(_background);

    auto caption =
        addLabel("newMatchText", texts.getText("3CP.nextmatch"), fonts.smallFont(), fonts.colorBlack, false);
    addLabel("payOutText", "", fonts.fontPayoutH(), fonts.colorWhite, false);

    _countdown = std::make_shared<CountDownView>(1, COUNTDOWN_SECONDS, "", fonts.colorBlack,
                                                 static_cast<int32_t>(std::floor(fonts.smallFont())));
    _countdown->setName("countdownTimer");
    // The count finishes the caption's sentence: the same face, its line's middle, and a number from
    // the first moment on.
    if (_countdown->myText_txt) _countdown->myText_txt->setFontName(CustomTextfield::DEFAULT_FONT);
    _countdown->showCountNow();
    const rt::Point at = payoutPlace("countdownTimer");
    // Only x comes from the layout; y is the middle of the caption, which addLabel() has already
    // filled and placed, so its height is the final one.
    _countdown->setPosition(at.x, caption->y() + caption->height() / 2);
    addChild(_countdown);

    const double large = fonts.largeFont();
    addLabel("pairplusText", texts.getText("3CP.PairPlus"), large, fonts.colorWhite, false);
    addAmount("pairplusValue", pairPlueWon, large, false);
    addLabel("anteText", texts.getText("3CP.Ante"), large, fonts.colorWhite, false);
    addAmount("anteValue", anteWon, large, true);
    addLabel("playText", texts.getText("3CP.Payout.Play"), large, fonts.colorWhite, false);
    addAmount("playValue", playWon, large, true);
    addLabel("anteBonusText", texts.getText("3CP.AnteBonus"), large, fonts.colorWhite, false);
    addAmount("anteBonusValue", anteBonusWon, large, true);
    // The total does not go through addAmount(), which would draw a loss or a zero in the plain
    // weight; it is made bold here and gets its colour on the next statement.
    auto total =
        addLabel("totalValue", amountText(totalChips), fonts.fontPayoutTotal(), fonts.colorWhite, true);
    total->setColor(totalChips < 0 ? fonts.colorRed : totalChips > 0 ? fonts.colorGreen : fonts.colorWhite);

    // Either animation may come back null, and neither is a child of the panel until its play
    // method adds it.
    _clubDancer = makeAnimation("clubdancer", CLUB_DANCER_FPS, "clubDancer");
    _bottle = makeAnimation("bottle", BOTTLE_FPS, "bottle");
}

ThreeCPPlayerSettlementVw::~ThreeCPPlayerSettlementVw() = default;

std::shared_ptr<CustomTextfield> ThreeCPPlayerSettlementVw::addLabel(const std::string& element,
                                                                     const std::string& text, double size,
                                                                     uint32_t colour, bool bold) {
    auto field =
        std::make_shared<CustomTextfield>(1, 1, "", CustomTextfield::DEFAULT_FONT, size, colour, bold);
    field->setName(element);
    field->setAutoSize(rt::AutoSize::Both);
    field->setText(text);
    const rt::Point at = payoutPlace(element);
    field->setPosition(at.x, at.y);
    addChild(field);
    // Kept besides the display list so that label() can find the field by its element name and
    // cleanUp() can dispose it.
    _labels.push_back(field);
    return field;
}

void ThreeCPPlayerSettlementVw::addAmount(const std::string& element, double amount, double size,
                                          bool boldWhenWon) {
    const auto& fonts = Fonts::getInstance();
    const uint32_t colour = amount < 0 ? fonts.colorRed : amount > 0 ? fonts.colorGreen : fonts.colorWhite;
    addLabel(element, amountText(amount), size, colour, amount > 0 && boldWhenWon);
}

std::shared_ptr<rt::FrameAnimation> ThreeCPPlayerSettlementVw::makeAnimation(
    const std::string& prefix, double fps, const std::string& element) const {
    auto frames = IterativeAssetManager::getInstance().getTextures(prefix);
    // Without textures there is no animation; playClubDancerAnim() and playBottleAnim() then
    // return early, the former without its sound.
    if (frames.empty()) return nullptr;
    auto animation = std::make_shared<rt::FrameAnimation>(std::move(frames), fps);
    animation->setName(element);
    const LayoutScale scale = LayoutScale::current();
    const auto& info = ElementsInfo::getInstance();
    animation->setScale(info.value(element, "scale") * scale.contentScaleFactor());
    const rt::Point at = scale.placeByAxisScale(info.value(element, "x"), info.value(element, "y"));
    animation->setPosition(at.x, at.y);
    // Held on its first frame until the matching play method starts it.
    animation->pause();
    return animation;
}

CustomTextfield* ThreeCPPlayerSettlementVw::label(const std::string& element) const {
    for (const auto& field : _labels) {
        // The pointer handed out stays owned by _labels, so a caller must not keep it longer than
        // the panel.
        if (field->name() == element) return field.get();
    }
    return nullptr;
}

void ThreeCPPlayerSettlementVw::playClubDancerAnim() {
    if (!_clubDancer) return;
    // Added at the moment of playing, so it is drawn above the rows built by the constructor.
    addChild(_clubDancer);
    _clubDancer->attachToClock();
    _clubDancer->play();
    SoundDirector::getInstance().playSound(PAY_OUT_SOUND);
}

void ThreeCPPlayerSettlementVw::playBottleAnim() {
    if (!_bottle) return;
    addChild(_bottle);
    _bottle->attachToClock();
    _bottle->play();
}

void ThreeCPPlayerSettlementVw::cleanUp() {
    auto& sounds = SoundDirector::getInstance();
    if (sounds.isPlaying(PAY_OUT_SOUND)) sounds.stopSound(PAY_OUT_SOUND);
    for (const auto& field : _labels) field->dispose();
    if (_background) _background->dispose();
    if (_countdown) _countdown->dispose();
    for (const auto& animation : {_clubDancer, _bottle}) {
        if (animation) animation->dispose();
    }
    // Comes last, since the parent may drop its reference here; nothing in the method touches the
    // panel afterwards.
    removeFromParent(true);
}
