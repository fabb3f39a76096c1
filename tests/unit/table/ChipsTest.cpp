/*
 * Checks how an amount is split into coloured chips and how the balance box shows and lays out the
 * player's chips. The split tests need no stage: they ask a `ChipChangeBank` and compare plain
 * pairs. The box tests run on the table fixture, where the screen size and the signed-in player
 * are set before a box is built, because the box takes both in at that moment.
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

// Reduces each line of the change to its denomination and count, in the order given, so that cases
// compare by value.
Split split(double value) {
    Split out;
    for (const auto& line : ChipChangeBank().getChange(value)) {
        out.emplace_back(line.colorCodedChip->chipDenomiation(), line.count);
    }
    return out;
}

TEST(ChipChangeBankTest, SplitsLargestFirstWithItsOwnRounding) {
    // The chips need not add up to the amount. For example, 70 gives one 50 and drops the other
    // 20, and 1234567 gives chips worth 1234550, leaving 17.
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
    ASSERT_EQ(bank.chips().size(), 13u);
    EXPECT_EQ(bank.chips()[0].textureName(), "whitechip");
    EXPECT_EQ(bank.chips()[3].textureName(), "bluechip");
    EXPECT_EQ(bank.chips()[10].textureName(), "burgandychip");
    EXPECT_EQ(bank.chips()[12].chipDenomiation(), 50000000);
    // The colour code equals the position in the list, so inserting or reordering a chip changes
    // the codes after it.
    for (size_t i = 0; i < bank.chips().size(); ++i)
        EXPECT_EQ(bank.chips()[i].chipColorCode(), static_cast<int>(i));
}

class PlayerChipsVwTest : public tabletest::TableFixture {};

TEST_F(PlayerChipsVwTest, ShowsTheBalanceAsItWasWhenOpened) {
    tabletest::setScreen(540, 960);
    signIn(2500);
    PlayerChipsVw box(100, 100);
    EXPECT_EQ(box.balanceText()->text(), "2500");
    // The text is a copy taken when the box was built; a later change of the player's chips does
    // not reach it.
    user->chips = 100;
    EXPECT_EQ(box.balanceText()->text(), "2500");

    EXPECT_EQ(box.Bg->name(), "Bg");
    EXPECT_DOUBLE_EQ(box.Bg->alpha(), 0.8);
    EXPECT_DOUBLE_EQ(box.Bg->width(), 100);
    EXPECT_EQ(box.chipsLabel()->text(), "CHIPS");
    EXPECT_EQ(box.buyButton()->text(), "Buy");
    EXPECT_EQ(box.buyButton()->name(), "buyButton");

    // Disposal happens here, while the box still holds its parts, so they can be asked about it
    // afterwards.
    box.cleanUp();
    EXPECT_TRUE(box.Bg->isDisposed());
    EXPECT_TRUE(box.buyButton()->isDisposed());
}

// On every screen the box is the player's picture (its side by the width ratio); the word, the
// balance (even a long one) and the button lie inside it, one above the other, and nothing of their
// text is cut.
TEST_F(PlayerChipsVwTest, TheTextsAndTheButtonLieInsideTheBoxOnEveryScreen) {
    struct Case {
        int width, height;
        int32_t chips;
    };
    // The nine-digit balance is paired with the narrow 480 screen, where the box is smallest.
    for (const Case c : {Case{480, 800, 5000}, Case{768, 1024, 5000}, Case{800, 1280, 1234567},
                         Case{1080, 1920, 5000}, Case{480, 800, 123456789}}) {
        tabletest::setScreen(c.width, c.height);
        signIn(c.chips);
        // The box is 100 wide on a 480 screen and grows with the width: 160 at 768 and 225 at
        // 1080.
        const double side = 100 * c.width / 480.0;
        auto box = std::make_shared<PlayerChipsVw>(side, side);
        stage().addChild(box);
        const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height) + ", " +
                               std::to_string(c.chips) + " chips";
        const rt::Rectangle inside(0, 0, side, side);
        // The 0.01 allowance absorbs floating-point error from the scaling.
        auto within = [&inside](const rt::Rectangle& r) {
            return r.x >= inside.x - 0.01 && r.y >= inside.y - 0.01 && r.right() <= inside.right() + 0.01 &&
                   r.bottom() <= inside.bottom() + 0.01;
        };
        // Bounds are taken relative to the box, so they compare directly with `inside` wherever
        // the box stands.
        const rt::Rectangle label = box->chipsLabel()->getBounds(box.get());
        const rt::Rectangle balance = box->balanceText()->getBounds(box.get());
        const rt::Rectangle button = box->buyButton()->getBounds(box.get());
        for (const auto* text : {box->chipsLabel(), box->balanceText()}) {
            // Compares the drawn text with the field that holds it; text larger than its field
            // would be cut.
            const rt::Rectangle drawn = text->textBounds();
            EXPECT_LE(drawn.width, text->width() + 0.5) << at << ": " << text->text() << " is cut";
            EXPECT_LE(drawn.height, text->height() + 0.5) << at << ": " << text->text() << " is cut";
        }
        EXPECT_TRUE(within(label)) << at;
        EXPECT_TRUE(within(balance)) << at;
        EXPECT_TRUE(within(button)) << at;
        EXPECT_LE(label.bottom(), balance.y + 0.01) << at;
        EXPECT_LE(balance.bottom(), button.y + 0.01) << at;
        EXPECT_EQ(box->balanceText()->text(), std::to_string(c.chips));
        box->cleanUp();
        box->removeFromParent(true);
    }
    // At the design size the sizes are the box's own: 16 for the word and 20 for the balance.
    tabletest::setScreen(480, 800);
    signIn(5000);
    PlayerChipsVw design(100, 100);
    EXPECT_DOUBLE_EQ(design.chipsLabel()->fontSize(), 16);
    EXPECT_DOUBLE_EQ(design.balanceText()->fontSize(), 20);
}

}  // namespace
