/*
 * Builds one item per entry of rooms() and turns a finished tap into either a room choice or the
 * refill popup. Both results leave as signals through NewGameProxySignals, so the list does not
 * open the game or the store itself. At most one refill popup exists at a time, and cleanUp and
 * the destructor both close it.
 */
#include "views/stores/RoomSelectionVw.h"

#include "app/Constants.h"
#include "display/Button.h"
#include "display/Quad.h"
#include "display/TextField.h"
#include "display/TouchEvent.h"
#include "models/MainModel.h"
#include "signals/NewGameProxySignals.h"
#include "ui/PopUpManager.h"
#include "utils/Fonts.h"
#include "utils/IterativeAssetManager.h"
#include "utils/LayoutScale.h"
#include "utils/MainElementsInfo.h"
#include "utils/TextHandler.h"
#include "views/popup/GenericPopup.h"
#include "views/stores/OverlayFrame.h"
#include "views/stores/RoomSelectionItem.h"

// Built on the first call and shared afterwards. The order counts: the constructor pairs each
// entry with a layout place by index.
const std::vector<RoomSelectionVw::Room>& RoomSelectionVw::rooms() {
    static const std::vector<Room> list = {{"Don", "Tazmere's Lair", 100},
                                           {"dealer003", "Hound's Keep", 500},
                                           {"dealer002", "Lucy's Den", 1000},
                                           {"dealer001", "Brinda's Joint", 2000}};
    return list;
}

// A missing player record is accepted here and counts as 0 chips at each tap.
RoomSelectionVw::RoomSelectionVw() : _user(MainModel::getInstance().userInfo) {
    setName(CLASS_NAME);
    const auto& layout = MainElementsInfo::getInstance().uiElements();
    const auto scale = LayoutScale::current();
    const auto& fonts = Fonts::getInstance();

    OverlayFrame::addBackground(*this);
    const rt::Point title = scale.place(layout.roomSelectionTitle);
    _title = OverlayFrame::addTitle(*this, TITLE, fonts.headerFont(), true, title.x, title.y);
    returnBtn = OverlayFrame::addReturnButton(*this);

    // One place per room: a fifth entry in rooms() needs a fifth place here, or the loop would
    // read past the end.
    const std::vector<double>* places[] = {&layout.room1, &layout.room2, &layout.room3, &layout.room4};
    for (size_t i = 0; i < rooms().size(); ++i) {
        const auto& room = rooms()[i];
        auto item = std::make_shared<RoomSelectionItem>(room.dealer, room.name, room.minAnte);
        item->setName("room" + std::to_string(i + 1));
        const rt::Point at = scale.place(*places[i]);
        item->setPosition(at.x, at.y);
        item->bgShape->addEventListener(rt::Events::TOUCH, this, &RoomSelectionVw::onRoomTouched);
        addChild(item);
        _items.push_back(item);
    }
}

// Covers a list dropped without cleanUp; if the popup is already closed, the call does nothing.
RoomSelectionVw::~RoomSelectionVw() {
    closeRefillPopup();
}

void RoomSelectionVw::onRoomTouched(rt::Event& event) {
    auto* touch = dynamic_cast<rt::TouchEvent*>(&event);
    auto* target = dynamic_cast<rt::DisplayObject*>(event.currentTarget());
    // Only the end of a touch counts, so one tap acts once and not also when the finger goes down
    // or moves.
    if (!touch || !target || !touch->getTouch(target, rt::TouchPhase::Ended)) return;
    for (const auto& item : _items) {
        if (item->bgShape.get() != target) continue;
        const double chips = _user ? _user->chips : 0;
        // The comparison is strict: with a minimum ante of 500 the threshold is 1000, so 1000
        // chips open the refill popup and 1001 enter the room.
        if (chips > item->entryThreshold()) {
            NewGameProxySignals::getInstance().sendRoomSelectedSignal(item->dealer(), item->roomName(),
                                                                      item->minAnte());
        } else {
            youDoNotHaveEnofChips();
        }
        return;
    }
}

void RoomSelectionVw::youDoNotHaveEnofChips() {
    // Further taps on rooms that are too dear leave the open popup as it is.
    if (_refillPopup) return;
    PopupMessage message;
    message.bodyText = TextHandler::getInstance().getText("RefilChips");
    message.fontName = Fonts::getInstance().fontRegular;
    PopupButtons buttons;
    buttons.label1 = BUY_CHIPS_LABEL;
    std::weak_ptr<int> alive = _alive;
    _refillPopup = std::make_shared<GenericPopup>(
        message,
        [this, alive] {
            // _alive is released with the list, so lock() fails once the list is gone and the bare
            // this is not touched.
            if (!alive.lock()) return;
            // The popup is closed before the store is asked for, so it does not stay above it.
            closeRefillPopup();
            NewGameProxySignals::getInstance().openStore();
        },
        &buttons);
    _refillPopup->setName(REFILL_POPUP_NAME);
    rt::PopUpManager::instance().addPopUp(_refillPopup, true, true);
}

// The member is emptied before the popup is removed, so a nested call returns at once and a new
// popup can be opened later.
void RoomSelectionVw::closeRefillPopup() {
    if (!_refillPopup) return;
    // Kept alive until the end of this call: the popup may be closing from its own button.
    auto held = std::move(_refillPopup);
    _refillPopup.reset();
    auto& manager = rt::PopUpManager::instance();
    if (manager.isPopUp(held.get())) manager.removePopUp(held.get());
    held->cleanUp();
}

// May be called again: the popup is closed once, and the items stay in place but no longer react
// to taps.
void RoomSelectionVw::cleanUp() {
    closeRefillPopup();
    for (const auto& item : _items) item->bgShape->removeEventListenersOf(this);
}
