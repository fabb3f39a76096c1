/*
 * Builds the settlement panel from vectors of amount strings and reads back its texts, colours,
 * position, countdown and sound. The fixture puts the screen back to 480 x 800 before each of its
 * tests, so a test that wants another size sets it before it builds the view. Time moves only when
 * a test advances the fixture's loop, which makes the countdown and the dancer's frames
 * repeatable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <algorithm>

#include "audio/RecordingSoundManager.h"
#include "audio/SoundDirector.h"
#include "display/FrameAnimation.h"
#include "display/Image.h"
#include "unit/table/TableFixture.h"
#include "utils/CustomTextfield.h"
#include "utils/IterativeAssetManager.h"
#include "views/game/tableview/CountDownView.h"
#include "views/game/tableview/ThreeCPPlayerSettlementVw.h"

namespace {

using tabletest::TableFixture;

class PayoutViewTest : public TableFixture {
protected:
    struct Shown {
        std::string text;
        uint32_t colour;
        bool bold;
    };
    static Shown shown(const ThreeCPPlayerSettlementVw& view, const std::string& element) {
        const CustomTextfield* field = view.label(element);
        if (!field) return {"<none>", 0, false};
        const std::string& text = field->text();
        return {text.empty() ? text : text.substr(1), field->color(), field->bold()};
    }
};

TEST_F(PayoutViewTest, RowsOfAWinALossAndAPush) {
    const auto& fonts = Fonts::getInstance();
    const uint32_t red = fonts.colorRed, green = fonts.colorGreen, white = fonts.colorWhite;
    struct Row {
        const char* element;
        const char* text;
        uint32_t colour;
        bool bold;
    };
    struct Case {
        // In order: ante, play, pair plus, ante bonus. The total is their sum, so 100, 100, 600
        // and 100 give 900. A list that is too short counts the missing amount as 0, as the
        // three-entry case shows.
        std::vector<std::string> settlement;
        // A total of exactly 0 still counts as a win for the background and isWinner(), though its
        // figures are white.
        bool winner;
        // Only the rows named here are checked; a case leaves out those that add nothing to it.
        std::vector<Row> rows;
    };
    const Case cases[] = {
        {{"-100", "-100", "0", "0"},
         false,
         {{"anteValue", "-100", red, false},
          {"playValue", "-100", red, false},
          {"pairplusValue", "0", white, false},
          {"anteBonusValue", "0", white, false},
          {"totalValue", "-200", red, true}}},
        {{"100", "100", "0", "0"},
         true,
         {{"anteValue", "100", green, true},
          {"playValue", "100", green, true},
          {"totalValue", "200", green, true}}},
        {{"0", "0", "0", "0"},
         true,
         {{"anteValue", "0", white, false},
          {"playValue", "0", white, false},
          {"totalValue", "0", white, true}}},
        // A pair-plus win is green without bold; an ante-bonus win of the same amount is bold.
        {{"100", "100", "600", "100"},
         true,
         {{"pairplusValue", "600", green, false},
          {"anteBonusValue", "100", green, true},
          {"totalValue", "900", green, true}}},
        // Amounts that are not numbers count as 0, never "NaN".
        {{"abc", "", "-100"},
         false,
         {{"anteValue", "0", white, false},
          {"anteBonusValue", "0", white, false},
          {"totalValue", "-100", red, true}}},
    };
    auto& assets = IterativeAssetManager::getInstance();
    for (const auto& c : cases) {
        ThreeCPPlayerSettlementVw view(c.settlement);
        EXPECT_EQ(view.isWinner(), c.winner);
        EXPECT_EQ(view.background()->texture(),
                  assets.getTexture(c.winner ? "winnerprofile" : "loserprofile"));
        for (const auto& row : c.rows) {
            const Shown s = shown(view, row.element);
            EXPECT_EQ(s.text, row.text) << row.element << " of " << c.settlement[0];
            EXPECT_EQ(s.colour, row.colour) << row.element << " of " << c.settlement[0];
            EXPECT_EQ(s.bold, row.bold) << row.element << " of " << c.settlement[0];
        }
    }
}

TEST_F(PayoutViewTest, LabelsAndPlacesComeFromTheTextsAndTheLayout) {
    // 540 / 480 is 1.125 and 960 / 800 is 1.2; X_SCALE takes the larger and Y_SCALE the smaller.
    // Two different factors show up an axis scaled by the wrong one.
    tabletest::setScreen(540, 960);
    ThreeCPPlayerSettlementVw view({"100", "0", "0", "0"});
    const auto& texts = TextHandler::getInstance();
    EXPECT_EQ(shown(view, "pairplusText").text, texts.getText("3CP.PairPlus"));
    EXPECT_EQ(shown(view, "playText").text, texts.getText("3CP.Payout.Play"));
    EXPECT_EQ(shown(view, "newMatchText").text, texts.getText("3CP.nextmatch"));
    EXPECT_EQ(shown(view, "payOutText").text, "");
    // x by X_SCALE (1.2), y by Y_SCALE (1.125); the background spans the screen.
    EXPECT_DOUBLE_EQ(view.label("anteValue")->x(), 160 * 1.2);
    EXPECT_DOUBLE_EQ(view.label("anteValue")->y(), 70 * 1.125);
    EXPECT_DOUBLE_EQ(view.background()->width(), 540);
    EXPECT_DOUBLE_EQ(view.countdown()->x(), 290 * 1.2);
}

// The countdown finishes the caption's line: the seconds left until the next hand, from the moment
// the panel shows, in the caption's face and on the caption's middle.
TEST_F(PayoutViewTest, ItsCountdownReadsTheSecondsToTheNextHandAndCleanUpTakesTheViewOff) {
    // The parent makes the removal visible. The test's own shared_ptr keeps the view alive after
    // cleanUp(), so it can still be asked whether it was disposed.
    auto holder = std::make_shared<rt::Sprite>();
    auto view = std::make_shared<ThreeCPPlayerSettlementVw>(std::vector<std::string>{"-100", "0", "0", "0"});
    holder->addChild(view);
    const CountDownView& countdown = *view->countdown();
    EXPECT_EQ(countdown.lineText(), "10 seconds");
    loop().advance(1000);
    EXPECT_EQ(countdown.lineText(), "9 seconds");
    // Nine seconds have passed in all, leaving 1 of 10. The unit stays plural at one.
    loop().advance(8000);
    EXPECT_EQ(countdown.lineText(), "1 seconds");
    const auto* caption = view->label("newMatchText");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(countdown.myText_txt->fontName(), caption->fontName());
    // Both rectangles are taken in the view's coordinates; otherwise the two fields' own origins
    // would make them incomparable.
    const rt::Rectangle line = countdown.myText_txt->getBounds(view.get());
    const rt::Rectangle captionLine = caption->getBounds(view.get());
    EXPECT_NEAR(line.y + line.height / 2, captionLine.y + captionLine.height / 2, 1);
    EXPECT_GT(line.x, captionLine.right()) << "the count follows the caption";
    EXPECT_EQ(view->countdown()->myText_txt->color(), Fonts::getInstance().colorBlack);
    view->cleanUp();
    EXPECT_EQ(holder->numChildren(), 0);
    EXPECT_TRUE(view->isDisposed());
    // Runs far past the one second that was left, so a timer still alive after cleanUp() would
    // fire on the disposed view here.
    loop().advance(20000);
}

TEST_F(PayoutViewTest, ThePayoutSoundStopsWithTheViewOnlyWhenItsDancerPlayed) {
    rt::RecordingSoundManager sounds;
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    sounds.registerSound(ThreeCPPlayerSettlementVw::PAY_OUT_SOUND, bytes);
    SoundDirector::getInstance().setSoundOutput(&sounds);
    // Counts over the whole log at each call, so the figure is cumulative: 0 after the quiet view
    // and 1 after the dancing one means the second view alone stopped the sound, and did so once.
    auto stops = [&sounds] {
        return std::count(sounds.log().begin(), sounds.log().end(),
                          "stop " + ThreeCPPlayerSettlementVw::PAY_OUT_SOUND);
    };

    auto quiet = std::make_shared<ThreeCPPlayerSettlementVw>(std::vector<std::string>{"100", "0", "0", "0"});
    quiet->cleanUp();
    EXPECT_EQ(stops(), 0);

    auto dancing =
        std::make_shared<ThreeCPPlayerSettlementVw>(std::vector<std::string>{"100", "0", "0", "0"});
    dancing->playClubDancerAnim();
    EXPECT_TRUE(sounds.isPlaying(ThreeCPPlayerSettlementVw::PAY_OUT_SOUND));
    // The dancer is expected as the topmost child, so it is looked up at the last index. The cast
    // gives null if anything else lies there.
    auto* dancer = dynamic_cast<rt::FrameAnimation*>(dancing->getChildAt(dancing->numChildren() - 1).get());
    ASSERT_NE(dancer, nullptr);
    EXPECT_EQ(dancer->name(), "clubDancer");
    EXPECT_DOUBLE_EQ(dancer->fps(), 42);
    // At 42 frames a second, 100 ms is about four frames, enough to leave frame 0.
    loop().advance(100);
    EXPECT_GT(dancer->currentFrame(), 0);
    dancing->cleanUp();
    EXPECT_EQ(stops(), 1);
    // The director was given the address of a local, so it has to let go before that object is
    // destroyed.
    SoundDirector::getInstance().setSoundOutput(nullptr);
}

TEST(PayoutAmountTextTest, PlainDecimalText) {
    EXPECT_EQ(ThreeCPPlayerSettlementVw::amountText(-100), "-100");
    EXPECT_EQ(ThreeCPPlayerSettlementVw::amountText(250), "250");
    // Default stream formatting would print "-0" here and "1.23457e+06" for the next value.
    EXPECT_EQ(ThreeCPPlayerSettlementVw::amountText(-0.0), "0");
    EXPECT_EQ(ThreeCPPlayerSettlementVw::amountText(1234567), "1234567");
    // Number parsers such as strtod accept "NaN" as a value, and one NaN would spoil the whole
    // total.
    EXPECT_EQ(ThreeCPPlayerSettlementVw::amountOf("NaN"), 0);
    EXPECT_EQ(ThreeCPPlayerSettlementVw::amountOf(" 40 "), 40);
}

}  // namespace
