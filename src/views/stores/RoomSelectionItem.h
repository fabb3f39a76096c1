#pragma once
// One dealer room of the room list: the card, the dealer's picture, the room's name and its minimum
// ante, under a transparent touch area (bgShape) the size of the card.
#include <memory>
#include <string>

#include "display/Sprite.h"

namespace rt {
class Quad;
}

class CustomTextfield;

class RoomSelectionItem : public rt::Sprite {
public:
    RoomSelectionItem(const std::string& dealer, const std::string& roomName, double minAnte);
    ~RoomSelectionItem() override;

    // "Minimum Ante : " and the ante as a whole number without separators.
    static std::string anteLine(double minAnte);

    const std::string& dealer() const { return _dealer; }
    const std::string& roomName() const { return _roomName; }
    double minAnte() const { return _minAnte; }
    // Entered only with more chips than this.
    double entryThreshold() const { return _minAnte * 2; }

    std::shared_ptr<rt::Quad> bgShape;

private:
    std::string _dealer;
    std::string _roomName;
    double _minAnte;
    std::shared_ptr<CustomTextfield> _name;
    std::shared_ptr<CustomTextfield> _ante;
};
