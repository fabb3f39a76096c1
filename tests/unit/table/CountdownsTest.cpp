/*
 * Drives the one-line and the three-line countdown with a simulated clock and reads their texts at
 * chosen instants. A view starts its timer when built in the state it serves, 1 for the one-line
 * view and 0 for the three-line view. Each full second lowers the number, and the last one clears
 * the text instead of showing 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/Timer.h"
#include "signals/GameProxySignals.h"
#include "unit/table/TableFixture.h"
#include "utils/CustomTextfield.h"
#include "views/game/tableview/CountDownView.h"
#include "views/game/tableview/NewCountDownView.h"

namespace {

using tabletest::TableFixture;

// Adds a reader that steps the fixture's loop, so no test waits in real time.
class CountdownsTest : public TableFixture {
protected:
    // The line of a view after each of the given instants (ms since it was built).
    template <class View, class Read>
    std::vector<std::string> readAt(View& view, const std::vector<double>& instants, Read read) {
        // The instants must rise and the view must be newly built, because only the difference is
        // advanced: 500, 1000, 9000 moves the clock by 500, 500 and 8000.
        std::vector<std::string> seen;
        double now = 0;
        for (double at : instants) {
            loop().advance(at - now);
            now = at;
            seen.push_back(read(view));
        }
        return seen;
    }
};

TEST_F(CountdownsTest, ThePlayRoundLineCountsDownAndGoesBlank) {
    auto view = std::make_shared<CountDownView>(1, 10, "Play Time: ");
    int stopped = 0;
    rt::ScopedConnections connections;
    connections += GameProxySignals::getInstance().timerStoppedSignal.add([&stopped] { ++stopped; });
    // Nothing shows before the first full second, so a count of 10 starts at 9. The tenth tick
    // leaves a single space, not an empty string, and sends the stopped signal.
    const auto seen =
        readAt(*view, {500, 1000, 9000, 9999, 10000}, [](CountDownView& v) { return v.lineText(); });
    EXPECT_EQ(seen, (std::vector<std::string>{"", "Play Time: 9 seconds", "Play Time: 1 seconds",
                                              "Play Time: 1 seconds", " "}));
    EXPECT_EQ(stopped, 1);
    // White at the whole part of the large size, centred on the view's origin.
    EXPECT_EQ(view->myText_txt->color(), 0xFFFFFFu);
    EXPECT_DOUBLE_EQ(view->myText_txt->fontSize(), std::floor(Fonts::getInstance().largeFont()));
    // Five more seconds must not send the signal again, as the timer has ended.
    loop().advance(5000);
    EXPECT_EQ(stopped, 1);
}

TEST_F(CountdownsTest, ThePayoutCountdownSaysSecondsEvenForOne) {
    // The count is 11 so that the first number shown is 10.
    auto view = std::make_shared<CountDownView>(1, 11, "", 0x000000, 14);
    const auto seen = readAt(*view, {1000, 10000}, [](CountDownView& v) { return v.lineText(); });
    EXPECT_EQ(seen, (std::vector<std::string>{"10 seconds", "1 seconds"}));
    EXPECT_DOUBLE_EQ(view->myText_txt->fontSize(), 14);
    EXPECT_EQ(view->myText_txt->color(), 0x000000u);
}

TEST_F(CountdownsTest, TheThreeLineCountdownShowsFourToOneThenClears) {
    auto view = std::make_shared<NewCountDownView>(0, 5, "Game Starts in");
    auto lines = [](NewCountDownView& v) {
        return v.messageText() + "|" + v.numberText() + "|" + v.secondsText();
    };
    // When the count ends, the message becomes a space while the number and the seconds line
    // become empty.
    const auto seen = readAt(*view, {999, 1000, 4000, 5000}, lines);
    EXPECT_EQ(seen, (std::vector<std::string>{"||", "Game Starts in|4|Seconds", "Game Starts in|1|Seconds",
                                              " ||"}));
    const auto& fonts = Fonts::getInstance();
    EXPECT_EQ(view->myText_Timer->color(), fonts.colorRed);
    EXPECT_EQ(view->myText_Seconds->color(), fonts.colorWhite);
    EXPECT_DOUBLE_EQ(view->myText_Timer->y(), 35);
    EXPECT_DOUBLE_EQ(view->myText_Seconds->x(), 5);
    EXPECT_DOUBLE_EQ(view->myText_Seconds->y(), 70);
}

TEST_F(CountdownsTest, APausedCountdownHoldsItsNumberUntilAFullSecondAfterTheRestart) {
    auto view = std::make_shared<NewCountDownView>(0, 10, " Ante Time :");
    loop().advance(6000);
    ASSERT_EQ(view->numberText(), "4");
    loop().advance(500);
    // Stops half a second into a tick. That half is not carried over, so after start() the next
    // number needs 1000 ms again, not 500.
    view->myTimer->stop();
    loop().advance(30000);
    EXPECT_EQ(view->numberText(), "4");
    view->myTimer->start();
    loop().advance(999);
    EXPECT_EQ(view->numberText(), "4");
    loop().advance(1);
    EXPECT_EQ(view->numberText(), "3");
    EXPECT_EQ(view->messageText(), " Ante Time :");
}

TEST_F(CountdownsTest, AnOtherStateShowsNothingAndStartsNoTimer) {
    // State 2 is served by neither view, so no timer or text field is made. Code that uses these
    // members has to allow for null.
    auto one = std::make_shared<CountDownView>(2, 10, "Play Time: ");
    auto three = std::make_shared<NewCountDownView>(2, 10, "x");
    EXPECT_EQ(one->myTimer, nullptr);
    EXPECT_EQ(three->myTimer, nullptr);
    EXPECT_EQ(one->myText_txt, nullptr);
    EXPECT_EQ(three->myText_Timer, nullptr);
    loop().advance(2000);
    EXPECT_EQ(one->lineText(), "");
}

TEST_F(CountdownsTest, StopAndCleanUpForgetTheTimer) {
    auto view = std::make_shared<CountDownView>(1, 10, "Play Time: ");
    loop().advance(2000);
    view->cleanUp();
    EXPECT_EQ(view->myTimer, nullptr);
    EXPECT_TRUE(view->myText_txt->isDisposed());
    loop().advance(3000);
    // The text is still the one of the second tick, 10 - 2 = 8, which shows that no tick ran after
    // cleanUp(), and that lineText() can be read after the field is disposed.
    EXPECT_EQ(view->lineText(), "Play Time: 8 seconds");
}

}  // namespace
