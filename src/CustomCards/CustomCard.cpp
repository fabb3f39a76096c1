/*
 * Builds a card as a stack of pictures: background first, then suit, then rank. A card from the
 * service is checked and turned into a suit name and a whole rank; the card back goes through the
 * same builder under a suit name of its own. What has no picture ends as the background alone, so
 * callers get a card for such input too.
 */
#include "CustomCards/CustomCard.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "assets/AssetNames.h"
#include "display/Image.h"
#include "display/Texture.h"
#include "utils/CardNames.h"
#include "utils/CardUtil.h"
#include "utils/ErrorHandler.h"
#include "utils/IterativeAssetManager.h"

namespace {

// The picture's own width and height (0 when it has no texture).
double ownWidth(const rt::Image& image) {
    return image.texture() ? image.texture()->width() : image.width();
}
double ownHeight(const rt::Image& image) {
    return image.texture() ? image.texture()->height() : image.height();
}

}  // namespace

std::string CustomCard::colourLetter(const std::string& suitName) {
    if (suitName == CardNames::Diamond || suitName == CardNames::Heart) return "r";
    if (suitName == CardNames::Club || suitName == CardNames::Spade) return "b";
    return {};
}

// 0 and 13 both give the king, 1 and 14 the ace; an empty text means there is no picture.
std::string CustomCard::rankToken(int rank) {
    switch (rank) {
        case 0:
        case 13:
            return CardNames::King;
        case 1:
        case 14:
            return CardNames::Ace;
        case 11:
            return CardNames::Jack;
        case 12:
            return CardNames::Queen;
        default:
            break;
    }
    if (rank >= 2 && rank <= 10) return std::to_string(rank);
    return {};
}

std::shared_ptr<CustomCard> CustomCard::manufactureCardBack(double width, double height) {
    // The -1 is never looked up: the builder returns for this suit name before it uses the rank.
    return manufacture(CARD_BACK_SUIT, -1, width, height);
}

std::shared_ptr<CustomCard> CustomCard::manufacture(const Card& card, double width, double height) {
    const auto suitName = CardUtil::getSuitName(card.suit());
    // Ranks beyond the pictures are cut to a value that has none, never converted out of range.
    if (!card.isReadable() || !suitName || std::fabs(card.rank()) > 100)
        return manufactureCardBack(width, height);
    // The cast drops a fraction, so 12.9 draws as a queen. Ranks from 15 to 100 get this far and
    // end as a logged, bare background.
    return manufacture(*suitName, static_cast<int>(card.rank()), width, height);
}

std::shared_ptr<CustomCard> CustomCard::manufacture(const std::string& suitName, int rank, double width,
                                                    double height) {
    auto& assets = IterativeAssetManager::getInstance();
    auto card = std::make_shared<CustomCard>();

    card->_background = assets.getImage(AssetNames::CARD_BG);
    const double bgWidth = ownWidth(*card->_background);
    const double bgHeight = ownHeight(*card->_background);
    // Measured against the picture's own size, before the resizing below: a background 100 wide
    // asked for at 50 gives 0.5. A size of 0 or less keeps the picture's own, with factor 1.
    const double fx = width > 0 && bgWidth > 0 ? width / bgWidth : 1;
    const double fy = height > 0 && bgHeight > 0 ? height / bgHeight : 1;
    if (width > 0) card->_background->setWidth(width);
    if (height > 0) card->_background->setHeight(height);
    card->addChild(card->_background);

    if (suitName == CARD_BACK_SUIT) return card;
    const std::string colour = colourLetter(suitName);
    // INT_MIN has no absolute value; it has no picture either.
    const std::string token =
        rank == std::numeric_limits<int>::min() ? std::string() : rankToken(std::abs(rank));
    if (colour.empty() || token.empty()) {
        ErrorHandler::log(CLASS_NAME, colour.empty() ? "suit name not found!"
                                                     : "no picture for rank " + std::to_string(rank));
        return card;
    }

    const double cardWidth = card->_background->width();
    const double cardHeight = card->_background->height();

    card->_suitImage = assets.getImage(suitName);
    card->_suitImage->setWidth(ownWidth(*card->_suitImage) * fx);
    card->_suitImage->setHeight(ownHeight(*card->_suitImage) * fy);
    card->_suitImage->setX((cardWidth - card->_suitImage->width()) / 2);
    // Close to the top edge: a card 75 high with a suit picture 30 high gives (75 - 15) / 15 = 4.
    card->_suitImage->setY((cardHeight - card->_suitImage->height() / 2) / 15);
    card->_suitImage->setTouchable(false);
    card->addChild(card->_suitImage);

    // The rank picture takes the suit picture's scaled size, scaled once more.
    card->_rankTextureName = colour + "_" + token;
    card->_rankImage = assets.getImage(card->_rankTextureName);
    // The rank picture's own size plays no part: at factors of 0.5, a suit picture drawn 20 by 30
    // makes it 10 by 15.
    card->_rankImage->setWidth(card->_suitImage->width() * fx);
    card->_rankImage->setHeight(card->_suitImage->height() * fy);
    card->_rankImage->setX((cardWidth - card->_rankImage->width()) / 2);
    // Only a third of the height is taken off, so the top edge sits just above the card's middle:
    // (75 - 5) / 2 = 35.
    card->_rankImage->setY((cardHeight - card->_rankImage->height() / 3) / 2);
    card->_rankImage->setTouchable(false);
    card->addChild(card->_rankImage);
    return card;
}
