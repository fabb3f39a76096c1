/*
 * Hands the lobby and the table a set of lambdas that build store views on demand, so neither has
 * to construct the view classes itself. The lobby makers return the bare view. The table builders
 * return an InGameStores::Overlay, which bundles the view with its return button, an optional
 * free-chips button and a cleanup function.
 */
#include "views/stores/StoreOverlays.h"

#include "display/Button.h"
#include "utils/CustomTextfield.h"
#include "views/game/tableview/InGameStores.h"
#include "views/mediators/LobbyScreenMediator.h"
#include "views/stores/AccessoriesStoreVw.h"
#include "views/stores/ChipsStore.h"
#include "views/stores/FreeChipsVw.h"
#include "views/stores/RoomSelectionVw.h"

void StoreOverlays::registerOpeners() {
    using Overlay = LobbyScreenMediator::Overlay;
    LobbyScreenMediator::setOverlayMaker(Overlay::ChipsStore,
                                         []() -> std::shared_ptr<rt::DisplayObject> { return std::make_shared<ChipsStore>(); });
    LobbyScreenMediator::setOverlayMaker(
        Overlay::RoomList, []() -> std::shared_ptr<rt::DisplayObject> { return std::make_shared<RoomSelectionVw>(); });
    LobbyScreenMediator::setOverlayMaker(
        Overlay::FreeChips, []() -> std::shared_ptr<rt::DisplayObject> { return FreeChipsVw::create(); });
    InGameStores::setFreeChipsBuilder([] {
        auto offers = FreeChipsVw::create();
        // The cleanup holds the view weakly, because a strong capture would keep the view alive
        // for as long as a copy of the function exists. Once the view is gone, lock() gives null
        // and the cleanup does nothing.
        return InGameStores::Overlay{offers, offers->returnBtn, nullptr,
                                     [weak = std::weak_ptr<FreeChipsVw>(offers)] {
                                         if (auto held = weak.lock()) held->cleanUp();
                                     }};
    });
    InGameStores::setAccessoriesStoreBuilder([] {
        auto store = std::make_shared<AccessoriesStoreVw>();
        return InGameStores::Overlay{store, store->returnBtn, nullptr,
                                     [weak = std::weak_ptr<AccessoriesStoreVw>(store)] {
                                         if (auto held = weak.lock()) held->cleanUp();
                                     }};
    });
    InGameStores::setChipsStoreBuilder([] {
        auto store = std::make_shared<ChipsStore>();
        // Here the third slot carries the store's own freeChips button, where the other two
        // builders pass nullptr.
        return InGameStores::Overlay{store, store->returnBtn, store->freeChips, [weak = std::weak_ptr<ChipsStore>(store)] {
                                         if (auto held = weak.lock()) held->cleanUp();
                                     }};
    });
}
