/*
 * Checks how an amount is split into chips and how the box with the player's balance is laid out.
 * The split tests need only the chip bank, while the box needs the table fixture for its signed-in
 * user and screen size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "controls/chips/ChipChangeBank.h"
#include "display/Button.h"
#include "display/Quad.h"
#include "display/TextField.h"
#include "unit/table/TableFixture.h"
#include "views/game/PlayerChipsVw.h"

namespace {

using Split = std::vector<std::pair<double, int>>;

// Reduces each line of change to its chip value and count. The order is kept, so comparing two
// splits also checks that the largest chip comes first.
Split split(double value) {
    Split out;
    for (const auto& line : ChipChangeBank().getChange(value)) {
        out.emplace_back(line.colorCodedChip->chipDenomiation(), line.count);
    }
    return out;
}

TEST(ChipChangeBankTest, SplitsLargestFirstWithItsOwnRounding) {
    // The chips need not add up to the amount: 70 gives one 50 and no 20, and 90 gives a 50 and a
    // single 20, though 40 alone gives two 20s.
    const std::pair<double, Split> cases[] = {
        {0, {}},
        {19, {}},
        {20, {{20, 1}}},
        {40, {{20, 2}}},
        {70, {{50, 1}}},
        {90, {{50, 1}, {20, 1}}},
        {130, {{100, 1}, {20, 1}}},
        {1234567, {{1000000, 1}, {100000, 2}, {20000, 1}, {5000, 2}, {1000, 4}, {500, 1}, {50, 1}}},
        {120000000, {{50000000, 2}, {10000000, 2}}},
        // Nothing below the smallest chip, negative amounts and non-numbers included.
        {-30, {}},
        {-1000, {}},
        {std::nan(""), {}},
        {INFINITY, {}},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(split(value), expected) << value;
}

TEST(ChipChangeBankTest, ThirteenDenominationsWithTheirColoursAndTextures) {
    ChipChangeBank bank;
    // Stops here on a wrong count, because the lines below index up to 12.
    ASSERT_EQ(bank.chips().size(), 13u);
    EXPECT_EQ(bank.chips()[0].textureName(), "whitechip");
    EXPECT_EQ(bank.chips()[3].textureName(), "bluechip");
    EXPECT_EQ(bank.chips()[10].textureName(), "burgandychip");
    EXPECT_EQ(bank.chips()[12].chipDenomiation(), 50000000);
    for (size_t i = 0; i < bank.chips().size(); ++i)
        EXPECT_EQ(bank.chips()[i].chipColorCode(), static_cast<int>(i));
}

class PlayerChipsVwTest : public tabletest::TableFixture {};

TEST_F(PlayerChipsVwTest, ShowsTheBalanceAsItWasWhenOpened) {
    tabletest::setScreen(540, 960);
    signIn(2500);
    PlayerChipsVw box(100, 100);
    EXPECT_EQ(box.balanceText()->text(), "2500");
    // The box copies the balance into its text when built, so a later change of the user's chips
    // does not reach it.
    user->chips = 100;
    EXPECT_EQ(box.balanceText()->text(), "2500");

    EXPECT_EQ(box.Bg->name(), "Bg");
    EXPECT_DOUBLE_EQ(box.Bg->alpha(), 0.8);
    EXPECT_DOUBLE_EQ(box.Bg->width(), 100);
    EXPECT_EQ(box.chipsLabel()->text(), "CHIPS");
    // The font follows the height ratio of this screen, so 16 becomes 19.2.
    EXPECT_DOUBLE_EQ(box.chipsLabel()->fontSize(), 16 * 1.2);
    EXPECT_DOUBLE_EQ(box.balanceText()->x(), 20);
    EXPECT_DOUBLE_EQ(box.balanceText()->y(), 33);
    // The button's size is given as factors of the two screen scales.
    EXPECT_DOUBLE_EQ(box.buyButton()->scaleX(), 0.8 * 1.2);
    EXPECT_DOUBLE_EQ(box.buyButton()->scaleY(), 0.8 * 1.125);
    EXPECT_EQ(box.buyButton()->text(), "Buy");

    box.cleanUp();
    EXPECT_TRUE(box.Bg->isDisposed());
    EXPECT_TRUE(box.buyButton()->isDisposed());
}

}  // namespace
