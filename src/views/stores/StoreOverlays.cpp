#include "views/stores/StoreOverlays.h"

#include "display/Button.h"
#include "utils/CustomTextfield.h"
#include "views/game/tableview/InGameStores.h"
#include "views/mediators/LobbyScreenMediator.h"
#include "views/stores/ChipsStore.h"

void StoreOverlays::registerOpeners() {
    using Overlay = LobbyScreenMediator::Overlay;
    LobbyScreenMediator::setOverlayMaker(Overlay::ChipsStore,
                                         []() -> std::shared_ptr<rt::DisplayObject> { return std::make_shared<ChipsStore>(); });
    InGameStores::setChipsStoreBuilder([] {
        auto store = std::make_shared<ChipsStore>();
        return InGameStores::Overlay{store, store->returnBtn, store->freeChips, [weak = std::weak_ptr<ChipsStore>(store)] {
                                         if (auto held = weak.lock()) held->cleanUp();
                                     }};
    });
}
