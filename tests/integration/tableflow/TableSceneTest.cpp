// What the table shows and where: cards on screens whose ratios differ, the chips on the bets, the
// chips box on the player's picture, accessories bought at the table, and one error popup at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CustomCards/CustomCard.h"
#include "controls/AnteRoundPanel.h"
#include "controls/PlayRoundPanel.h"
#include "display/Image.h"
#include "display/Quad.h"
#include "display/Rectangle.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "display/Touch.h"
#include "ui/PopUpManager.h"
#include "utils/ElementsInfo.h"
#include "utils/LayoutScale.h"
#include "utils/TextHandler.h"
#include "views/game/PlayerChipsVw.h"
#include "views/popup/GenericPopup.h"

#include "TableFlowFixture.h"

namespace tableflowtest {
namespace {

// The box is read in one common space, so cards under different parents can be compared and tap()
// can use its centre as a stage point.
rt::Rectangle boxOf(const rt::DisplayObject& object) {
    return object.getBounds(nullptr);
}

// Picks cards by the start of their names (rfind at position 0 is a starts-with test) and skips
// children that are not CustomCard. Boxes come in child order, so callers that pair index i with
// card i + 1 rely on the table adding its cards in that order.
std::vector<rt::Rectangle> facesOf(const rt::Sprite& layer, const std::string& prefix) {
    std::vector<rt::Rectangle> boxes;
    for (int i = 0; i < layer.numChildren(); ++i) {
        auto* card = dynamic_cast<CustomCard*>(layer.getChildAt(i).get());
        if (card && card->name().rfind(prefix, 0) == 0) boxes.push_back(boxOf(*card));
    }
    return boxes;
}

// Uses EXPECT rather than ASSERT, so one run reports each edge that is off; the 0.01 leaves room
// for rounding in the scaled layout.
void expectSameBox(const rt::Rectangle& a, const rt::Rectangle& b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 0.01) << what;
    EXPECT_NEAR(a.y, b.y, 0.01) << what;
    EXPECT_NEAR(a.width, b.width, 0.01) << what;
    EXPECT_NEAR(a.height, b.height, 0.01) << what;
}

struct Screen {
    int width;
    int height;
};

class TableCardsTest : public TableFlowFixture, public ::testing::WithParamInterface<Screen> {};

TEST_P(TableCardsTest, TurnedCardsLieWhereTheirBacksLayAndThePlayersBacksShareOneRow) {
    // The screen is set before the room is built and before LayoutScale::current() is read, so the
    // table and the expected values are worked out for the same size.
    tabletest::setScreen(GetParam().width, GetParam().height);
    decks->push("h7,d7,c7", "s12,h2,d4");
    enterRoom();
    const LayoutScale scale = LayoutScale::current();
    const auto& layout = ElementsInfo::getInstance();
    // The start countdown takes 5000 ms; the ante panel and its submit button are there after it.
    run(5000);
    press(table->anteRoundPanel()->submitButton());
    settle();

    ASSERT_EQ(table->dealerCloseCards().size(), 3u);
    ASSERT_EQ(table->playerCloseCards().size(), 3u);
    std::vector<rt::Rectangle> dealerBacks;
    // The boxes are copied now because the table drops its dealer backs once the faces are shown,
    // as the last check of this test confirms.
    for (const auto& back : table->dealerCloseCards()) dealerBacks.push_back(boxOf(*back));
    // Width and height are scaled by separate ratios, so a card may change its proportions on a
    // screen shaped unlike the layout's.
    const double cardWidth = layout.value("newPlayer/card", "width") * scale.widthRatio();
    const double cardHeight = layout.value("newPlayer/card", "height") * scale.heightRatio();
    for (size_t i = 0; i < 3; ++i) {
        const auto box = boxOf(*table->playerCloseCards()[i]);
        // All three backs are held to the y of card1, which is what makes them one row; the turned
        // faces below are each held to their own place's y.
        EXPECT_NEAR(box.y, layout.value("newPlayer/card1", "y") * scale.heightRatio(), 0.01);
        EXPECT_NEAR(box.width, cardWidth, 0.01);
        EXPECT_NEAR(box.height, cardHeight, 0.01);
        EXPECT_GT(dealerBacks[i].width, 0);
    }

    // The cards turn 3000 ms after the ante is answered. The next 600 ms cover the 500 ms turn
    // with one 100 ms slice to spare, so the boxes are measured at rest and not in mid-turn.
    run(3000);
    run(600);  // the half-second turn
    const auto players = facesOf(*table->cardContainerView(), "playerCard");
    ASSERT_EQ(players.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const std::string place = "newPlayer/card" + std::to_string(i + 1);
        EXPECT_NEAR(players[i].x, layout.value(place, "x") * scale.widthRatio(), 0.01) << place;
        EXPECT_NEAR(players[i].y, layout.value(place, "y") * scale.heightRatio(), 0.01) << place;
    }
    EXPECT_EQ(table->pairPlusChip(), nullptr) << "a pair-plus bet of 0 lays no blue chip";
    EXPECT_NE(table->anteChip(), nullptr);

    press(table->playRoundPanel()->playBtn());
    settle();
    // The dealer's cards turn after the play answer and need the same 600 ms before their boxes
    // can be compared with the backs.
    run(600);
    const auto dealers = facesOf(*table->cardContainerView(), "dealerCard");
    ASSERT_EQ(dealers.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        expectSameBox(dealers[i], dealerBacks[i], "dealer card " + std::to_string(i + 1));
    EXPECT_TRUE(table->dealerCloseCards().empty());
}

// 480x800 and 360x600 share the ratio 0.6 at different sizes, while 540x960 is 0.5625, so both
// plain scaling and a changed shape are covered.
INSTANTIATE_TEST_SUITE_P(Screens, TableCardsTest,
                         ::testing::Values(Screen{480, 800}, Screen{540, 960}, Screen{360, 600}),
                         [](const auto& screen) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ within the suite; Screen{540, 960} gives "540x960".
                             return std::to_string(screen.param.width) + "x" +
                                    std::to_string(screen.param.height);
                         });

class TableSceneTest : public TableFlowFixture {
protected:
    void SetUp() override {
        TableFlowFixture::SetUp();
        // The same deal is queued four times, so a test that plays on into another hand or enters
        // the room again still gets scripted cards.
        for (int i = 0; i < 4; ++i) decks->push("h1,h13,h12", "s2,c7,d9");
    }

    // Sends a real touch through the stage, so whatever lies on top at that point receives it;
    // press() instead triggers a given button directly, even if it is covered. A box at x 10 with
    // width 40 is touched at 30.
    void tap(const rt::DisplayObject& target) {
        const rt::Rectangle box = boxOf(target);
        const double x = box.x + box.width / 2, y = box.y + box.height / 2;
        stage().processTouch(1, rt::TouchPhase::Began, x, y, 0);
        stage().processTouch(1, rt::TouchPhase::Ended, x, y, 10);
    }

    void openAccessoriesStore() {
        // Once an accessory stands on the table the store button is hidden, and the accessory
        // itself opens the store. The test must have registered an accessories store builder
        // beforehand.
        press(table->storeButton() && table->storeButton()->visible() ? table->storeButton()
                                                                      : table->accessoryButton());
        ASSERT_TRUE(table->accessoriesStore());
    }

    // The store sends the player's choice; the table closes it and charges the service.
    void buy(const std::string& item, double cost, bool awaitAnswer = true) {
        openAccessoriesStore();
        NewGameProxySignals::getInstance().sendAccessoryPurchaseSignal(item, cost);
        EXPECT_FALSE(table->accessoriesStore());
        // The hand resumes as soon as the store closes, before the service has answered the
        // charge.
        EXPECT_TRUE(table->gameState);
        // Passing false leaves the charge in flight, for a test that leaves the room before the
        // answer.
        if (awaitAnswer) settle();
    }
};

TEST_F(TableSceneTest, TouchingThePictureOpensOneChipsBoxAndTouchingTheBoxClosesIt) {
    enterRoom();
    ASSERT_NE(table->faceTouchArea(), nullptr);
    // Counts the boxes among the table's children, since chipsBox() names a single one and would
    // not reveal a second left on the stage.
    auto boxes = [this] {
        int count = 0;
        for (int i = 0; i < table->numChildren(); ++i) {
            if (dynamic_cast<PlayerChipsVw*>(table->getChildAt(i).get())) ++count;
        }
        return count;
    };
    tap(*table->faceTouchArea());
    ASSERT_NE(table->chipsBox(), nullptr);
    EXPECT_EQ(boxes(), 1);
    // The box lies over the picture: the next touch there is a touch on the box, which closes it.
    tap(*table->faceTouchArea());
    EXPECT_EQ(table->chipsBox(), nullptr);
    EXPECT_EQ(boxes(), 0);
    tap(*table->faceTouchArea());
    EXPECT_NE(table->chipsBox(), nullptr);
    EXPECT_EQ(boxes(), 1);
}

// The box's "Buy" opens the chips store over the table as the table's store button opens its store:
// the box closes, the hand waits, the room's back button hides; closing the store resumes the hand.
TEST_F(TableSceneTest, TheChipsBoxBuyButtonOpensTheChipsStore) {
    int cleanUps = 0;
    InGameStores::setChipsStoreBuilder([&cleanUps] { return testStore(&cleanUps); });
    enterRoom();
    tap(*table->faceTouchArea());
    ASSERT_NE(table->chipsBox(), nullptr);
    ASSERT_NE(table->chipsBox()->buyButton(), nullptr);
    tap(*table->chipsBox()->buyButton());
    EXPECT_EQ(table->chipsBox(), nullptr);
    ASSERT_TRUE(table->chipsStore());
    EXPECT_EQ(table->chipsStore().view->name(), "inGameStore");
    EXPECT_FALSE(table->gameState);
    EXPECT_FALSE(room->returnBtn->visible());

    // The cast holds because testStore() puts a Button there. The temporary pointer lives until
    // the whole statement ends, so the button outlasts its own event even though that event closes
    // the store.
    press(std::static_pointer_cast<rt::Button>(table->chipsStore().returnBtn).get());
    EXPECT_FALSE(table->chipsStore());
    // The store's cleanup must run exactly once per closing, neither skipped nor repeated.
    EXPECT_EQ(cleanUps, 1);
    EXPECT_TRUE(table->gameState);
    EXPECT_TRUE(room->returnBtn->visible());
    // The hand goes on: its first round comes as it would have.
    run(15000);
    EXPECT_NE(table->anteRoundPanel(), nullptr);
}

TEST_F(TableSceneTest, AccessoriesReplaceEachOtherAreChargedAndARefusedOneLeavesTheTableAsItWas) {
    InGameStores::setAccessoriesStoreBuilder([] { return testStore(); });
    enterRoom();
    // Read from the service's database rather than from the client, so the later checks show what
    // was really charged.
    const int64_t before = serviceBalance();
    buy("beer", 100);
    ASSERT_NE(table->accessoryButton(), nullptr);
    EXPECT_FALSE(table->storeButton()->visible());
    const rt::Point at = ElementsInfo::getInstance().place("storeItem");
    EXPECT_NEAR(table->accessoryButton()->x(), at.x, 0.01);
    EXPECT_NEAR(table->accessoryButton()->y(), at.y, 0.01);
    EXPECT_EQ(serviceBalance(), before - 100);
    EXPECT_EQ(user->chips, serviceBalance());

    // The accessory opens the store as the store button does; a second one replaces the first.
    auto* first = table->accessoryButton();
    buy("coffee", 200);
    ASSERT_NE(table->accessoryButton(), nullptr);
    EXPECT_NE(table->accessoryButton(), first);
    // 100 for the beer and 200 for the coffee: replacing an accessory gives nothing back for the
    // first.
    EXPECT_EQ(serviceBalance(), before - 300);
    EXPECT_EQ(table->accessoryFailedPopup(), nullptr);

    // An item the service does not sell is refused: the coffee stays where it stood and the player
    // is told.
    auto* coffee = table->accessoryButton();
    buy("no_such_item", 50);
    // The same object must still stand there, so a refusal may not remove the coffee and build it
    // anew.
    EXPECT_EQ(table->accessoryButton(), coffee);
    EXPECT_FALSE(table->storeButton()->visible());
    EXPECT_EQ(serviceBalance(), before - 300);
    EXPECT_EQ(user->chips, serviceBalance());
    // This copy of the pointer keeps the popup alive after the table lets go of it, so the pop-up
    // manager can still be asked about it at the end.
    auto told = table->accessoryFailedPopup();
    ASSERT_NE(told, nullptr);
    EXPECT_TRUE(rt::PopUpManager::instance().isPopUp(told.get()));
    EXPECT_EQ(told->body()->text(),
              TextHandler::getInstance().getText(VadedArurOdiduTableVw::ACCESSORY_FAILED_TEXT_ID));
    EXPECT_FALSE(told->hasCancelButton());
    press(told->okButton().get());
    EXPECT_EQ(table->accessoryFailedPopup(), nullptr);
    EXPECT_FALSE(rt::PopUpManager::instance().isPopUp(told.get()));
    EXPECT_TRUE(table->gameState);
}

TEST_F(TableSceneTest, WithTheServiceGoneAChosenAccessoryIsNotPutOnTheTableAndTheHandWaitsForTheMessage) {
    InGameStores::setAccessoriesStoreBuilder([] { return testStore(); });
    enterRoom();
    // 5000 ms of start countdown, then 2000 ms into the ante round, so a running countdown is
    // there to be held.
    run(5000 + 2000);
    ASSERT_NE(table->anteRoundPanel(), nullptr);
    // Stopped before the purchase, so the charge fails for want of a service, unlike an item the
    // service refuses.
    server->stop();
    buy("beer", 100);
    EXPECT_EQ(table->accessoryButton(), nullptr);
    EXPECT_TRUE(table->storeButton()->visible());
    auto told = table->accessoryFailedPopup();
    ASSERT_NE(told, nullptr);
    EXPECT_TRUE(rt::PopUpManager::instance().isPopUp(told.get()));
    // The ante round does not run out under the message.
    EXPECT_FALSE(table->gameState);
    // About 8000 ms of the ten-second ante round were left, so 30000 ms would have ended it long
    // ago had the hand not been held.
    run(30000);
    EXPECT_TRUE(requestsTo("/playnow/anteround").empty());
    EXPECT_NE(table->anteRoundPanel()->submitButton(), nullptr);
    press(told->okButton().get());
    EXPECT_TRUE(table->gameState);
    EXPECT_EQ(rt::PopUpManager::instance().numPopUps(), 0u);
}

TEST_F(TableSceneTest, TheAccessoryHidesDuringThePayoutAndBelongsToItsTable) {
    InGameStores::setAccessoriesStoreBuilder([] { return testStore(); });
    enterRoom();
    buy("beer", 100);
    ASSERT_NE(table->accessoryButton(), nullptr);
    // Nobody presses anything: 5000 ms of start and 10000 of ante run out, the cards take 3000,
    // and the play round's 10000 run out too, which brings the payout.
    run(15000 + 3000 + 10000);
    ASSERT_NE(table->settlementPopup(), nullptr);
    EXPECT_FALSE(table->accessoryButton()->visible());
    EXPECT_FALSE(table->storeButton()->visible());
    // Long enough for the payout to be cleared; the accessory then returns and the store button
    // stays hidden behind it.
    run(10000);
    EXPECT_TRUE(table->accessoryButton()->visible());
    EXPECT_FALSE(table->storeButton()->visible());

    leaveRoom();
    enterRoom();
    // The accessory lives with the table object, so a new room starts with the store button again
    // although the player paid for the beer earlier.
    EXPECT_EQ(table->accessoryButton(), nullptr);
    EXPECT_TRUE(table->storeButton()->visible());
}

TEST_F(TableSceneTest, AnAccessorysChargeAnsweredAfterLeavingStillSetsTheBalance) {
    InGameStores::setAccessoriesStoreBuilder([] { return testStore(); });
    enterRoom();
    const int32_t before = user->chips;
    buy("cigar", 200, false);
    leaveRoom();
    enterRoom();
    settle();
    // The answer updates the signed-in user, not the table that asked, so the balance is right
    // although that table has gone.
    EXPECT_EQ(user->chips, before - 200);
    EXPECT_EQ(user->chips, serviceBalance());
    // The late answer must not put the cigar on the new table, which did not order it.
    EXPECT_EQ(table->accessoryButton(), nullptr);
    EXPECT_TRUE(table->storeButton()->visible());
}

TEST_F(TableSceneTest, ASecondGameErrorWhileTheFirstsPopupIsUpShowsNoSecondPopup) {
    enterRoom();
    NewGameProxySignals::getInstance().sendGameErrorSignal(TextHandler::getInstance().getText("RefilChips"));
    // The second error is dropped, not queued: after the first popup is closed below, no popup is
    // left.
    NewGameProxySignals::getInstance().sendGameErrorSignal("onPlayRoundeSucess : result == Error");
    EXPECT_EQ(rt::PopUpManager::instance().numPopUps(), 1u);
    ASSERT_NE(table->errorMsgPopup(), nullptr);
    EXPECT_FALSE(table->gameState);
    // The refill popup, whose button opens the chips store (none is registered here: the table
    // stays as it is and takes errors again).
    press(table->errorMsgPopup()->okButton().get());
    EXPECT_EQ(table->errorMsgPopup(), nullptr);
    EXPECT_EQ(rt::PopUpManager::instance().numPopUps(), 0u);
    // A further error is shown again, so what blocks it is the popup being up and not a flag that
    // stays set after the first error.
    NewGameProxySignals::getInstance().sendGameErrorSignal("again");
    EXPECT_NE(table->errorMsgPopup(), nullptr);
}

}  // namespace
}  // namespace tableflowtest
