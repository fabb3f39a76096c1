/*
 * Builds a room's card once, in the constructor, from the dealer, name and ante it is given. It
 * handles no touches itself: the room list listens on bgShape and reads the room's values back
 * from the item.
 */
#include "views/stores/RoomSelectionItem.h"

#include <cmath>

#include "display/Image.h"
#include "display/Quad.h"
#include "utils/CustomTextfield.h"
#include "utils/ElementsInfo.h"
#include "utils/Fonts.h"
#include "utils/IterativeAssetManager.h"
#include "utils/LayoutScale.h"
#include "utils/MainElementsInfo.h"

RoomSelectionItem::RoomSelectionItem(const std::string& dealer, const std::string& roomName, double minAnte)
    : _dealer(dealer), _roomName(roomName), _minAnte(minAnte) {
    auto& assets = IterativeAssetManager::getInstance();
    const auto& layout = MainElementsInfo::getInstance().uiElements();
    const auto scale = LayoutScale::current();
    const auto& fonts = Fonts::getInstance();

    auto card = std::make_shared<rt::Image>(assets.getTexture("dealerprofile"));
    card->setName("dealerprofile");
    addChild(card);

    // The dealer string is both the texture's key and the child's name, so a room's dealer must
    // match a picture in the assets.
    auto picture = std::make_shared<rt::Image>(assets.getTexture(dealer));
    picture->setName(dealer);
    const double side = ElementsInfo::getInstance().pictureSide(scale);
    // Width and height are both set to side, so the picture is square whatever its texture's
    // shape.
    picture->setWidth(side);
    picture->setHeight(side);
    const rt::Point at = scale.place(layout.roomDealerImgPos);
    picture->setPosition(at.x, at.y);
    addChild(picture);

    _name = std::make_shared<CustomTextfield>(1, 1, roomName, fonts.fontRegular, fonts.headerFont(), fonts.colorGreen);
    _name->setName("roomName");
    _name->setAutoSize(rt::AutoSize::Both);
    const rt::Point namePlace = scale.place(layout.roomNamePos);
    _name->setPosition(namePlace.x, namePlace.y);
    addChild(_name);

    _ante = std::make_shared<CustomTextfield>(1, 1, anteLine(minAnte), fonts.fontRegular, fonts.mediumFont(),
                                              fonts.colorWhite);
    _ante->setName("roomValue");
    _ante->setAutoSize(rt::AutoSize::Both);
    const rt::Point antePlace = scale.place(layout.roomValuePos);
    _ante->setPosition(antePlace.x, antePlace.y);
    addChild(_ante);

    // Sized from the card, so the card must exist first, and added last so that it lies above the
    // picture and the texts and takes their taps. An alpha of 0 keeps it unseen.
    bgShape = std::make_shared<rt::Quad>(card->width(), card->height(), 0x000000);
    bgShape->setAlpha(0);
    bgShape->setName("bgShape");
    addChild(bgShape);
}

RoomSelectionItem::~RoomSelectionItem() = default;

// Rounds down: 100 gives "Minimum Ante : 100" and 99.9 gives 99. The cast to an integer matters,
// since std::to_string on a double would write 100.000000.
std::string RoomSelectionItem::anteLine(double minAnte) {
    return "Minimum Ante : " + std::to_string(static_cast<long long>(std::floor(minAnte)));
}
