// The room list, the accessories store and the free-chips offers.
#include <gtest/gtest.h>

#include "StoresFixture.h"
#include "app/SNManagerFactory.h"
#include "display/Button.h"
#include "display/Quad.h"
#include "display/TextField.h"
#include "models/localstorage/LocalUserProfile.h"
#include "signals/NewGameProxySignals.h"
#include "ui/PopUpManager.h"
#include "utils/TextHandler.h"
#include "views/popup/GenericPopup.h"
#include "views/stores/AccessoriesStoreItem.h"
#include "views/stores/AccessoriesStoreVw.h"
#include "views/stores/FreeChipsLogoItem.h"
#include "views/stores/FreeChipsVw.h"
#include "views/stores/InviteRandomFriendVw.h"
#include "views/stores/RoomSelectionItem.h"
#include "views/stores/RoomSelectionVw.h"

namespace {

using storetest::StoresFixture;

// --- rooms ---

class Rooms : public StoresFixture {
protected:
    void SetUp() override {
        StoresFixture::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked again
        // here before anything is connected.
        if (IsSkipped()) return;
        _rooms = NewGameProxySignals::getInstance().roomSelectedSignal.add(
            [this](const std::string& dealer, const std::string& name, double ante) {
                // One choice becomes one string, with the ante cut to a whole number, for example
                // "dealer001|Brinda's Joint|2000".
                chosen.push_back(dealer + "|" + name + "|" + std::to_string(static_cast<int>(ante)));
            });
        _stores = NewGameProxySignals::getInstance().openStoreSignal.add([this] { ++storeOpenings; });
    }
    // The handlers capture this fixture while the signals belong to a singleton, so they must be
    // removed before the fixture is destroyed. GoogleTest also calls TearDown after a skip, in
    // which case the connections are still default-constructed.
    void TearDown() override {
        NewGameProxySignals::getInstance().roomSelectedSignal.remove(_rooms);
        NewGameProxySignals::getInstance().openStoreSignal.remove(_stores);
        StoresFixture::TearDown();
    }
    // The caller has to call cleanUp() on the returned list; TearDown does not do it.
    std::shared_ptr<RoomSelectionVw> openList() {
        auto list = std::make_shared<RoomSelectionVw>();
        stage().addChild(list);
        return list;
    }
    static size_t refillPopups() {
        size_t n = 0;
        auto* layer = rt::PopUpManager::instance().layer();
        for (int i = 0; layer && i < layer->numChildren(); ++i) {
            // The comparison adds 0 or 1 for each child of the popup layer. Without a layer the
            // loop ends at once and the count is 0.
            n += layer->getChildAt(i)->name() == RoomSelectionVw::REFILL_POPUP_NAME;
        }
        return n;
    }

    std::vector<std::string> chosen;
    int storeOpenings = 0;

private:
    rt::Connection _rooms;
    rt::Connection _stores;
};

// One balance and the outcome expected for each of the four rooms, in list order: "yyyn" means
// that only the fourth room offers the refill.
struct RoomCase {
    int32_t chips;
    const char* entered;  // per room: 'y' enters, 'n' offers the refill
};

class RoomThresholds : public Rooms, public ::testing::WithParamInterface<RoomCase> {};

// The comparison is strict. The fourth room has an ante of 2000, so 4000 chips still bring the
// refill popup and 4001 enter. The cases 200 and 201 test the same edge for the first room.
TEST_P(RoomThresholds, ARoomIsEnteredOnlyWithMoreThanTwiceItsMinimumAnte) {
    user->chips = GetParam().chips;
    auto list = openList();
    ASSERT_EQ(list->items().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        chosen.clear();
        tap(*list->items()[i]->bgShape);
        const bool enters = GetParam().entered[i] == 'y';
        EXPECT_EQ(chosen.size(), enters ? 1u : 0u) << "room " << i + 1;
        // Exactly one of the two outcomes must happen: either the room is announced or the refill
        // popup is open.
        EXPECT_EQ(list->refillPopup() != nullptr, !enters) << "room " << i + 1;
        // The popup lives on the shared popup layer, not in the list, so it is removed separately
        // before the next room is tapped.
        if (list->refillPopup()) rt::PopUpManager::instance().removeAllPopUps(true);
        list->cleanUp();
        list->removeFromParent();
        // Each room is tapped on a new list, so nothing left from an earlier tap can decide the
        // result. The fourth pass also opens one, which the cleanUp() after the loop handles.
        list = openList();
    }
    list->cleanUp();
}

// The balance becomes the suffix of the test name, and those names must be unique, so two cases
// cannot share a balance.
INSTANTIATE_TEST_SUITE_P(Balances, RoomThresholds,
                         ::testing::Values(RoomCase{4000, "yyyn"}, RoomCase{4001, "yyyy"}, RoomCase{200, "nnnn"},
                                           RoomCase{201, "ynnn"}),
                         [](const auto& p) { return std::to_string(p.param.chips); });

TEST_F(Rooms, TheChoiceCarriesTheRoomsDealerNameAndAnte) {
    // 5000 is above twice the fourth room's ante of 2000, so the tap enters instead of offering
    // the refill.
    user->chips = 5000;
    auto list = openList();
    tap(*list->items()[3]->bgShape);
    EXPECT_EQ(chosen, (std::vector<std::string>{"dealer001|Brinda's Joint|2000"}));
    EXPECT_EQ(RoomSelectionItem::anteLine(2000), "Minimum Ante : 2000");
    list->cleanUp();
}

TEST_F(Rooms, OneRefillPopupAtATimeAndItsButtonAsksForTheStore) {
    user->chips = 600;
    auto list = openList();
    tap(*list->items()[3]->bgShape);
    // The second refused tap comes while the first popup is still open and must not stack another
    // one on top of it.
    tap(*list->items()[2]->bgShape);
    EXPECT_EQ(refillPopups(), 1u);
    ASSERT_TRUE(list->refillPopup());
    // The button does two things: it sends the signal that opens the store and closes the popup.
    // No room may be chosen along the way.
    trigger(*list->refillPopup()->okButton());
    EXPECT_EQ(storeOpenings, 1);
    EXPECT_EQ(refillPopups(), 0u);
    EXPECT_TRUE(chosen.empty());
    list->cleanUp();
}

TEST_F(Rooms, CardsStandAtTheLayoutPlacesScaledPerAxis) {
    // The axes scale separately: 720 / 480 = 1.5 across and 1280 / 800 = 1.6 down. The second card
    // therefore stands at y = 268 * 1.6 = 428.8, and the name inside a card at (234, 48).
    tabletest::setScreen(720, 1280);
    auto list = std::make_shared<RoomSelectionVw>();
    // room2 is at (0, 268) in the design space; inside a card the name is at (156, 30).
    EXPECT_DOUBLE_EQ(list->items()[1]->y(), 268 * 1.6);
    auto name = list->items()[1]->getChildByName("roomName");
    ASSERT_NE(name, nullptr);
    EXPECT_DOUBLE_EQ(name->x(), 156 * 1.5);
    EXPECT_DOUBLE_EQ(name->y(), 30 * 1.6);
    list->cleanUp();
    // The screen size is changed outside this fixture object, so it is set back for the tests that
    // follow.
    tabletest::setScreen(480, 800);
}

// --- accessories ---

class Accessories : public StoresFixture {
protected:
    void SetUp() override {
        StoresFixture::SetUp();
        if (IsSkipped()) return;
        // A purchase is recorded as item and whole price, such as "beer|100".
        _bought = NewGameProxySignals::getInstance().accessoriPurchaseSignal.add(
            [this](const std::string& item, double cost) { bought.push_back(item + "|" + std::to_string(static_cast<int>(cost))); });
    }
    void TearDown() override {
        NewGameProxySignals::getInstance().accessoriPurchaseSignal.remove(_bought);
        StoresFixture::TearDown();
    }
    std::shared_ptr<AccessoriesStoreVw> openStore() {
        auto store = std::make_shared<AccessoriesStoreVw>();
        stage().addChild(store);
        return store;
    }
    // Finds a cell by item name, so the tests do not depend on its position. An unknown name
    // throws, which GoogleTest reports as a failure, because there is no cell to return a
    // reference to.
    AccessoriesStoreItem& cell(AccessoriesStoreVw& store, const std::string& id) {
        for (auto& item : store.items()) {
            if (item->getItemName() == id) return *item;
        }
        throw std::runtime_error("no cell " + id);
    }

    std::vector<std::string> bought;

private:
    rt::Connection _bought;
};

TEST_F(Accessories, AnItemIsChosenOnlyWithABalanceStrictlyAboveItsPrice) {
    struct Case {
        int32_t chips;
        const char* item;
        bool chosen;
    };
    // Even the free cola needs a balance above its price: 0 chips are refused and 1 chip is
    // enough. Champagne is refused at 2000 and chosen at 2001.
    for (const Case& c : {Case{0, "cola", false}, Case{1, "cola", true}, Case{2000, "hookah_green", false},
                          Case{2000, "champagne", false}, Case{2001, "champagne", true}, Case{2001, "hookah_green", true},
                          Case{1500, "wine", false}, Case{1501, "martini", true}}) {
        user->chips = c.chips;
        bought.clear();
        // The balance is set before the store is built, and every case gets a store of its own.
        auto store = openStore();
        tap(cell(*store, c.item));
        EXPECT_EQ(bought.size(), c.chosen ? 1u : 0u) << c.item << " with " << c.chips;
        store->removeFromParent();
        store->cleanUp();
    }
}

TEST_F(Accessories, OnlyAFinishedTouchChooses) {
    user->chips = 5000;
    auto store = openStore();
    auto& beer = cell(*store, "beer");
    // Touches are given in stage coordinates, so the cell's bounds are asked for in the stage's
    // space.
    const auto centre = beer.getBounds(&stage()).center();
    stage().processTouch(1, rt::TouchPhase::Began, centre.x, centre.y);
    // The finger moves by one unit and stays on the cell. Neither the press nor the move may buy,
    // and the release buys exactly once.
    stage().processTouch(1, rt::TouchPhase::Moved, centre.x + 1, centre.y);
    EXPECT_TRUE(bought.empty());
    stage().processTouch(1, rt::TouchPhase::Ended, centre.x + 1, centre.y);
    EXPECT_EQ(bought, (std::vector<std::string>{"beer|100"}));
    store->cleanUp();
}

TEST_F(Accessories, FourteenCellsInFourColumnsWithTheirPriceTags) {
    auto store = openStore();
    ASSERT_EQ(store->items().size(), 14u);
    // Cells fill row by row, four to a row. Index 4 is row 1, column 0, so it stands at x = 0, one
    // row step of 148 below the first cell. Index 13 is row 3, column 1, which gives (118, 444).
    const auto& coffee = *store->items()[4];
    const auto& champagne = *store->items()[13];
    EXPECT_EQ(coffee.getItemName(), "coffee");
    EXPECT_DOUBLE_EQ(coffee.x(), 0);
    EXPECT_DOUBLE_EQ(coffee.y(), store->items()[0]->y() + 148);
    EXPECT_EQ(champagne.getItemName(), "champagne");
    EXPECT_DOUBLE_EQ(champagne.x(), 118);
    EXPECT_DOUBLE_EQ(champagne.y(), 3 * 148);
    EXPECT_EQ(store->items()[0]->priceTag()->text(), "Free");
    EXPECT_EQ(store->items()[5]->priceTag()->text(), "600");
    // A negative price reads as free too, not as a number with a minus sign.
    EXPECT_EQ(AccessoriesStoreItem::priceText(-5), "Free");
    store->cleanUp();
}

TEST_F(Accessories, TheCellsStayInsideTheirAreaOnEveryScreen) {
    // The sizes differ in shape as well as scale: width to height runs from 0.5625 at 1080x1920 to
    // 0.75 at 768x1024, so a layout that fits only one ratio fails.
    for (auto [w, h] : {std::pair{480, 800}, std::pair{720, 1280}, std::pair{800, 1280}, std::pair{1080, 1920},
                        std::pair{768, 1024}, std::pair{600, 1024}}) {
        tabletest::setScreen(w, h);
        auto store = std::make_shared<AccessoriesStoreVw>();
        // The first child of the item area supplies the limits. Its bounds and those of the cells
        // are both taken in the item area's own space, so they can be compared directly.
        const auto area = store->itemArea()->getChildAt(0)->getBounds(store->itemArea().get());
        for (const auto& item : store->items()) {
            const auto b = item->getBounds(store->itemArea().get());
            // The small tolerance absorbs floating-point rounding from the scaling, so a cell that
            // exactly touches the edge passes.
            EXPECT_LE(b.x + b.width, area.width + 1e-6) << item->getItemName() << " at " << w << "x" << h;
            EXPECT_LE(b.y + b.height, area.height + 1e-6) << item->getItemName() << " at " << w << "x" << h;
        }
        store->cleanUp();
    }
    tabletest::setScreen(480, 800);
}

// --- free chips ---

class FreeChips : public StoresFixture {
protected:
    void TearDown() override {
        // The friend list is static and would otherwise carry over into the next test, where it
        // could change which offer is shown.
        Constants::FaceBook_Friends.clear();
        StoresFixture::TearDown();
    }
    // Stores the kind of login and fills the friend list with numbered names. Call it before
    // open(), because the invite or like row is already settled when open() returns.
    void loginAs(double kind, size_t friends) {
        LocalUserProfile profile;
        profile.loggedInAs = kind;
        LocalStorage::getInstance().setLocaluserprofile(profile);
        Constants::FaceBook_Friends.clear();
        for (size_t i = 0; i < friends; ++i) {
            Constants::FaceBook_Friends.push_back({"Friend" + std::to_string(i), "fb" + std::to_string(i)});
        }
    }
    std::shared_ptr<FreeChipsVw> open() {
        auto offers = FreeChipsVw::create();
        stage().addChild(offers);
        return offers;
    }
    void close(const std::shared_ptr<FreeChipsVw>& offers) {
        offers->removeFromParent();
        offers->cleanUp();
        // Running frames here lets work put off by the closing finish before a test opens the
        // offers again.
        frames();
    }
};

TEST_F(FreeChips, TheInviteOfferNeedsASocialPlayerWithMoreThanTwoFriendsWithoutTheGame) {
    struct Case {
        double kind;
        size_t friends;
        bool invite;
    };
    // Two friends are not enough and three are. A guest never gets the invite, even with ten
    // friends, and sees the like row in its place.
    for (const Case& c : {Case{Constants::FB_LOGIN_OPTION, 2, false}, Case{Constants::FB_LOGIN_OPTION, 3, true},
                          Case{Constants::GUEST_LOGIN_OPTION, 10, false}}) {
        loginAs(c.kind, c.friends);
        auto offers = open();
        EXPECT_EQ(offers->inviteRow() != nullptr, c.invite) << c.kind << "/" << c.friends;
        EXPECT_EQ(offers->likeRow() != nullptr, !c.invite) << c.kind << "/" << c.friends;
        close(offers);
    }
    // Showing the offers must not send a request by itself.
    EXPECT_EQ(requestsTo("/freechips/").size(), 0u);
}

TEST_F(FreeChips, ALikeIsUsedUpOnlyOnceTheServiceAnsweredOk) {
    loginAs(Constants::GUEST_LOGIN_OPTION, 0);
    auto offers = open();
    trigger(*offers->likeRow()->actionBtn);
    // The button is disabled as soon as it is pressed, before any answer. The stored flag is
    // separate from this and stays false when the request fails.
    EXPECT_FALSE(offers->likeRow()->actionBtn->enabled());
    ASSERT_EQ(requestsTo("/freechips/likeus").size(), 1u);
    ASSERT_TRUE(http->failIO(requestsTo("/freechips/likeus")[0]));
    frames();
    EXPECT_FALSE(LocalStorage::getInstance().freeChipsSetting().isLikeUsed);
    close(offers);

    // The offers are opened anew because the button's state is then taken from the stored setting,
    // not from the earlier press.
    offers = open();
    ASSERT_TRUE(offers->likeRow()->actionBtn->enabled()) << "a lost answer leaves the offer";
    trigger(*offers->likeRow()->actionBtn);
    // Index 1 is the second request: the failed one stays in the list at index 0.
    ASSERT_TRUE(http->respond(requestsTo("/freechips/likeus")[1], R"({"status":"ok","chips":"1500"})"));
    frames();
    EXPECT_TRUE(LocalStorage::getInstance().freeChipsSetting().isLikeUsed);
    // The answer carries the new balance, here as a string, while the popup names the reward of
    // 500.
    EXPECT_EQ(user->chips, 1500);
    ASSERT_EQ(offers->rewardPopups().size(), 1u);
    EXPECT_EQ(offers->rewardPopups()[0]->body()->text(), "Congratulations!! You won 500 chips");
    trigger(*offers->rewardPopups()[0]->okButton());
    EXPECT_TRUE(offers->rewardPopups().empty());
    close(offers);

    offers = open();
    // Now the stored flag is set, so a new view starts with the button disabled.
    EXPECT_FALSE(offers->likeRow()->actionBtn->enabled());
    close(offers);
}

TEST_F(FreeChips, ARefusalIsToldAndOnlyARewardGivenBeforeUsesTheOfferUp) {
    // An answer, whether it uses the offer up, and the text the player is told. Using it up takes
    // both the error status and the message about an earlier claim: the same message under the
    // status "later" leaves the offer open.
    struct Case {
        const char* what;
        std::string answer;
        bool usedUp;
        std::string told;
    };
    const Case cases[] = {
        {"given before", R"({"status":"error","message":"reward already claimed","chips":5})", true,
         FreeChipsVw::ALREADY_GIVEN_TEXT},
        {"refused for now", R"({"status":"error","message":"reward not ready yet","chips":5})", false,
         FreeChipsVw::REFUSED_TEXT},
        {"refused without a reason", R"({"status":"error"})", false, FreeChipsVw::REFUSED_TEXT},
        {"an unknown status", R"({"status":"later","message":"reward already claimed"})", false,
         FreeChipsVw::REFUSED_TEXT},
        {"not JSON", "<html>busy</html>", false, FreeChipsVw::REFUSED_TEXT},
    };
    loginAs(Constants::GUEST_LOGIN_OPTION, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case uses the offer up, so the stored settings are reset; otherwise the button
        // would start disabled in the next case.
        LocalStorage::getInstance().setFreeChipsSetting(FreeChipsSettings());
        auto offers = open();
        trigger(*offers->downloadMVRow()->actionBtn);
        const auto sent = requestsTo("/freechips/downloadMV");
        ASSERT_FALSE(sent.empty());
        // Requests from earlier cases remain in the list, so the newest one is answered.
        ASSERT_TRUE(http->respond(sent.back(), c.answer));
        frames();
        // A refusal never moves the balance.
        EXPECT_EQ(user->chips, 1000);
        EXPECT_EQ(LocalStorage::getInstance().freeChipsSetting().isMVDownloaded, c.usedUp);
        // Told in the reward message's form: the same header, one Ok that closes it.
        ASSERT_EQ(offers->rewardPopups().size(), 1u);
        // The pointer is copied because pressing Ok takes the popup out of the list while the test
        // is still using it.
        const auto popup = offers->rewardPopups()[0];
        EXPECT_EQ(popup->name(), FreeChipsVw::REFUSAL_POPUP_NAME);
        EXPECT_EQ(popup->header()->text(), TextHandler::getInstance().getText("areyouSure"));
        EXPECT_EQ(popup->body()->text(), c.told);
        EXPECT_TRUE(rt::PopUpManager::instance().isPopUp(popup.get()));
        trigger(*popup->okButton());
        EXPECT_TRUE(offers->rewardPopups().empty());
        close(offers);

        // Opening again shows what was stored: only an offer that was used up stays disabled.
        offers = open();
        EXPECT_EQ(offers->downloadMVRow()->actionBtn->enabled(), !c.usedUp);
        close(offers);
    }
}

TEST_F(FreeChips, TheVideoRewardIsAskedThirtySecondsLaterOnlyWhileTheOffersAreOpen) {
    loginAs(Constants::GUEST_LOGIN_OPTION, 0);
    auto offers = open();
    trigger(*offers->watchRow()->actionBtn);
    EXPECT_FALSE(offers->watchRow()->actionBtn->enabled());
    // One second short of the thirty the offers are closed. The further 5000 ms bring the total to
    // 34 seconds, so a timer that survived the closing would have sent its request by then.
    loop().advance(29000);
    close(offers);
    loop().advance(5000);
    EXPECT_TRUE(requestsTo("/freechips/refill").empty());

    offers = open();
    // The abandoned wait does not use the offer up. The second press starts a full thirty seconds
    // again.
    EXPECT_TRUE(offers->watchRow()->actionBtn->enabled());
    trigger(*offers->watchRow()->actionBtn);
    loop().advance(30000);
    frames();
    EXPECT_EQ(requestsTo("/freechips/refill").size(), 1u);
    close(offers);
}

TEST_F(FreeChips, EachInviteAsksAgainAndPutsANewFriendInTheRowsPlace) {
    loginAs(Constants::FB_LOGIN_OPTION, 3);
    auto offers = open();
    for (int press = 0; press < 3; ++press) {
        // This copy keeps the pressed row alive after it leaves the display list, so its parent
        // and position can still be read.
        auto row = offers->inviteRow();
        ASSERT_TRUE(row);
        trigger(*row->actionBtn);
        // The replacement is there at once, but the old row stays attached until the next frames,
        // because its own button is still handling the press.
        EXPECT_NE(offers->inviteRow(), row);
        EXPECT_EQ(row->parent(), offers.get()) << "the pressed row leaves after its event";
        frames();
        EXPECT_EQ(row->parent(), nullptr);
        // The new row takes the same height as the old one, so the layout does not shift between
        // invites.
        EXPECT_DOUBLE_EQ(offers->inviteRow()->y(), row->y());
    }
    // Three presses send three requests, one for each invite.
    EXPECT_EQ(requestsTo("/freechips/invitefriends").size(), 3u);
    close(offers);
}

TEST_F(FreeChips, TheSecondDownloadsTextEndsWithABlank) {
    loginAs(Constants::GUEST_LOGIN_OPTION, 0);
    auto offers = open();
    // The blank at the end belongs to the expected text, and trimming it makes the comparison
    // fail.
    EXPECT_EQ(offers->downloadBTRow()->textField()->text(), "Get 750 Chips Free ");
    close(offers);
}

}  // namespace
