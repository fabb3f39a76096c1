/*
 * Checks the text form of cards and the three deck sources behind it: secure, seeded and scripted.
 * Cards are written and read back through join and parseList, and the deck tests use that text
 * form to compare hands. Every nextDeck call moves a source on, so the order of calls matters in
 * the seeded and scripted tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "server/Card.h"
#include "server/ScriptedDeckSource.h"
#include "server/SecureDeckSource.h"
#include "server/SeededDeckSource.h"

namespace {

using hcserver::Card;

TEST(Card, TextFormIsSuitLetterAndRankOneToThirteen) {
    EXPECT_EQ((Card{'h', 12}).toString(), "h12");
    EXPECT_EQ((Card{'s', 1}).toString(), "s1");
    const std::vector<Card> three{{'d', 1}, {'c', 10}, {'s', 13}};
    EXPECT_EQ(Card::join(three), "d1,c10,s13");
    EXPECT_EQ(Card::parseList("d1,c10,s13"), three);
}

TEST(Card, RejectsMalformedCardStrings) {
    // Among the refused forms are ranks outside 1 to 13, a leading zero, a repeated card, a space
    // after the comma and a capital suit letter.
    for (const char* bad :
         {"x1", "d0", "d14", "d01", "d", "1d", "d1,d1", "d1, c2", "d1,,c2", "", "d1,", "D1"}) {
        EXPECT_FALSE(Card::parseList(bad).has_value()) << bad;
    }
}

// Takes the deck by value because it sorts it. Both decks are sorted by text, so equality means
// the same cards with none missing or doubled, whatever order they came in.
bool isPermutationOfFullDeck(std::vector<Card> deck) {
    std::vector<Card> full = Card::fullDeck();
    auto less = [](const Card& a, const Card& b) { return a.toString() < b.toString(); };
    std::sort(deck.begin(), deck.end(), less);
    std::sort(full.begin(), full.end(), less);
    return deck == full;
}

TEST(DeckSources, EveryDeckIsAFullShuffledDeck) {
    hcserver::SecureDeckSource secure;
    hcserver::SeededDeckSource seeded(7);
    std::set<std::string> firstHands;
    for (int i = 0; i < 50; ++i) {
        const auto a = secure.nextDeck();
        const auto b = seeded.nextDeck();
        ASSERT_TRUE(isPermutationOfFullDeck(a));
        ASSERT_TRUE(isPermutationOfFullDeck(b));
        firstHands.insert(Card::join(std::vector<Card>(a.begin(), a.begin() + 3)));
    }
    // 50 shuffles that gave (nearly) the same first hand would mean no shuffling at all.
    EXPECT_GT(firstHands.size(), 40u);
}

TEST(DeckSources, SameSeedSameSequence) {
    hcserver::SeededDeckSource a(99), b(99), c(100);
    // The two decks are drawn left to right, so b has to be read in the same order below to match
    // them.
    const auto a1 = a.nextDeck(), a2 = a.nextDeck();
    EXPECT_EQ(a1, b.nextDeck());
    EXPECT_EQ(a2, b.nextDeck());
    EXPECT_NE(a1, c.nextDeck());
    EXPECT_NE(a1, a2);
}

TEST(DeckSources, ScriptedDeckDealsTheQueuedHandsInOrder) {
    hcserver::ScriptedDeckSource scripted;
    scripted.push("h1,h13,h12", "s2,c7,d9");
    scripted.push("d5,d6,d7", "c1,c2,c3");
    EXPECT_EQ(scripted.remaining(), 2u);
    const auto first = scripted.nextDeck();
    EXPECT_TRUE(isPermutationOfFullDeck(first));
    // The first argument of push supplies cards 1 to 3 and the second cards 4 to 6; the rest of
    // the deck is filled up to a full one.
    EXPECT_EQ(Card::join(std::vector<Card>(first.begin(), first.begin() + 6)), "h1,h13,h12,s2,c7,d9");
    const auto second = scripted.nextDeck();
    EXPECT_EQ(Card::join(std::vector<Card>(second.begin(), second.begin() + 3)), "d5,d6,d7");
    // Both queued decks are used up, so a third request throws.
    EXPECT_THROW(scripted.nextDeck(), std::runtime_error);
    // h3 appears in both hands, and the next case has a hand of two cards; push refuses both at
    // once, before any deck is dealt.
    EXPECT_THROW(scripted.push("h1,h2,h3", "h3,c4,c5"), std::invalid_argument);
    EXPECT_THROW(scripted.push("h1,h2", "c3,c4,c5"), std::invalid_argument);
}

}  // namespace
