// The lobby and the base mediator it stands on: Play Now and the start-game answer, the popups of a
// refused or failed join, the back key's order over the overlays and the exit confirmation, the
// greeting, sign-out and the screen transition's record of the next sprite sheet.
#include <functional>

#include "LobbyFixture.h"
#include "app/AdFactory.h"
#include "app/AppLifecycle.h"
#include "display/Button.h"
#include "display/Quad.h"
#include "signals/NewGameProxySignals.h"
#include "utils/CustomTextfield.h"
#include "views/LobbyOverlay.h"
#include "views/popup/GenericPopup.h"

namespace {

using lobbytest::LobbyFixture;

class LobbyTest : public LobbyFixture {
protected:
    // Answers the newest start-game request and runs frames before returning, so the caller can
    // check the outcome at once. A failed ASSERT here leaves only this helper, and the calling
    // test carries on.
    void answerStartGame(const std::string& text) {
        const auto index = http->findLast("/playnow/startgame");
        ASSERT_TRUE(index.has_value());
        ASSERT_TRUE(http->respond(*index, text));
        frames();
    }
    bool gameRoomShown() const { return viewManager->currentScreenId() == ScreenIds::GameRoomVw; }
};

// The limit is exclusive and is checked before anything is sent: 200 chips give the refill popup
// and no request, 201 chips give one request and no popup.
TEST_F(LobbyTest, PlayNowNeedsMoreThanTwoHundredChips) {
    struct Case {
        int32_t chips;
        size_t requests;
        size_t refillPopups;
    };
    for (const Case& c : {Case{200, 0, 1}, Case{201, 1, 0}}) {
        SCOPED_TRACE(c.chips);
        settle();
        // A new client starts the request count at zero for this case. settle() comes first
        // because the assignment drops the old client.
        http = std::make_unique<rt::FakeHttpClient>(loop());
        MainModel::getInstance().userInfo.reset();
        auto& view = showLobby(c.chips);
        trigger(*view.play3CardBtn);
        EXPECT_EQ(requestsTo("/playnow/startgame"), c.requests);
        EXPECT_EQ(popUpsNamed(LobbyScreenMediator::LOBBY_REFILL_POPUP_NAME), c.refillPopups);
        if (c.requests) {
            // The ante is looked at only when a join was sent, as a refusal never gets that far.
            EXPECT_EQ(Constants::roomMinAnte, 100);
        }
        // The popup manager is shared by the cases, so the refill popup of the 200-chip case would
        // otherwise still be counted in the 201-chip case, which expects none.
        rt::PopUpManager::instance().removeAllPopUps(true);
    }
}

TEST_F(LobbyTest, AnOkAnswerStoresTheGameAndOpensTheGameRoomWhileASecondPressDoesNothing) {
    auto& view = showLobby();
    trigger(*view.play3CardBtn);
    trigger(*view.play3CardBtn);
    // Sent while the first join is still waiting for its answer. It must neither add a request nor
    // replace the room name, which stays that of Play Now and does not become "Room 2".
    NewGameProxySignals::getInstance().sendRoomSelectedSignal("Dealer2", "Room 2", 500);
    EXPECT_EQ(requestsTo("/playnow/startgame"), 1u);
    EXPECT_EQ(Constants::roomName, "Tazmere's Lair");
    answerStartGame(R"({"status":"ok","gameid":"77","minante":100,"continue":1})");
    EXPECT_EQ(GameServerProxy::getInstance().gameId(), "77");
    EXPECT_TRUE(gameRoomShown());
}

// An error status is read together with its chips. With 150 chips it counts as a refused amount
// and leads to the refill popup; with 9000, in the next test, it is a plain game error.
TEST_F(LobbyTest, ARefusedAmountShowsOneRefillPopupWhoseButtonOpensTheStore) {
    int storeOpenings = 0;
    auto counting = NewGameProxySignals::getInstance().openStoreSignal.add([&] { ++storeOpenings; });
    auto& view = showLobby();
    trigger(*view.play3CardBtn);
    answerStartGame(R"({"status":"error","chips":150,"minante":100})");
    // A second refusal (a room of the list, once the store has come and gone) adds no second popup.
    lobbyMediator().onRoomselected("Don", "Tazmere's Lair", 100);
    // This answer has no minante, and it is still taken as a refused amount.
    answerStartGame(R"({"status":"error","chips":150})");
    EXPECT_EQ(popUpsNamed(AbstractBaseMediator::REFILL_POPUP_NAME), 1u);
    EXPECT_FALSE(gameRoomShown());
    auto popup = lobbyMediator().refillPopup();
    ASSERT_TRUE(popup);
    popup->okButton()->dispatchEventWith(rt::Events::TRIGGERED, true);
    EXPECT_EQ(storeOpenings, 1);
    EXPECT_EQ(popUpsNamed(AbstractBaseMediator::REFILL_POPUP_NAME), 0u);
    // The slot holds a reference to the local counter and the signal belongs to a singleton, so
    // the connection has to end before the counter does.
    counting.disconnect();
}

// Whatever the failure, the player gets one game-error popup and Play Now is armed again. It is
// armed while the popup is still up, not only once OK has been pressed.
TEST_F(LobbyTest, AJoinThatEndsWithoutAGameLetsPlayNowWorkAgain) {
    struct Case {
        const char* what;
        // A function and not a text, so that the transport case can fail the request instead of
        // answering it.
        std::function<void()> answer;
        size_t gameErrors;
    };
    // Two of the answers carry a gameid and still open no room: without the status "ok" the id
    // counts for nothing.
    const Case cases[] = {
        {"other error", [this] { answerStartGame(R"({"status":"error","chips":9000})"); }, 1},
        {"not JSON", [this] { answerStartGame("<html>busy</html>"); }, 1},
        {"unknown status", [this] { answerStartGame(R"({"status":"busy","gameid":"5"})"); }, 1},
        {"no status", [this] { answerStartGame(R"({"gameid":"5"})"); }, 1},
        {"transport failure",
         [this] {
             http->failIO(*http->findLast("/playnow/startgame"));
             frames();
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The count of 2 below covers the first join and the repeated one of this case alone, so
        // each case needs its own client.
        http = std::make_unique<rt::FakeHttpClient>(loop());
        auto& view = showLobby();
        trigger(*view.play3CardBtn);
        c.answer();
        EXPECT_FALSE(gameRoomShown());
        EXPECT_EQ(popUpsNamed(AbstractBaseMediator::GAME_ERROR_POPUP_NAME), c.gameErrors);
        EXPECT_TRUE(lobbyMediator().isPlayNowArmed());
        if (auto popup = lobbyMediator().gameErrorPopup()) {
            popup->okButton()->dispatchEventWith(rt::Events::TRIGGERED, true);
        }
        EXPECT_EQ(popUpsNamed(AbstractBaseMediator::GAME_ERROR_POPUP_NAME), 0u);
        // Goes beyond the armed flag: a real second press must lead to a real second request.
        trigger(*view.play3CardBtn);
        EXPECT_EQ(requestsTo("/playnow/startgame"), 2u);
        // Away from the lobby the second join is dropped, and its request can be let go.
        ASSERT_TRUE(viewManager->setScreen(ScreenIds::LoginScreenView));
        settle();
    }
}

// The answer is a complete success, with status ok and a game id, but the screen changed while it
// was under way. Only the lobby that asked may open the game room, so a late answer must not pull
// the player off the login screen.
TEST_F(LobbyTest, AnAnswerAfterTheLobbyHasGoneOpensNoGameRoom) {
    auto& view = showLobby();
    trigger(*view.play3CardBtn);
    ASSERT_TRUE(viewManager->setScreen(ScreenIds::LoginScreenView));
    answerStartGame(R"({"status":"ok","gameid":"78"})");
    EXPECT_EQ(viewManager->currentScreenId(), ScreenIds::LoginScreenView);
}

TEST_F(LobbyTest, TheBackKeyAsksBeforeLeavingAndCancelKeepsTheGameWithTheSessionEnded) {
    // A session has to be running first, or finding none after the key press would prove nothing.
    // It ends when the confirmation appears, before the player has chosen.
    device->analytics().startSession("key");
    showLobby();
    pressKey(rt::Keyboard::BACK);
    EXPECT_FALSE(device->analytics().inSession());
    EXPECT_TRUE(AdFactory::hasAdManager());
    ASSERT_TRUE(lobbyMediator().exitPopup());
    EXPECT_EQ(popUpsNamed(LobbyScreenMediator::EXIT_POPUP_NAME), 1u);
    lobbyMediator().exitPopup()->cancelButton()->dispatchEventWith(rt::Events::TRIGGERED, true);
    EXPECT_EQ(popUpsNamed(LobbyScreenMediator::EXIT_POPUP_NAME), 0u);
    EXPECT_EQ(viewManager->currentScreenId(), ScreenIds::LobbyScreenVw);
    // Escape is the back key too; a second press closes the confirmation as Cancel would.
    pressKey(rt::Keyboard::ESCAPE);
    EXPECT_EQ(popUpsNamed(LobbyScreenMediator::EXIT_POPUP_NAME), 1u);
    pressKey(rt::Keyboard::BACK);
    EXPECT_EQ(popUpsNamed(LobbyScreenMediator::EXIT_POPUP_NAME), 0u);
}

TEST_F(LobbyTest, OkOnTheExitConfirmationLeavesTheApplication) {
    // The lifecycle is tied to a loop of its own, so the quit request is recorded there and the
    // loop that drives the lobby is not asked to stop.
    rt::Loop own(std::make_shared<rt::ManualClock>());
    rt::AppLifecycle lifecycle(own);
    // Makes the fixture's loop current once the second one has been built, so that the lobby runs
    // on the loop this test advances.
    loop().makeCurrent();
    showLobby();
    pressKey(rt::Keyboard::BACK);
    ASSERT_TRUE(lobbyMediator().exitPopup());
    lobbyMediator().exitPopup()->okButton()->dispatchEventWith(rt::Events::TRIGGERED, true);
    EXPECT_TRUE(own.quitRequested());
    EXPECT_EQ(own.exitCode(), 0);
}

// A refill popup does not take the back key as an overlay would. With 100 chips the popup opens,
// and Back leaves it in place and adds the confirmation.
TEST_F(LobbyTest, WithOnlyTheRefillPopupUpTheBackKeyOpensTheConfirmationOverIt) {
    auto& view = showLobby(100);
    trigger(*view.play3CardBtn);
    pressKey(rt::Keyboard::BACK);
    EXPECT_EQ(popUpsNamed(LobbyScreenMediator::LOBBY_REFILL_POPUP_NAME), 1u);
    auto* layer = rt::PopUpManager::instance().layer();
    ASSERT_TRUE(layer);
    // Children are drawn in index order, so the last one lies on top.
    EXPECT_EQ(layer->getChildAt(layer->numChildren() - 1)->name(), LobbyScreenMediator::EXIT_POPUP_NAME);
}

// An overlay as the stores and the room list are: an opaque panel with its return button.
class TestOverlay : public rt::Sprite, public LobbyOverlay {
public:
    // The lobby finds the controls by name, so the names matter and the looks do not. The panel
    // goes in first to lie beneath them.
    explicit TestOverlay(bool withFreeChipsLink) {
        addChild(std::make_shared<rt::Quad>(480, 800, 0));
        auto back = std::make_shared<rt::Button>(rt::Texture::fromColor(40, 40, 0xFFFFFF));
        back->setName(RETURN_BUTTON);
        addChild(back);
        if (withFreeChipsLink) {
            // Added last and not moved, the 100 x 40 link lies over the 40 x 40 return button, so
            // a touch at (10, 10) reaches the link and not the button.
            auto link = std::make_shared<rt::Quad>(100, 40, 0xFFFF00);
            link->setName(FREE_CHIPS_LINK);
            addChild(link);
        }
    }
    // Counted, so that a test can tell one clean-up on closing from none or several.
    void cleanUp() override { ++cleanUps; }
    int cleanUps = 0;
};

// Replaces the real stores and room list with TestOverlay, so that these tests exercise only the
// lobby's opening, stacking and closing.
class LobbyOverlaysTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        LobbyScreenMediator::setOverlayMaker(LobbyScreenMediator::Overlay::ChipsStore,
                                             [] { return std::make_shared<TestOverlay>(true); });
        LobbyScreenMediator::setOverlayMaker(LobbyScreenMediator::Overlay::FreeChips,
                                             [] { return std::make_shared<TestOverlay>(false); });
        LobbyScreenMediator::setOverlayMaker(LobbyScreenMediator::Overlay::RoomList,
                                             [] { return std::make_shared<TestOverlay>(false); });
    }
    void TearDown() override {
        for (auto kind : {LobbyScreenMediator::Overlay::ChipsStore, LobbyScreenMediator::Overlay::FreeChips,
                          LobbyScreenMediator::Overlay::RoomList}) {
            LobbyScreenMediator::setOverlayMaker(kind, nullptr);
        }
        LobbyTest::TearDown();
    }
    // Opens nothing: it returns the overlay of that kind that is up now, or null when there is
    // none.
    std::shared_ptr<rt::DisplayObject> open(LobbyScreenMediator::Overlay kind) {
        return lobbyMediator().overlay(kind);
    }
};

TEST_F(LobbyOverlaysTest, TheBackKeyClosesTheStoreOverTheRoomListFirstThenTheList) {
    auto& view = showLobby();
    trigger(*view.selectRoomBtn);
    NewGameProxySignals::getInstance().openStore();
    // The pointer is kept so that the clean-up count can still be read after the overlay has left
    // the lobby.
    auto store = open(LobbyScreenMediator::Overlay::ChipsStore);
    ASSERT_TRUE(store && open(LobbyScreenMediator::Overlay::RoomList));
    EXPECT_GT(view.getChildIndex(store.get()),
              view.getChildIndex(open(LobbyScreenMediator::Overlay::RoomList).get()));
    pressKey(rt::Keyboard::BACK);
    EXPECT_FALSE(open(LobbyScreenMediator::Overlay::ChipsStore));
    EXPECT_EQ(dynamic_cast<TestOverlay&>(*store).cleanUps, 1);
    EXPECT_TRUE(open(LobbyScreenMediator::Overlay::RoomList));
    pressKey(rt::Keyboard::BACK);
    EXPECT_FALSE(open(LobbyScreenMediator::Overlay::RoomList));
    // Each of the two presses was used up by one overlay, so neither reached the exit
    // confirmation.
    EXPECT_FALSE(lobbyMediator().exitPopup());
}

TEST_F(LobbyOverlaysTest, ClosingTheFreeChipsOffersAlwaysShowsTheStoreAgain) {
    auto& view = showLobby();
    trigger(*view.storeBtn);
    // The store's free-chips link: the store closes, the offers open.
    auto* link = dynamic_cast<rt::DisplayObjectContainer&>(*open(LobbyScreenMediator::Overlay::ChipsStore))
                     .findByName(LobbyOverlay::FREE_CHIPS_LINK);
    ASSERT_TRUE(link);
    // The link is a plain quad, not a button, so it is pressed by a touch that begins and ends on
    // the same spot.
    stage().processTouch(1, rt::TouchPhase::Began, 10, 10);
    stage().processTouch(1, rt::TouchPhase::Ended, 10, 10);
    EXPECT_FALSE(open(LobbyScreenMediator::Overlay::ChipsStore));
    ASSERT_TRUE(open(LobbyScreenMediator::Overlay::FreeChips));
    pressKey(rt::Keyboard::BACK);
    EXPECT_FALSE(open(LobbyScreenMediator::Overlay::FreeChips));
    // A store must be up again although it was closed when the offers opened; leaving the offers
    // brings it back without a press on the store button.
    ASSERT_TRUE(open(LobbyScreenMediator::Overlay::ChipsStore));
    // And by the offers' return button.
    trigger(*dynamic_cast<rt::DisplayObjectContainer&>(*open(LobbyScreenMediator::Overlay::ChipsStore))
                 .findByName(LobbyOverlay::RETURN_BUTTON));
    // The button just pressed is the store's own. Closing the store, unlike closing the offers,
    // does not bring up another one.
    EXPECT_FALSE(open(LobbyScreenMediator::Overlay::ChipsStore));
}

TEST_F(LobbyOverlaysTest, ClosingTheChipsStoreArmsPlayNowAfterARefusal) {
    auto& view = showLobby(150);
    trigger(*view.play3CardBtn);
    // After the local refusal the button stays disarmed, in contrast to a failed join, which arms
    // it by itself. Closing the store is what arms it here.
    EXPECT_FALSE(lobbyMediator().isPlayNowArmed());
    lobbyMediator().lobbyRefillPopup()->okButton()->dispatchEventWith(rt::Events::TRIGGERED, true);
    ASSERT_TRUE(open(LobbyScreenMediator::Overlay::ChipsStore));
    // The chips rise from 150 to 5000 while the store is up, as after a purchase. Without this the
    // last press would be refused again and send nothing.
    MainModel::getInstance().setUserChips(5000);
    pressKey(rt::Keyboard::BACK);
    EXPECT_TRUE(lobbyMediator().isPlayNowArmed());
    trigger(*view.play3CardBtn);
    // One request in all, since the first press was refused before anything was sent.
    EXPECT_EQ(requestsTo("/playnow/startgame"), 1u);
}

// The name here is the four-letter text "null", not a missing value, and it is greeted as a guest.
// The label shows the greeting with one blank in front, which greetingFor itself does not return.
TEST_F(LobbyTest, TheGreetingNamesTheGuestForTheTextNull) {
    EXPECT_EQ(LobbyScreenVw::greetingFor("null"), "Dear Guest, All the best!");
    auto& view = showLobby(5000, "null");
    ASSERT_TRUE(view.greeting());
    EXPECT_EQ(view.greeting()->text(), " Dear Guest, All the best!");
    EXPECT_EQ(GameServerProxy::getInstance().userId(), "57");
    EXPECT_FALSE(Constants::isLoading);
    EXPECT_FALSE(view.backPackBtn->parent());
}

TEST_F(LobbyTest, SignOutForgetsTheRememberedPlayerAndShowsTheLoginScreen) {
    auto profile = LocalStorage::getInstance().localuserprofile();
    // Saved before the lobby opens, so that sign-out has a remembered login to reset to 0.
    profile.loggedInAs = Constants::GUEST_LOGIN_OPTION;
    LocalStorage::getInstance().setLocaluserprofile(profile);
    showLobby();
    // Fills the static friends list, which no screen change would empty by itself, so that its
    // clearing can be seen.
    Constants::FaceBook_Friends = {FacebookFriend{"Alice Marsh", "100004200000002"}};
    lobbyMediator().onSignOutClicked();
    EXPECT_EQ(LocalStorage::getInstance().localuserprofile().loggedInAs, 0);
    EXPECT_FALSE(LocalStorage::getInstance().getUserInfo());
    // Nor is anything of the player left in memory.
    EXPECT_FALSE(MainModel::getInstance().userInfo);
    EXPECT_TRUE(Constants::FaceBook_Friends.empty());
    EXPECT_EQ(viewManager->currentScreenId(), ScreenIds::LoginScreenView);
}

TEST_F(LobbyTest, TheTransitionRecordsOnlyASheetThatIsNotQueuedAndShowsTheScreenAtOnce) {
    auto& assets = IterativeAssetManager::getInstance();
    // The manager is a singleton whose marks may come from earlier tests, so both are taken off
    // first. Only the login sheet is then queued and marked again, which leaves the game sheet as
    // the one the transition has to record. Marks are removed by the app:/ path, while
    // currentSpriteSheet holds the path without that prefix.
    assets.removeLoadedAssetPath("app:/assets/themes/defaultTheme/game/480_800");
    assets.removeLoadedAssetPath("app:/assets/themes/defaultTheme/login/480_800");
    assets.iterativeEnque(rt::PackageFile("assets/themes/defaultTheme/login/480_800"));
    // The queue goes (the marks stay), and with it the registry: the pictures come back.
    assets.init(1);
    registerAtlas();
    auto& view = showLobby();
    trigger(*view.play3CardBtn);
    answerStartGame(R"({"status":"ok","gameid":"79"})");
    EXPECT_TRUE(gameRoomShown());
    EXPECT_EQ(MainModel::getInstance().getNextView(), ScreenIds::GameRoomVw);
    EXPECT_EQ(assets.currentSpriteSheet, "assets/themes/defaultTheme/game/480_800");

    // The login sheet is queued already: nothing is recorded on the way to the login screen.
    ASSERT_TRUE(viewManager->setScreen(ScreenIds::LobbyScreenVw));
    lobbyMediator().onSignOutClicked();
    EXPECT_EQ(viewManager->currentScreenId(), ScreenIds::LoginScreenView);
    // The next view and the sheet are recorded together or not at all. Both still name the game
    // room while the login screen is up, so getNextView() cannot be used to tell which screen is
    // showing.
    EXPECT_EQ(MainModel::getInstance().getNextView(), ScreenIds::GameRoomVw);
    EXPECT_EQ(assets.currentSpriteSheet, "assets/themes/defaultTheme/game/480_800");
}

}  // namespace
