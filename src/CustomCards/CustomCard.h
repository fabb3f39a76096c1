#pragma once
// One drawn card face: the card background, the suit picture and the rank picture, stacked in that
// order (disposing the card disposes them); the card has the background's size. Faces come from
// manufacture(); a card that cannot be drawn (a suit name other than the four, a rank without a picture)
// comes out as a card back -- the background alone -- so a bad card string never stops the table.
#include <memory>
#include <string>

#include "CustomCards/Card.h"
#include "display/Sprite.h"

namespace rt {
class Image;
}

class CustomCard : public rt::Sprite {
public:
    static inline const std::string CLASS_NAME = "CustomCard";
    // The suit argument that asks for a card back.
    static inline const std::string CARD_BACK_SUIT = "-1";

    // A face of that suit name ("diamond", "club", "heart", "spade") and rank, width x height pixels
    // (0 keeps the background's own size on that axis). Ranks are taken by their absolute value;
    // 0 and 13 draw as a king, 1 and 14 as an ace.
    static std::shared_ptr<CustomCard> manufacture(const std::string& suitName, int rank, double width = 0,
                                                   double height = 0);
    static std::shared_ptr<CustomCard> manufactureCardBack(double width = 0, double height = 0);
    // The face of a card read from a card string; an unreadable one (Card::isReadable) or one with a
    // rank beyond the pictures draws as a card back.
    static std::shared_ptr<CustomCard> manufacture(const Card& card, double width = 0, double height = 0);

    // The colour letter of a suit name: "r" (diamond, heart), "b" (club, spade), "" for any other.
    static std::string colourLetter(const std::string& suitName);
    // The rank picture's token: "a", "2" to "10", "j", "q", "k"; "" for a rank with no picture.
    static std::string rankToken(int rank);

    bool isCardBack() const { return !_suitImage; }
    rt::Image* background() const { return _background.get(); }
    rt::Image* suitImage() const { return _suitImage.get(); }
    rt::Image* rankImage() const { return _rankImage.get(); }
    // The rank picture's texture name ("r_10"), empty on a card back.
    const std::string& rankTextureName() const { return _rankTextureName; }

private:
    std::shared_ptr<rt::Image> _background;
    std::shared_ptr<rt::Image> _suitImage;
    std::shared_ptr<rt::Image> _rankImage;
    std::string _rankTextureName;
};
