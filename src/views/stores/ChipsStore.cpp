/*
 * Lists the chips packs and starts a platform payment for the one whose button is pressed. Rows
 * are built from ChipsPacks in order, and onBuy relies on that order to find the product again.
 * The platform store may be null; the rows and the link are still built then, but billing is not
 * started. cleanUp cuts the buy listeners at once and leaves the rest of the teardown to the loop.
 */
#include "views/stores/ChipsStore.h"

#include "app/Constants.h"
#include "app/TransactionManagerFactory.h"
#include "apppurchase/ChipsPacks.h"
#include "apppurchase/PurchaseCredit.h"
#include "core/Loop.h"
#include "core/Trace.h"
#include "display/Button.h"
#include "display/Events.h"
#include "display/Quad.h"
#include "display/TextField.h"
#include "utils/CustomTextfield.h"
#include "utils/Fonts.h"
#include "utils/IterativeAssetManager.h"
#include "utils/LayoutScale.h"
#include "utils/MainElementsInfo.h"
#include "views/stores/ChipsItem.h"
#include "views/stores/OverlayFrame.h"

ChipsStore::ChipsStore() {
    setName(CLASS_NAME);
    const auto& layout = MainElementsInfo::getInstance().uiElements();
    const auto scale = LayoutScale::current();
    const auto& fonts = Fonts::getInstance();

    OverlayFrame::addBackground(*this);
    returnBtn = OverlayFrame::addReturnButton(*this);
    const rt::Point title = scale.place(layout.chipsTitlePos);
    _title = OverlayFrame::addTitle(*this, TITLE, fonts.headerFont(), false, title.x, title.y);

    auto store = TransactionManagerFactory::getTransactionManager();
    _packsEnabled = store != nullptr;
    // One place per row, indexed by pack number, so the pack table must not hold more than these
    // four.
    const std::vector<double>* rowPlaces[] = {&layout.chipsset1Pos, &layout.chipsset2Pos, &layout.chipsset3Pos,
                                              &layout.chipsset4Pos};
    const auto& packs = ChipsPacks::rows();
    for (size_t i = 0; i < packs.size(); ++i) {
        auto item = std::make_shared<ChipsItem>(packs[i].picture, packs[i].chips, packs[i].price);
        item->setName("chipsItem" + std::to_string(i + 1));
        // Only the height comes from the layout; the row starts at x 0 and its children carry
        // their own horizontal places.
        item->setPosition(0, scale.placeYOnly(*rowPlaces[i]).y);
        item->BuyBtn->setEnabled(_packsEnabled);
        item->BuyBtn->addEventListener(rt::Events::TRIGGERED, this, &ChipsStore::onBuy);
        addChild(item);
        _items.push_back(item);
    }

    freeChips = std::make_shared<CustomTextfield>(1, 1, FREE_CHIPS_TEXT, fonts.fontRegular, fonts.mediumFont(),
                                                  fonts.colorWhite, true);
    freeChips->setName(FREE_CHIPS_LINK);
    freeChips->setAutoSize(rt::AutoSize::Both);
    const rt::Point link = scale.place(layout.chipsFreeChipsPos);
    freeChips->setPosition(link.x, link.y);
    addChild(freeChips);

    if (!store) {
        rt::trace("ChipsStore: no store on this platform; the packs are not for sale");
        return;
    }
    // Billing is readied before the waiting purchases are retried. The credit object may be
    // absent, and the retry is then skipped.
    store->initialize();
    if (auto* credit = PurchaseCredit::current()) credit->retryPending();
}

ChipsStore::~ChipsStore() = default;

// The pressed button is matched by identity, and its index picks the product, so _items and the
// pack table must stay in the same order. The store is fetched afresh and may be null.
void ChipsStore::onBuy(rt::Event& event) {
    auto store = TransactionManagerFactory::getTransactionManager();
    if (!store) return;
    const auto& packs = ChipsPacks::rows();
    for (size_t i = 0; i < _items.size() && i < packs.size(); ++i) {
        if (event.currentTarget() == _items[i]->BuyBtn.get()) {
            store->startPayment(packs[i].productId);
            return;
        }
    }
}

void ChipsStore::cleanUp() {
    // Done right away, so no payment can start from here while the release is still waiting.
    for (auto& item : _items) item->BuyBtn->removeEventListenersOf(this);
    // The opener may be closing the store from inside a touch on one of its own controls (the
    // "Free Chips" link): what it holds goes after that event, not during it.
    auto release = [self = std::static_pointer_cast<ChipsStore>(shared_from_this())] {
        for (auto& item : self->_items) item->cleanUp();
        self->removeChildren();
    };
    if (auto* loop = rt::Loop::current()) {
        loop->post(std::move(release));
    } else {
        // With no loop there is nothing to defer to, so the release runs at once.
        release();
    }
}
