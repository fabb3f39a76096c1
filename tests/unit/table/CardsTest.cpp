#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CustomCards/CustomCard.h"
#include "display/Image.h"
#include "unit/table/TableFixture.h"
#include "utils/CardNames.h"
#include "utils/CardUtil.h"

namespace {

using tabletest::TableFixture;

// What a card string draws: per card its rank picture, or "back".
std::vector<std::string> drawn(const std::string& cardString) {
    std::vector<std::string> faces;
    for (const Card& card : CardUtil::getCards(cardString)) {
        auto face = CustomCard::manufacture(card);
        if (face->isCardBack()) {
            faces.push_back("back");
        } else {
            faces.push_back(face->rankTextureName() + " over " +
                            CardUtil::getSuitName(card.suit()).value_or("?"));
        }
    }
    return faces;
}

// A card string and what it draws.
struct DrawCase {
    const char* cards;
    std::vector<std::string> faces;
};

class CardsTest : public TableFixture {};

TEST_F(CardsTest, CardStringsBecomeThreeFaces) {
    const DrawCase cases[] = {
        {"d10,s1,h13", {"r_10 over diamond", "b_a over spade", "r_k over heart"}},
        {"c0,h11,s12", {"b_k over club", "r_j over heart", "b_q over spade"}},
        {"s10,d2,h14", {"b_10 over spade", "r_2 over diamond", "r_a over heart"}},
        // A fourth card is ignored; a negative rank draws as its absolute value.
        {"d-5,c7,h9,s2", {"r_5 over diamond", "b_7 over club", "r_9 over heart"}},
    };
    for (const auto& c : cases) EXPECT_EQ(drawn(c.cards), c.faces) << c.cards;
}

TEST_F(CardsTest, UnreadableCardsDrawAsCardBacksAndTheRestStillDraws) {
    const DrawCase cases[] = {
        {"d10,s1", {"r_10 over diamond", "b_a over spade", "back"}},
        {"", {"back", "back", "back"}},
        {"h5", {"r_5 over heart", "back", "back"}},
        {"x5,h2,s3", {"back", "r_2 over heart", "b_3 over spade"}},
        {"d10, s1,h13", {"r_10 over diamond", "back", "r_k over heart"}},
        {"d1x,h,s99", {"back", "back", "back"}},
        {",,", {"back", "back", "back"}},
        {"d+5,h 2,s3", {"back", "back", "b_3 over spade"}},
    };
    for (const auto& c : cases) EXPECT_EQ(drawn(c.cards), c.faces) << c.cards;
}

TEST_F(CardsTest, TheFaceStacksBackgroundSuitAndRankAtTheirPlaces) {
    auto card = CustomCard::manufacture(CardNames::Heart, 12);
    ASSERT_FALSE(card->isCardBack());
    ASSERT_EQ(card->numChildren(), 3);
    EXPECT_EQ(card->getChildAt(0).get(), card->background());
    EXPECT_EQ(card->getChildAt(1).get(), card->suitImage());
    EXPECT_EQ(card->getChildAt(2).get(), card->rankImage());
    // Width and height 0 keep the packaged sizes: a card of 80 x 112, pictures of 42 x 42.
    EXPECT_DOUBLE_EQ(card->width(), 80);
    EXPECT_DOUBLE_EQ(card->height(), 112);
    EXPECT_DOUBLE_EQ(card->suitImage()->width(), 42);
    EXPECT_DOUBLE_EQ(card->suitImage()->x(), (80 - 42) / 2.0);
    EXPECT_DOUBLE_EQ(card->suitImage()->y(), (112 - 42 / 2.0) / 15);
    EXPECT_DOUBLE_EQ(card->rankImage()->y(), (112 - 42 / 3.0) / 2);
    EXPECT_FALSE(card->suitImage()->touchable());
    EXPECT_NE(card->rankImage()->texture(), nullptr);

    // At another size the suit picture scales by the card's factors and the rank picture by them twice.
    auto big = CustomCard::manufacture(CardNames::Club, 3, 120, 168);
    EXPECT_DOUBLE_EQ(big->width(), 120);
    EXPECT_DOUBLE_EQ(big->suitImage()->width(), 42 * 1.5);
    EXPECT_DOUBLE_EQ(big->rankImage()->width(), 42 * 1.5 * 1.5);
    EXPECT_DOUBLE_EQ(big->rankImage()->x(), (120 - 42 * 2.25) / 2);

    card->dispose();
    EXPECT_TRUE(card->suitImage()->isDisposed());
    EXPECT_TRUE(card->rankImage()->isDisposed());
}

TEST_F(CardsTest, TheCardBackIsTheBackgroundAloneAtTheAskedSize) {
    auto back = CustomCard::manufactureCardBack(60, 84);
    EXPECT_TRUE(back->isCardBack());
    EXPECT_EQ(back->numChildren(), 1);
    EXPECT_DOUBLE_EQ(back->width(), 60);
    EXPECT_DOUBLE_EQ(back->height(), 84);
    // An unknown suit name or a rank without a picture draws a back instead of stopping the caller.
    EXPECT_TRUE(CustomCard::manufacture("joker", 5)->isCardBack());
    EXPECT_TRUE(CustomCard::manufacture(CardNames::Spade, 15)->isCardBack());
}

TEST(CardNamesTest, RankNamesAndLabels) {
    EXPECT_EQ(CardUtil::getRankName(1), "a");
    EXPECT_EQ(CardUtil::getRankName(14), "a");
    EXPECT_EQ(CardUtil::getRankName(12), "q");
    EXPECT_EQ(CardUtil::getRankName(7), "7");
    EXPECT_EQ(CardNames::getCardName(0), "A");
    EXPECT_EQ(CardNames::getCardName(1), "");
    EXPECT_EQ(CardNames::getCardName(10), "10");
    EXPECT_EQ(CardNames::getCardName(13), "K");
    EXPECT_FALSE(CardUtil::getSuitName(" ").has_value());
}

}  // namespace
