#pragma once
// The room list over the lobby: the four dealer rooms by minimum ante. A room is entered only with
// more chips than twice its minimum ante: a tap on it sends the room choice, a tap on a room too dear
// for the balance opens the refill popup, whose "Buy Chips" asks for the chips store. The balance is
// read at each tap from the player record taken when the list was built.
#include <memory>
#include <string>
#include <vector>

#include "display/Sprite.h"
#include "views/LobbyOverlay.h"

namespace rt {
class Button;
class Event;
class TextField;
}  // namespace rt

class GenericPopup;
class RoomSelectionItem;
class UserInfo;

class RoomSelectionVw : public rt::Sprite, public LobbyOverlay {
public:
    static inline const std::string CLASS_NAME = "RoomSelectionVw";
    static inline const std::string TITLE = "Select Room";
    static inline const std::string REFILL_POPUP_NAME = "roomRefillPopup";
    static inline const std::string BUY_CHIPS_LABEL = "Buy Chips";

    struct Room {
        std::string dealer;
        std::string name;
        double minAnte;
    };
    static const std::vector<Room>& rooms();

    RoomSelectionVw();
    ~RoomSelectionVw() override;

    void youDoNotHaveEnofChips();
    void cleanUp() override;

    const std::vector<std::shared_ptr<RoomSelectionItem>>& items() const { return _items; }
    const std::shared_ptr<GenericPopup>& refillPopup() const { return _refillPopup; }

    std::shared_ptr<rt::Button> returnBtn;

private:
    void onRoomTouched(rt::Event& event);
    void closeRefillPopup();

    std::shared_ptr<UserInfo> _user;
    std::shared_ptr<rt::TextField> _title;
    std::vector<std::shared_ptr<RoomSelectionItem>> _items;
    std::shared_ptr<GenericPopup> _refillPopup;
    // Bounds the popup's callback.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
