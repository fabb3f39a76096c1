// The game room in the view-and-mediator framework: leaving with the confirmation, the device back
// key, the automatic exit, the game error's way out, and a new table on every entry. The lobby is a
// small stand-in screen under its id.
#include <gtest/gtest.h>

#include <any>
#include <memory>

#include "controls/NavigationController.h"
#include "display/Keyboard.h"
#include "display/KeyboardEvent.h"
#include "display/Quad.h"
#include "display/Sprite.h"
#include "events/ChangeRoomData.h"
#include "mvc/Context.h"
#include "mvc/View.h"
#include "mvc/ViewManager.h"
#include "ui/PopUpManager.h"
#include "views/ScreenIds.h"
#include "views/game/GameRoomMediator.h"
#include "views/game/IntermediateMediator.h"
#include "views/game/IntermediateView.h"
#include "views/game/tableview/NewCountDownView.h"
#include "views/popup/GenericPopup.h"

#include "TableFlowFixture.h"

namespace tableflowtest {
namespace {

// Drives a real room screen, its table and its mediators against the in-process service, and
// checks every way out of the room. The fixture registers the screens, starts a context over them,
// and tears both down before the base fixture goes. A test normally calls showRoom, moves the
// game's clock with run, and presses buttons or raises signals. It then reads the current screen
// id, the popup manager, the service's request log and the count of lobbies built. The last test
// needs none of this and checks the in-between screen's room id alone.
constexpr std::uint32_t kBackKey = 16777238;

// Counts its constructions, so a test can tell leaving once from leaving twice: a second switch to
// the lobby would build another one and push the count past the expected value.
struct StandInLobby : rt::Sprite, rt::View {
    StandInLobby() { ++built; }
    // Shared by all the tests in the program, so SetUp has to put it back to 0.
    static inline int built = 0;
};

class GameRoomTest : public TableFlowFixture {
protected:
    void SetUp() override {
        TableFlowFixture::SetUp();
        // A skip in the base set-up only returns from that function, so this one has to stop by
        // itself before it uses the service.
        if (IsSkipped()) return;
        // Player's cards first, then the dealer's, whose nine high does not qualify. Eight hands
        // are more than the five the longest test plays.
        for (int i = 0; i < 8; ++i) decks->push("h1,h13,h12", "s2,c7,d9");
        StandInLobby::built = 0;
        rt::ScreenRegistry screens;
        screens.add<StandInLobby>(ScreenIds::LobbyScreenVw);
        screens.add<GameRoomVw>(ScreenIds::GameRoomVw, GameRoomVw::getSpriteSheetName());
        screens.add<StandInLobby>(ScreenIds::PreLoadingScreenView);
        screens.add<IntermediateView>(ScreenIds::IntermediateView);
        gameRoot = std::make_shared<rt::Sprite>();
        stage().addChild(gameRoot);
        // The registry is moved away here, so every screen has to be added before this line.
        viewManager = std::make_shared<rt::ViewManager>(gameRoot, std::move(screens), &loop());
        rt::BeanList beans;
        beans.add<NavigationController>();
        beans.add<GameRoomMediator>();
        beans.add<IntermediateMediator>();
        context = std::make_unique<rt::Context>(viewManager, beans);
        // Cleared again so that a lobby built while the context came up is not counted as a leave.
        StandInLobby::built = 0;
    }

    // Takes things down in the reverse of their set-up: the context, then the view manager that
    // holds the loop, then the root sprite. The root is tested first because a skipped set-up
    // never made one.
    void TearDown() override {
        context.reset();
        viewManager.reset();
        if (gameRoot) gameRoot->removeFromParent();
        gameRoot.reset();
        TableFlowFixture::TearDown();
    }

    // What the lobby's room choice does once the service has answered.
    void showRoom() {
        // The game has to come first: its id must be in place before the table starts its
        // countdown.
        startGame();
        ASSERT_TRUE(viewManager->setScreen(ScreenIds::GameRoomVw));
        room = std::dynamic_pointer_cast<GameRoomVw>(viewManager->currentScreen());
        ASSERT_NE(room, nullptr);
        table = std::dynamic_pointer_cast<VadedArurOdiduTableVw>(room->_tableView);
        ASSERT_NE(table, nullptr);
    }

    bool lobbyShown() const { return viewManager->currentScreenId() == ScreenIds::LobbyScreenVw; }
    GameRoomMediator& mediator() { return *context->find<GameRoomMediator>(); }

    void pressBackKey() {
        rt::KeyboardEvent down(rt::Events::KEY_DOWN, kBackKey);
        stage().dispatchEvent(down);
    }

    std::shared_ptr<rt::Sprite> gameRoot;
    std::shared_ptr<rt::ViewManager> viewManager;
    std::unique_ptr<rt::Context> context;
};

TEST_F(GameRoomTest, BackThenOkLeavesForTheLobbyAndReentryStartsANewTableWithAStartCountdown) {
    showRoom();
    run(3000);
    press(room->returnBtn.get());
    auto popup = mediator().confirmationPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(rt::PopUpManager::instance().isPopUp(popup.get()));
    EXPECT_TRUE(popup->hasCancelButton());
    // Keeps the left table alive, so its state can still be read after the room is gone.
    auto first = table;

    press(popup->okButton().get());
    EXPECT_TRUE(lobbyShown());
    EXPECT_EQ(StandInLobby::built, 1);
    EXPECT_FALSE(rt::PopUpManager::instance().isPopUp(popup.get()));
    EXPECT_EQ(mediator().confirmationPopup(), nullptr);
    EXPECT_TRUE(first->isTableDisposed());
    EXPECT_EQ(first->phaseTimer(), nullptr);
    EXPECT_EQ(NewGameProxySignals::getInstance().startAnteTimer.numListeners(), 0u);
    // Twice the 15 s start countdown, so a timer left running would have sent its ante by now.
    run(30000);
    EXPECT_TRUE(requestsTo("/playnow/anteround").empty());

    // A leftover count, which entering the room has to bring back to 0.
    Constants::Fold_Count = 3;
    showRoom();
    EXPECT_NE(table, first);
    EXPECT_EQ(Constants::Fold_Count, 0);
    run(1000);
    ASSERT_NE(table->newCountDownView(), nullptr);
    EXPECT_EQ(table->newCountDownView()->messageText(), VadedArurOdiduTableVw::START_CAPTION);
    // With the 1 s above this makes 15 s, the new table's whole start countdown, and the ante goes
    // out.
    run(14000);
    EXPECT_EQ(requestsTo("/playnow/anteround").size(), 1u);
}

TEST_F(GameRoomTest, CancelOrTheBackKeyCloseTheConfirmationAndTheHandRunsOnUnderneath) {
    showRoom();
    run(5000);
    pressBackKey();
    auto popup = mediator().confirmationPopup();
    ASSERT_NE(popup, nullptr);
    // The ante deadline runs out under the confirmation and is acted on.
    run(10000);
    EXPECT_EQ(requestsTo("/playnow/anteround").size(), 1u);
    // With the confirmation open, the same key closes it instead of asking again or leaving.
    pressBackKey();
    EXPECT_EQ(mediator().confirmationPopup(), nullptr);
    EXPECT_FALSE(rt::PopUpManager::instance().isPopUp(popup.get()));
    EXPECT_FALSE(lobbyShown());

    press(room->returnBtn.get());
    ASSERT_NE(mediator().confirmationPopup(), nullptr);
    press(mediator().confirmationPopup()->cancelButton().get());
    EXPECT_EQ(mediator().confirmationPopup(), nullptr);
    EXPECT_FALSE(lobbyShown());
    // The ante was answered at 15 s; the cards turn 3 s later and bring the play panel.
    run(3000);
    EXPECT_NE(table->playRoundPanel(), nullptr);
}

TEST_F(GameRoomTest, TheBackKeyUnderAnOpenStoreAsksToLeaveAndLeavesTheStoreOpen) {
    InGameStores::setAccessoriesStoreBuilder([] { return testStore(); });
    showRoom();
    press(table->storeButton());
    ASSERT_TRUE(table->accessoriesStore());
    pressBackKey();
    EXPECT_NE(mediator().confirmationPopup(), nullptr);
    EXPECT_TRUE(table->accessoriesStore());
    // Leaving takes the store down with the table.
    press(mediator().confirmationPopup()->okButton().get());
    EXPECT_TRUE(lobbyShown());
    EXPECT_FALSE(table->accessoriesStore());
}

TEST_F(GameRoomTest, AnIdlePlayersFifthPlayTimeOutLeavesForTheLobbyOnceWithoutAskingEvenUnderAConfirmation) {
    showRoom();
    // An idle player: the first hand after the start countdown, four more straight from the payouts.
    run(15000 + 3000 + 10000);
    // Each later hand takes 33 s: payout 10, ante 10, deal 3, play 10. The loop ends at 28 + 4 ×
    // 33 = 160 s, just as the fifth play round times out.
    for (int hand = 2; hand <= 5; ++hand) run(10000 + 10000 + 3000 + 10000);
    EXPECT_EQ(Constants::Fold_Count, 5);
    EXPECT_EQ(requestsTo("/playnow/playround").size(), 5u);
    EXPECT_FALSE(lobbyShown());
    press(room->returnBtn.get());
    auto popup = mediator().confirmationPopup();
    ASSERT_NE(popup, nullptr);
    // Stops 100 ms short of the fifth payout's end, so the next slice pins the exit to 10 s.
    run(9900);
    EXPECT_FALSE(lobbyShown());
    run(100);
    EXPECT_TRUE(lobbyShown());
    EXPECT_EQ(StandInLobby::built, 1);
    EXPECT_FALSE(rt::PopUpManager::instance().isPopUp(popup.get()));
    // One game from showRoom and four from the payouts; the fifth payout asks for none.
    EXPECT_EQ(requestsTo("/playnow/startgame").size(), 5u);
    run(30000);
    EXPECT_EQ(StandInLobby::built, 1);
}

TEST_F(GameRoomTest, TheGameErrorsButtonLeavesForTheLobbyOnce) {
    showRoom();
    run(5000);
    NewGameProxySignals::getInstance().sendGameErrorSignal("onSubmitAntePPSuccess : result == Error");
    // An error raised while the first is still up must not stack a second popup.
    NewGameProxySignals::getInstance().sendGameErrorSignal("a second one");
    auto popup = table->errorMsgPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(rt::PopUpManager::instance().numPopUps(), 1u);
    EXPECT_FALSE(popup->hasCancelButton());
    press(popup->okButton().get());
    EXPECT_TRUE(lobbyShown());
    EXPECT_EQ(StandInLobby::built, 1);
    EXPECT_FALSE(rt::PopUpManager::instance().isPopUp(popup.get()));
    EXPECT_EQ(mediator().confirmationPopup(), nullptr);
    // The error way out is heard again by the next room.
    showRoom();
    NewGameProxySignals::getInstance().sendGameErrorSignal("again");
    ASSERT_NE(table->errorMsgPopup(), nullptr);
    press(table->errorMsgPopup()->okButton().get());
    EXPECT_TRUE(lobbyShown());
    EXPECT_EQ(StandInLobby::built, 2);
}

TEST_F(GameRoomTest, ABuddysRoomIsJoinedThroughTheScreenBetweenRoomsAfterTheConfirmation) {
    showRoom();
    auto first = table;
    // Cancel keeps the player where he is.
    room->dispatchEventWith(GameRoomMediator::JOIN_BUDDY_EVENT, false,
                            ChangeRoomData{"Room 7", ScreenIds::GameRoomVw});
    ASSERT_EQ(rt::PopUpManager::instance().numPopUps(), 1u);
    auto asked = mediator().roomChangePopup();
    ASSERT_NE(asked, nullptr);
    press(asked->cancelButton().get());
    EXPECT_EQ(rt::PopUpManager::instance().numPopUps(), 0u);
    EXPECT_FALSE(first->isTableDisposed());

    room->dispatchEventWith(GameRoomMediator::JOIN_BUDDY_EVENT, false,
                            ChangeRoomData{"Room 7", ScreenIds::GameRoomVw});
    // Cancel closed the first popup, so the new question's popup has to be fetched again.
    asked = mediator().roomChangePopup();
    ASSERT_NE(asked, nullptr);
    press(asked->okButton().get());
    EXPECT_TRUE(first->isTableDisposed());
    EXPECT_EQ(viewManager->currentScreenId(), ScreenIds::IntermediateView);
    auto between = std::dynamic_pointer_cast<IntermediateView>(viewManager->currentScreen());
    ASSERT_NE(between, nullptr);
    EXPECT_EQ(between->ChangeRoomID(), "Room 7");
    EXPECT_EQ(Constants::roomName, "Room 7");
    // The join asks the service for a game and opens the room on its answer.
    settle();
    ASSERT_EQ(viewManager->currentScreenId(), ScreenIds::GameRoomVw);
    auto next = std::dynamic_pointer_cast<GameRoomVw>(viewManager->currentScreen());
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->_tableView, first);
    // One game for the first room and one for the buddy's.
    EXPECT_EQ(requestsTo("/playnow/startgame").size(), 2u);
}

TEST_F(GameRoomTest, AnAdministratorsMessageIsShownAndTheRoomLeavesForTheLobbyThreeSecondsLater) {
    showRoom();
    GameProxySignals::getInstance().admMsg(7, "title", "leaveRoomMsg");
    EXPECT_EQ(rt::PopUpManager::instance().numPopUps(), 1u);
    run(2900);
    EXPECT_FALSE(lobbyShown());
    // Completes the 3 s; the message popup has to go down with the room.
    run(100);
    EXPECT_TRUE(lobbyShown());
    EXPECT_EQ(rt::PopUpManager::instance().numPopUps(), 0u);
    EXPECT_EQ(StandInLobby::built, 1);
    EXPECT_EQ(mediator().confirmationPopup(), nullptr);
}

TEST(IntermediateViewTest, KeepsARoomIdGivenAsTextAndNothingElse) {
    // The text is wrapped as std::string on purpose: a bare literal would be stored in the
    // std::any as a const char*, which is another type.
    EXPECT_EQ(IntermediateView(std::any(std::string("Room 3"))).ChangeRoomID(), "Room 3");
    EXPECT_TRUE(IntermediateView(std::any(std::string("Room 3"))).hasChangeRoomID());
    EXPECT_FALSE(IntermediateView(std::any(42)).hasChangeRoomID());
    EXPECT_FALSE(IntermediateView().hasChangeRoomID());
}

}  // namespace
}  // namespace tableflowtest
