/*
 * Checks how three-card hands are categorised, ordered against each other and judged as a
 * qualifying dealer hand. Each test walks a table of card strings, where a suit letter stands
 * before a rank from 1 (ace) to 13 (king); hand() parses a string and rank() evaluates the result.
 * The tests share no state, and a failing row prints its cards, so a new case needs only a new
 * row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/HandEvaluator.h"

namespace {

using hcserver::Card;
using hcserver::Hand;
using hcserver::HandCategory;
using hcserver::HandEvaluator;
using hcserver::HandRank;

// Keeps the order of the string, so a row such as "s3,s1,s2" reaches the evaluator unsorted.
Hand hand(const std::string& cards) {
    auto list = Card::parseList(cards);
    EXPECT_TRUE(list && list->size() == 3) << cards;
    return {(*list)[0], (*list)[1], (*list)[2]};
}

HandRank rank(const std::string& cards) {
    return HandEvaluator::evaluate(hand(cards));
}

struct CategoryCase {
    std::string cards;
    HandCategory category;
};

TEST(HandEvaluator, NamesEveryCategory) {
    const std::vector<CategoryCase> cases{
        {"h12,h13,h1", HandCategory::StraightFlush},  // Q-K-A suited
        {"s1,s2,s3", HandCategory::StraightFlush},    // A-2-3 suited
        {"d7,c7,s7", HandCategory::ThreeOfAKind},
        {"d1,c1,h1", HandCategory::ThreeOfAKind},
        {"d4,c5,s6", HandCategory::Straight},
        {"c1,d2,h3", HandCategory::Straight},    // the ace plays low
        {"c12,d1,h13", HandCategory::Straight},  // and high
        {"h2,h7,h11", HandCategory::Flush},
        {"d9,c9,s4", HandCategory::Pair},
        {"d2,c1,s1", HandCategory::Pair},
        {"d2,c7,s11", HandCategory::HighCard},
        {"c13,d1,h2", HandCategory::HighCard},  // K-A-2 does not wrap round
        {"s12,s13,s2", HandCategory::Flush},    // suited but not in sequence
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rank(c.cards).category, c.category) << c.cards;
    }
}

struct OrderCase {
    std::string stronger;
    std::string weaker;
};

TEST(HandEvaluator, OrdersHandsAcrossAndWithinCategories) {
    // Many weaker hands hold the higher cards: trip twos beat Q-K-A, and 3-3-2 beats 2-2-A. A
    // comparison that looked at single cards before the category or the pair would fail here.
    const std::vector<OrderCase> cases{
        // across categories: straight flush > trips > straight > flush > pair > high card
        {"s1,s2,s3", "d1,c1,h1"},
        {"d2,c2,s2", "h12,c13,d1"},
        {"c1,d2,h3", "h1,h13,h11"},
        {"h2,h3,h5", "d1,c1,s13"},
        {"d2,c2,s3", "h1,c13,d11"},
        // straights: Q-K-A highest, A-2-3 lowest
        {"c12,d13,h1", "c11,d12,h13"},
        {"c2,d3,h4", "c1,d2,h3"},
        {"s2,s3,s4", "h1,h2,h3"},
        // flushes and high cards compare card by card
        {"h1,h4,h2", "d13,d12,d9"},
        {"h13,h9,h3", "d13,d8,d7"},
        {"h13,h9,h4", "d13,d9,d3"},
        {"c1,d5,h3", "s13,h12,d10"},
        // pairs: the pair first, then the kicker
        {"c3,d3,h2", "c2,d2,h1"},
        {"c9,d9,h7", "s9,h9,d6"},
        {"c1,d1,h2", "c13,d13,h12"},
        // trips by rank, aces high
        {"c1,d1,h1", "c13,d13,h13"},
    };
    for (const auto& c : cases) {
        EXPECT_GT(rank(c.stronger), rank(c.weaker)) << c.stronger << " vs " << c.weaker;
        EXPECT_LT(rank(c.weaker), rank(c.stronger)) << c.weaker << " vs " << c.stronger;
    }
}

TEST(HandEvaluator, EqualHandsOfOtherSuitsTie) {
    // The field names of OrderCase carry no meaning in this table: both sides must compare equal,
    // whatever their suits and the order of their cards.
    const std::vector<OrderCase> cases{
        {"c13,d9,h4", "s13,h9,d4"}, {"c5,d5,h11", "s5,h5,d11"}, {"c12,d13,h1", "s12,c13,d1"},
        {"h2,h7,h11", "c11,c2,c7"}, {"h1,h2,h3", "s3,s1,s2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rank(c.stronger), rank(c.weaker)) << c.stronger << " vs " << c.weaker;
    }
}

TEST(HandEvaluator, DealerQualifiesWithQueenHighOrBetter) {
    // The limit lies between J-10-8, which fails, and Q-5-2, which passes. From a pair upwards the
    // category alone is enough, so 2-2-5, 2-3-4 and the jack-high flush qualify without a queen.
    const std::vector<std::pair<std::string, bool>> cases{
        {"c12,d5,h2", true}, {"c1,d5,h2", true},   {"c13,d2,h3", true}, {"c11,d10,h8", false},
        {"c2,d3,h5", false}, {"c2,d2,h5", true},   {"c2,d3,h4", true},  {"c11,c9,c2", true},
        {"c1,d2,h3", true},  {"c11,d9,h7", false},
    };
    for (const auto& [cards, qualifies] : cases) {
        EXPECT_EQ(HandEvaluator::dealerQualifies(rank(cards)), qualifies) << cards;
    }
}

}  // namespace
