/*
 * Builds an ante panel on a bare table for a player with a chosen balance, then checks the two bet
 * steppers, the places of the controls, the request a time-out sends and the looks left in the
 * theme. The steppers share one balance, so moving either one changes the range of the other, and
 * the tests read both after a series of presses. Time-outs arrive through a process-wide signal
 * object, so cleaning up panels and settling pending requests also matters to the tests that
 * follow.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/AnteRoundPanel.h"
#include "display/Button.h"
#include "display/Image.h"
#include "net/FakeHttpClient.h"
#include "signals/GameServerProxy.h"
#include "signals/NewGameProxySignals.h"
#include "ui/NumericStepper.h"
#include "ui/TextInput.h"
#include "ui/UiButton.h"
#include "unit/table/TableFixture.h"
#include "views/game/tableview/TableVw.h"

namespace {

using tabletest::TableFixture;

// One stepper as the player sees it: its range, its value and whether it can be moved.
struct Offer {
    double minimum, maximum, value;
    bool enabled;
    // Compares the doubles exactly, which works because the ranges and steps used here are whole
    // numbers that a double holds without error.
    bool operator==(const Offer&) const = default;
};

// Lets a failed EXPECT_EQ print an offer as, say, "100..500 at 300". It has to stand in the same
// namespace as Offer for gtest to find it.
std::ostream& operator<<(std::ostream& out, const Offer& o) {
    return out << o.minimum << ".." << o.maximum << " at " << o.value << (o.enabled ? "" : " (disabled)");
}

Offer offerOf(const rt::NumericStepper& s) {
    return {s.minimum(), s.maximum(), s.value(), s.isEnabled()};
}

class AnteStepperLimitsTest : public TableFixture {
protected:
    // Signs in first, because the panel takes the ranges of its steppers from the player's
    // balance. The table is kept in the member so that a test can dispose it or count its
    // children.
    std::shared_ptr<AnteRoundPanel> build(int32_t chips) {
        signIn(chips);
        table = std::make_shared<TableVw>();
        return std::make_shared<AnteRoundPanel>(table, 100);
    }
    std::shared_ptr<TableVw> table;
};

// A request keeps itself alive until it has an outcome: gives every pending one a failure.
void settle(rt::FakeHttpClient& http, rt::Loop& loop) {
    for (size_t i : http.pendingIndices()) http.failIO(i);
    loop.advance(0);
}

// Presses a stepper's plus (+) or minus (-) button n times.
void press(rt::NumericStepper& stepper, char sign, int n) {
    // Goes through the stepper's own step methods, so its range applies: a press past the end
    // leaves the value at the end.
    for (int i = 0; i < n; ++i) sign == '+' ? stepper.increment() : stepper.decrement();
}

// The play bet will cost another ante, so twice the ante plus the pair plus has to fit the
// balance. The ante's maximum is (chips - pair plus) / 2 and the pair plus maximum is chips - 2 *
// ante, not below 0. With 1000 chips and an ante of 300 the pair plus may reach 400; once it
// stands there, the ante may reach (1000 - 400) / 2 = 300.
TEST_F(AnteStepperLimitsTest, EveryOfferedBetIsOneTheServiceAccepts) {
    struct Step {
        char stepper;  // 'a' ante, 'p' pair plus
        char sign;
        int times;
    };
    struct Case {
        const char* what;
        int32_t chips;
        std::vector<Step> steps;
        Offer ante, pairPlus;
    };
    // A stepper is disabled when its maximum is no higher than its minimum. With 1150 chips the
    // last ante step is a short one, from 500 to 575. With 150 chips the maximum of 75 lies below
    // the minimum, and the value still stays at 100.
    const Case cases[] = {
        {"1000 untouched", 1000, {}, {100, 500, 100, true}, {0, 800, 0, true}},
        {"1000, ante to 500", 1000, {{'a', '+', 4}}, {100, 500, 500, true}, {0, 0, 0, false}},
        {"1000, ante to 300", 1000, {{'a', '+', 2}}, {100, 500, 300, true}, {0, 400, 0, true}},
        {"1000, ante 300 then pair plus 400",
         1000,
         {{'a', '+', 2}, {'p', '+', 4}},
         {100, 300, 300, true},
         {0, 400, 400, true}},
        {"1000, pair plus to the top", 1000, {{'p', '+', 9}}, {100, 100, 100, false}, {0, 800, 800, true}},
        {"1000, ante up and back to 100",
         1000,
         {{'a', '+', 4}, {'a', '-', 4}},
         {100, 500, 100, true},
         {0, 800, 0, true}},
        {"1150 untouched", 1150, {}, {100, 575, 100, true}, {0, 950, 0, true}},
        {"1150, ante to the top", 1150, {{'a', '+', 6}}, {100, 575, 575, true}, {0, 0, 0, false}},
        {"200 untouched", 200, {}, {100, 100, 100, false}, {0, 0, 0, false}},
        {"150: below two minimum antes", 150, {{'a', '+', 1}}, {100, 75, 100, false}, {0, 0, 0, false}},
    };
    for (const auto& c : cases) {
        auto panel = build(c.chips);
        for (const auto& step : c.steps) {
            press(step.stepper == 'a' ? *panel->anteBetStepper() : *panel->pairPlusStepper(), step.sign,
                  step.times);
        }
        EXPECT_EQ(offerOf(*panel->anteBetStepper()), c.ante) << c.what;
        EXPECT_EQ(offerOf(*panel->pairPlusStepper()), c.pairPlus) << c.what;
        // The recorded bets follow the steppers.
        EXPECT_EQ(panel->tcpPlayerObj().ante, static_cast<int32_t>(c.ante.value)) << c.what;
        EXPECT_EQ(panel->tcpPlayerObj().ppAmount, static_cast<int32_t>(c.pairPlus.value)) << c.what;
        panel->cleanUp();
    }
}

TEST_F(AnteStepperLimitsTest, TheControlsStandAtTheirLayoutPlacesOnTheTable) {
    // 540 x 960 gives two different ratios, so a coordinate scaled by the wrong one would show.
    tabletest::setScreen(540, 960);
    auto panel = build(1000);
    ASSERT_NE(panel->_panelContainer, nullptr);
    // Counted while the container is on the table, so that cleanUp() can be seen to take away
    // exactly that one child.
    const int tableParts = table->numChildren();
    EXPECT_EQ(panel->_panelContainer->parent(), table.get());
    EXPECT_EQ(panel->_panelContainer->name(), "_panelContainer");
    EXPECT_EQ(panel->anteBetStepper()->name(), "_anteBetStepper");
    EXPECT_EQ(panel->submitButton()->name(), "_submitButton");
    // x by the width ratio (1.125), y by the height ratio (1.2).
    EXPECT_DOUBLE_EQ(panel->pairPlusStepper()->x(), 170 * 1.125);
    EXPECT_DOUBLE_EQ(panel->pairPlusStepper()->y(), 588 * 1.2);
    EXPECT_DOUBLE_EQ(panel->submitButton()->x(), 330 * 1.125);
    panel->cleanUp();
    EXPECT_EQ(table->numChildren(), tableParts - 1);
    EXPECT_EQ(panel->_panelContainer, nullptr);
}

TEST_F(AnteStepperLimitsTest, AmountsGoOutAsWholeNumbersAndATimeOutAfterTheRequestChangesNothing) {
    rt::FakeHttpClient http(loop());
    GameServerProxy::getInstance().setGameId("g1");
    // Has to be set before the panel is built. The fraction shows that the amount is cut, not
    // rounded: 150.5 goes out as "150".
    Constants::roomMinAnte = 150.5;
    auto panel = build(1000);
    NewGameProxySignals::getInstance().sendAnteRoundTimeOut();
    // The second time-out must find the request already sent; otherwise the ante would be placed
    // twice.
    NewGameProxySignals::getInstance().sendAnteRoundTimeOut();
    ASSERT_EQ(http.size(), 1u);
    EXPECT_EQ(http.last().variable("ante"), "150");
    EXPECT_EQ(http.last().variable("pp"), "0");
    EXPECT_FALSE(panel->submitButton()->enabled());
    // Deal after the request has gone sends nothing more.
    panel->submitButton()->dispatchEventWith(rt::Events::TRIGGERED);
    EXPECT_EQ(http.size(), 1u);
    panel->cleanUp();
    settle(http, loop());
}

TEST_F(AnteStepperLimitsTest, APanelLeftOnADisposedTableAnswersNoLaterTimeOut) {
    rt::FakeHttpClient http(loop());
    auto panel = build(1000);
    // Only the table is disposed here and the panel's own cleanUp() is not called, so the disposal
    // alone has to end its listening. If it did not, one time-out would send two antes.
    table->dispose();
    auto next = std::make_shared<TableVw>();
    auto nextPanel = std::make_shared<AnteRoundPanel>(next, 100);
    NewGameProxySignals::getInstance().sendAnteRoundTimeOut();
    EXPECT_FALSE(panel->requestSent());
    EXPECT_TRUE(nextPanel->requestSent());
    EXPECT_EQ(http.size(), 1u);
    nextPanel->cleanUp();
    // A cleaned-up panel no longer listens either.
    EXPECT_EQ(NewGameProxySignals::getInstance().anteRoundTimeoutlSignal.numListeners(), 0u);
    settle(http, loop());
}

TEST_F(AnteStepperLimitsTest, TheStepperStylingsOutliveThePanelThatRegisteredThem) {
    // The theme has to be current before the panel is built, since the panel registers its stepper
    // looks there.
    auto theme = std::make_shared<AppTheme>(display().stage());
    MainModel::getInstance().CurrentTheme = theme;
    auto panel = build(1000);
    stage().addChild(table);
    // Validating at once creates and styles the buttons, so they can be read without waiting for a
    // frame.
    panel->anteBetStepper()->validate();
    auto* minus = panel->anteBetStepper()->decrementButton();
    ASSERT_NE(minus, nullptr);
    auto* skin = dynamic_cast<rt::Image*>(minus->currentSkin());
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->texture(), IterativeAssetManager::getInstance().getTexture("subtractbtn_1"));
    EXPECT_DOUBLE_EQ(minus->alpha(), 0.8);
    EXPECT_DOUBLE_EQ(panel->anteBetStepper()->textInput()->width(), 60);

    // With the panel gone, a stepper styled later still gets the panel's look.
    panel->cleanUp();
    // Drops the test's reference as well, so a styling that still needed the panel would fail on
    // the stepper made next.
    panel.reset();
    auto later = std::make_shared<rt::NumericStepper>();
    stage().addChild(later);
    later->validate();
    auto* plus = dynamic_cast<rt::Image*>(later->incrementButton()->currentSkin());
    ASSERT_NE(plus, nullptr);
    EXPECT_EQ(plus->texture(), IterativeAssetManager::getInstance().getTexture("addbtn_1"));
}

}  // namespace
