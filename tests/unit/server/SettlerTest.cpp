/*
 * Checks what a settled hand wins or loses on the ante, the play bet, pair plus and the ante
 * bonus. Fixed rows compare whole HandSettlement values, a second test swaps the Paytable, and a
 * third deals 2000 seeded hands to tie the amounts to the player's balance. The amounts are net: a
 * won bet shows its profit, a lost one minus its stake and a push 0. Stakes that were taken
 * earlier come back through creditAfterPlayBet instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/SeededDeckSource.h"
#include "server/Settler.h"

namespace {

using hcserver::Card;
using hcserver::Hand;
using hcserver::HandSettlement;
using hcserver::Paytable;
using hcserver::Settler;

Hand hand(const std::string& cards) {
    auto list = Card::parseList(cards);
    EXPECT_TRUE(list && list->size() == 3) << cards;
    return {(*list)[0], (*list)[1], (*list)[2]};
}

// A row with played false is a fold: there is no play bet, so winPlay is 0. When played is true,
// the play bet equals the ante.
struct SettleCase {
    std::string name;
    std::string player;
    std::string dealer;
    std::int64_t ante;
    std::int64_t pairPlus;
    bool played;
    HandSettlement expected;  // winAnte, winPlay, winPairPlus, winAnteBonus, dealerQualifies
};

TEST(Settler, PaysEachOutcomeByTheTable) {
    // The bonus multiplies the ante, while pair plus multiplies its own bet. Trips with ante 100
    // and pair plus 10 therefore give 4 x 100 = 400 and 30 x 10 = 300. A fold forfeits both, even
    // with three aces.
    const std::vector<SettleCase> cases{
        {"player wins, dealer qualifies", "c1,d9,h4", "s12,h8,d3", 100, 0, true, {100, 100, 0, 0, true}},
        {"dealer wins", "c11,d9,h4", "s13,h8,d3", 100, 0, true, {-100, -100, 0, 0, true}},
        {"dealer does not qualify: ante paid, play pushes",
         "c2,d5,h7",
         "s11,h8,d3",
         100,
         0,
         true,
         {100, 0, 0, 0, false}},
        {"dealer does not qualify although the player's hand is worse",
         "c2,d5,h7",
         "s11,h9,d3",
         100,
         0,
         true,
         {100, 0, 0, 0, false}},
        {"tie pushes both", "c13,d9,h4", "s13,h9,d4", 100, 0, true, {0, 0, 0, 0, true}},
        {"fold loses ante and pair plus", "c1,d1,h1", "s2,h5,d7", 100, 50, false, {-100, 0, -50, 0, false}},
        {"fold against a qualifying dealer", "c2,d5,h7", "s12,h1,d3", 200, 0, false, {-200, 0, 0, 0, true}},
        {"pair plus pays 1 for a pair, the hand is lost",
         "c9,d9,h4",
         "s1,h1,d3",
         100,
         100,
         true,
         {-100, -100, 100, 0, true}},
        {"pair plus loses without a pair",
         "c1,d9,h4",
         "s12,h8,d3",
         100,
         100,
         true,
         {100, 100, -100, 0, true}},
        {"flush: pair plus 4", "c2,c9,c4", "s12,h8,d3", 100, 50, true, {100, 100, 200, 0, true}},
        {"straight: pair plus 6, ante bonus 1",
         "c4,d5,h6",
         "s12,h8,d3",
         100,
         50,
         true,
         {100, 100, 300, 100, true}},
        {"three of a kind: pair plus 30, ante bonus 4",
         "c7,d7,h7",
         "s12,h8,d3",
         100,
         10,
         true,
         {100, 100, 300, 400, true}},
        {"straight flush: pair plus 40, ante bonus 5",
         "h12,h13,h1",
         "s12,h8,d3",
         100,
         10,
         true,
         {100, 100, 400, 500, true}},
        {"ante bonus is paid also when the dealer wins",
         "c1,d2,h3",
         "s4,h5,d6",
         100,
         0,
         true,
         {-100, -100, 0, 100, true}},
        {"ante bonus is paid when the dealer does not qualify",
         "c4,d5,h6",
         "s11,h8,d3",
         100,
         0,
         true,
         {100, 0, 0, 100, false}},
        {"kicker decides between equal pairs", "c9,d9,h7", "s9,h9,d6", 100, 0, true, {100, 100, 0, 0, true}},
        {"wheel loses to two-three-four", "c1,d2,h3", "s2,h3,d4", 100, 0, true, {-100, -100, 0, 100, true}},
        {"no pair plus bet, nothing on it", "c9,d9,h4", "s12,h8,d3", 100, 0, true, {100, 100, 0, 0, true}},
    };
    const Settler settler{Paytable{}};
    for (const auto& c : cases) {
        const HandSettlement s = settler.settle(hand(c.player), hand(c.dealer), c.ante, c.pairPlus, c.played);
        EXPECT_EQ(s, c.expected) << c.name << ": got " << s.winAnte << "/" << s.winPlay << "/"
                                 << s.winPairPlus << "/" << s.winAnteBonus << " q" << s.dealerQualifies;
    }
}

TEST(Settler, UsesThePaytableOfItsSettings) {
    Paytable table;
    // The entries run from the weakest category to the strongest. The straight flush below takes
    // the last ones, 7 x 10 = 70 and 50 x 10 = 500, and the pair takes the second of pairPlus, 2 x
    // 10 = 20.
    table.anteBonus = {0, 0, 0, 2, 3, 7};
    table.pairPlus = {0, 2, 3, 5, 25, 50};
    const Settler settler{table};
    const HandSettlement sf = settler.settle(hand("d1,d2,d3"), hand("s12,h8,d5"), 10, 10, true);
    EXPECT_EQ(sf.winAnteBonus, 70);
    EXPECT_EQ(sf.winPairPlus, 500);
    const HandSettlement pair = settler.settle(hand("d4,c4,h9"), hand("s12,h8,d5"), 10, 10, true);
    EXPECT_EQ(pair.winPairPlus, 20);
}

// Over many dealt hands, the ante round (takes ante + pair plus) followed by the play round (takes the
// play bet, pays back creditAfterPlayBet) moves the balance by exactly the sum of the four amounts.
TEST(Settler, BalanceMovesByTheSumOfTheFourAmounts) {
    // The fixed seed repeats the same hands on each run, so a failure can be reproduced.
    hcserver::SeededDeckSource decks(42);
    const Settler settler{Paytable{}};
    for (int i = 0; i < 2000; ++i) {
        const auto deck = decks.nextDeck();
        const Hand player{deck[0], deck[1], deck[2]};
        const Hand dealer{deck[3], deck[4], deck[5]};
        // The ante cycles through 100 to 500, pair plus through 0, 50 and 100, and every fourth
        // hand is folded. As 5, 3 and 4 share no factor, all 60 combinations turn up within 60
        // hands.
        const std::int64_t ante = 100 * (1 + i % 5);
        const std::int64_t pairPlus = 50 * (i % 3);
        const bool played = i % 4 != 0;
        const HandSettlement s = settler.settle(player, dealer, ante, pairPlus, played);
        const std::int64_t playBet = played ? ante : 0;
        // With ante 100, no side bet and no bonus, a win over a qualifying dealer takes 200 in
        // stakes and must credit 400, so the balance moves by 200, the sum of winAnte and winPlay.
        const std::int64_t change =
            -(ante + pairPlus) - playBet + s.creditAfterPlayBet(ante, pairPlus, played);
        ASSERT_EQ(change, s.total()) << Card::join(player) << " vs " << Card::join(dealer);
        // Losses were already taken as stakes, so the credit may be 0, as after a fold, but not
        // negative.
        ASSERT_GE(s.creditAfterPlayBet(ante, pairPlus, played), 0);
    }
}

}  // namespace
