#pragma once
// The payout panel that ends every hand: the player's net result on the pair plus, the ante, the
// play bet and the ante bonus as the service computed them, their total, the next-hand caption and a
// countdown of its own, which reads as the end of the caption's line ("Next hand in 10 seconds"): the
// seconds left until the next hand from the moment the panel shows, in the caption's face and on its
// line. Losses show in red, wins in green (bold but for the pair plus), nothing won
// or lost in white; the total is always bold. The background is the winner's when the total is 0 or
// more.
//
// The amounts come from the service as text; one that is not a number counts as 0.
#include <memory>
#include <string>
#include <vector>

#include "display/Sprite.h"

namespace rt {
class FrameAnimation;
class Image;
}  // namespace rt
class CountDownView;
class CustomTextfield;

class ThreeCPPlayerSettlementVw : public rt::Sprite {
public:
    static inline const std::string PAY_OUT_SOUND = "pay_out";
    static constexpr double CLUB_DANCER_FPS = 42;
    static constexpr double BOTTLE_FPS = 30;
    // The table's pause before the next hand, which the countdown counts down from.
    static constexpr int COUNTDOWN_SECONDS = 10;

    // [winante, winplay, winpp, winantebonus]; missing entries count as 0.
    explicit ThreeCPPlayerSettlementVw(const std::vector<std::string>& playerSettlement);
    ~ThreeCPPlayerSettlementVw() override;

    // Stops the payout sound, disposes the parts and takes the view off its parent, disposed.
    void cleanUp();
    void playClubDancerAnim();
    void playBottleAnim();

    // An amount as the rows show it: plain decimal text, no sign for a gain, no separators.
    static std::string amountText(double amount);
    // An amount from the service's text; 0 for anything that is not a finite number.
    static double amountOf(const std::string& text);

    double anteWon = 0;
    double playWon = 0;
    double pairPlueWon = 0;
    double anteBonusWon = 0;
    double totalChips = 0;

    bool isWinner() const { return totalChips >= 0; }
    rt::Image* background() const { return _background.get(); }
    CountDownView* countdown() const { return _countdown.get(); }
    // The label placed at a layout element under `payOut` ("anteValue"), or null.
    CustomTextfield* label(const std::string& element) const;

private:
    std::shared_ptr<CustomTextfield> addLabel(const std::string& element, const std::string& text,
                                              double size, uint32_t colour, bool bold);
    void addAmount(const std::string& element, double amount, double size, bool boldWhenWon);
    std::shared_ptr<rt::FrameAnimation> makeAnimation(const std::string& prefix, double fps,
                                                      const std::string& element) const;

    std::shared_ptr<rt::Image> _background;
    std::shared_ptr<CountDownView> _countdown;
    std::vector<std::shared_ptr<CustomTextfield>> _labels;
    std::shared_ptr<rt::FrameAnimation> _clubDancer;
    std::shared_ptr<rt::FrameAnimation> _bottle;
};
