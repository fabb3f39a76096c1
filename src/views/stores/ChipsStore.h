#pragma once
// The chips store, over the lobby or the table: four chips packs sold through the platform store,
// the back button and the "Free Chips" link, both left to the opener. A pack's button starts the
// payment; the chips come from the purchase credit, which outlives the store. Opening the store
// readies billing and sends again any paid purchase still waiting for its chips.
//
// Where the platform has no store, the packs are shown disabled.
#include <memory>
#include <string>
#include <vector>

#include "display/Sprite.h"
#include "views/LobbyOverlay.h"

namespace rt {
class Button;
class Event;
class Quad;
class TextField;
}  // namespace rt

class ChipsItem;
class CustomTextfield;

class ChipsStore : public rt::Sprite, public LobbyOverlay {
public:
    static inline const std::string CLASS_NAME = "ChipsStore";
    static inline const std::string TITLE = "Buy Chips";
    static inline const std::string FREE_CHIPS_TEXT = "Free Chips";

    ChipsStore();
    ~ChipsStore() override;

    void cleanUp() override;

    const std::vector<std::shared_ptr<ChipsItem>>& items() const { return _items; }
    bool packsEnabled() const { return _packsEnabled; }

    std::shared_ptr<rt::Button> returnBtn;
    std::shared_ptr<CustomTextfield> freeChips;

private:
    void onBuy(rt::Event& event);

    std::shared_ptr<rt::Quad> _background;
    std::shared_ptr<rt::TextField> _title;
    std::vector<std::shared_ptr<ChipsItem>> _items;
    bool _packsEnabled = false;
};
