// Headless pictures of the table at the moments a player sees most: the start countdown, the ante
// round, the play round, a fold and the payout (build/screenshots/table_*.png), each checked for the
// pieces that must be on it at that moment.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "controls/AnteRoundPanel.h"
#include "controls/PlayRoundPanel.h"
#include "display/TextField.h"
#include "render/Renderer.h"
#include "ui/NumericStepper.h"
#include "views/game/tableview/CountDownView.h"
#include "views/game/tableview/NewCountDownView.h"
#include "views/popup/GenericPopup.h"

#include "TableFlowFixture.h"

namespace tableflowtest {
namespace {

class TableScreenshotsTest : public TableFlowFixture {
protected:
    void shoot(const std::string& name) {
        std::filesystem::create_directories(HC_SCREENSHOT_DIR);
        const std::string path = std::string(HC_SCREENSHOT_DIR) + "/" + name + ".png";
        std::string error;
        // Tweens run on the animation clock of the frames that advance() runs.
        ASSERT_TRUE(renderer().screenshot(display(), path, &error)) << error;
        EXPECT_GT(std::filesystem::file_size(path), 10000u) << path;
    }
};

TEST_F(TableScreenshotsTest, StartAnteFoldAndPayout) {
    decks->push("h1,d1,s7", "s13,h12,c9");
    enterRoom();
    run(1000);
    EXPECT_TRUE(table->greetingsShown());
    shoot("table_start");

    run(4000 + 6000);
    ASSERT_NE(table->anteRoundPanel(), nullptr);
    EXPECT_EQ(table->newCountDownView()->numberText(), "4");
    shoot("table_ante");

    table->anteRoundPanel()->pairPlusStepper()->setValue(200);
    press(table->anteRoundPanel()->submitButton());
    settle();
    run(3000 + 1000);
    ASSERT_NE(table->playRoundPanel(), nullptr);
    ASSERT_NE(table->oldCountDownView(), nullptr);
    EXPECT_NE(table->pairPlusChip(), nullptr);
    shoot("table_play");

    // The fold, sent to a service that is no longer there: the folded hand under the game-error
    // popup that leads back to the lobby.
    server->stop();
    press(table->playRoundPanel()->foldBtn());
    run(1500);
    ASSERT_NE(table->playText(), nullptr);
    EXPECT_EQ(table->playText()->text(), "0");
    EXPECT_EQ(table->cardContainerView()->numChildren(), 4);
    ASSERT_NE(table->errorMsgPopup(), nullptr);
    shoot("table_fold");
}

TEST_F(TableScreenshotsTest, AnAccessoryTheServiceDidNotCharge) {
    decks->push("h1,d1,s7", "s13,h12,c9");
    enterRoom();
    run(5000 + 2000);
    server->stop();
    NewGameProxySignals::getInstance().sendAccessoryPurchaseSignal("beer", 100);
    settle();
    ASSERT_NE(table->accessoryFailedPopup(), nullptr);
    EXPECT_EQ(table->accessoryButton(), nullptr);
    shoot("table_accessory_failed");
}

class ShortAccountScreenshotsTest : public TableScreenshotsTest {
protected:
    void configure(hcserver::ServiceSettings& settings) override { settings.startingChips = 250; }
};

TEST_F(ShortAccountScreenshotsTest, TheRefillPopupWithItsWayOut) {
    InGameStores::setChipsStoreBuilder([] { return testStore(); });
    decks->push("h1,d1,s7", "s13,h12,c9");
    enterRoom();
    run(15000 + 3000 + 10000 + 10000);
    ASSERT_NE(table->errorMsgPopup(), nullptr);
    press(table->errorMsgPopup()->okButton().get());
    press(std::static_pointer_cast<rt::Button>(table->chipsStore().returnBtn).get());
    ASSERT_NE(table->errorMsgPopup(), nullptr);
    ASSERT_TRUE(table->errorMsgPopup()->hasCancelButton());
    run(500);
    shoot("table_refill_leave");
}

TEST_F(TableScreenshotsTest, Payout) {
    decks->push("h1,d1,s7", "s13,h12,c9");
    enterRoom();
    run(5000);
    table->anteRoundPanel()->pairPlusStepper()->setValue(100);
    press(table->anteRoundPanel()->submitButton());
    settle();
    run(3000);
    press(table->playRoundPanel()->playBtn());
    settle();
    run(2000);
    ASSERT_NE(table->settlementPopup(), nullptr);
    ASSERT_NE(table->dealerStatus(), nullptr);
    shoot("table_payout");
}

}  // namespace
}  // namespace tableflowtest
