/*
 * Draws the table's pieces in chosen states and saves each picture as a PNG. Each test lays the
 * backdrop first, adds cards, panels or countdowns at named layout positions, moves the loop to
 * the wanted moment and then shoots. Pieces added later are drawn over earlier ones, so the order
 * of the add calls matters. The tests check that a picture was written, not what it shows; judging
 * the look is left to whoever opens the files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CustomCards/CustomCard.h"
#include "controls/AnteRoundPanel.h"
#include "controls/PlayRoundPanel.h"
#include "display/Image.h"
#include "display/Quad.h"
#include "display/Sprite.h"
#include "display/Texture.h"
#include "display/Tween.h"
#include "display/Tweens.h"
#include "integration/table/ServiceFixture.h"
#include "ui/NumericStepper.h"
#include "utils/CardUtil.h"
#include "utils/ProfilePic.h"
#include "views/game/PlayerChipsVw.h"
#include "views/game/tableview/CountDownView.h"
#include "views/game/tableview/NewCountDownView.h"
#include "views/game/tableview/TableVw.h"
#include "views/game/tableview/ThreeCPPlayerSettlementVw.h"

namespace {

// Pictures of the table's pieces, each over the table's banners and bet area as the table lays them
// out, so that they can be set beside the mockups.
class GalleryTest : public tabletest::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        // A skip in the base class only leaves the base SetUp, so without this check the rest
        // would run on a fixture that was never set up.
        if (IsSkipped()) return;
        scene = std::make_shared<rt::Sprite>();
        display().setRoot(scene);
        MainModel::getInstance().CurrentTheme = std::make_shared<AppTheme>(display().stage());
        table = std::make_shared<TableVw>();
        scene->addChild(table);
    }
    void TearDown() override {
        // The table is null when SetUp returned early because of a skip.
        if (table) table->dispose();
        ServiceFixture::TearDown();
    }

    const ElementsInfo& layout() const { return ElementsInfo::getInstance(); }

    // Puts a piece at the position the layout gives for a name such as "Dealer/card1" and makes it
    // the table's topmost child.
    void add(std::shared_ptr<rt::DisplayObject> object, const std::string& element) {
        const rt::Point at = layout().place(element);
        object->setPosition(at.x, at.y);
        table->addChild(std::move(object));
    }

    // The dealer's and the player's banners, the player's picture square and, when asked, the bet area.
    void backdrop(bool betArea) {
        auto& assets = IterativeAssetManager::getInstance();
        auto dealer = assets.getImage("dealerprofile");
        dealer->setWidth(480);
        add(dealer, "Dealer/panel");
        auto player = assets.getImage("playerprofile");
        player->setWidth(480);
        add(player, "newPlayer/panel");
        auto square = std::make_shared<rt::Quad>(100, 100, 0x000000);
        add(square, "newPlayer/profilepic");
        auto male = assets.getImage("Male");
        // The picture gets the same 100 by 100 size and place as the black square added before it,
        // and so lies over it.
        male->setWidth(100);
        male->setHeight(100);
        add(male, "newPlayer/profilepic");
        if (betArea) add(assets.getImage("pokersymbol"), "antePPsymbol");
    }

    void dealFaces(const std::string& cards, const std::string& side) {
        const auto read = CardUtil::getCards(cards);
        for (size_t i = 0; i < read.size(); ++i) {
            // Layout names count cards from 1 and the vector from 0, so the first card read from
            // "h1,d1,s7" goes to "newPlayer/card1".
            add(CustomCard::manufacture(read[i], 80, 112), side + "/card" + std::to_string(i + 1));
        }
    }

    void shoot(const std::string& name) {
        const std::string path = std::string(HC_SCREENSHOT_DIR) + "/" + name + ".png";
        std::string error;
        // A failed ASSERT returns from shoot but not from the test that called it, so the cleanUp
        // calls after a shot still run.
        ASSERT_TRUE(renderer().screenshot(display(), path, &error)) << error;
        EXPECT_TRUE(std::filesystem::exists(path));
    }

    std::shared_ptr<rt::Sprite> scene;
    std::shared_ptr<TableVw> table;
};

TEST_F(GalleryTest, ThreeCardsFaceUp) {
    backdrop(true);
    dealFaces("h1,d1,s7", "newPlayer");
    dealFaces("s13,h12,c9", "Dealer");
    shoot("table_gallery_cards");
}

TEST_F(GalleryTest, ACardHalfTurned) {
    backdrop(true);
    const auto read = CardUtil::getCards("h1,d1,s7");
    for (size_t i = 0; i < read.size(); ++i) {
        auto face = CustomCard::manufacture(read[i], 80, 112);
        add(face, "newPlayer/card" + std::to_string(i + 1));
        // Turned as the table turns a face: mirrored, then back to a scale of 1 over half a second.
        face->setScaleX(-1);
        rt::Tweens::tween(face, 0.5, rt::Transition::Linear)->animate("scaleX", 1);
    }
    // At 375 of 500 ms a linear turn is three quarters done: -1 + 2 x 0.75 = 0.5, so the faces are
    // past edge-on, no longer mirrored and at half their width.
    loop().advance(375);
    shoot("table_gallery_card_turning");
}

TEST_F(GalleryTest, TheAntePanelWithItsCountdown) {
    backdrop(true);
    auto panel = std::make_shared<AnteRoundPanel>(table, 100);
    add(panel, "anteRoundPanel");
    panel->anteBetStepper()->increment();
    auto countdown = std::make_shared<NewCountDownView>(0, 10, " Ante Time :");
    add(countdown, "newTimetext");
    // Time passes before the shot so that the countdown is caught on its way and not at its
    // starting figure.
    loop().advance(6000);
    shoot("table_gallery_ante");
    panel->cleanUp();
}

TEST_F(GalleryTest, ThePlayPanelWithItsCountdown) {
    backdrop(true);
    // The dealer's three cards lie face down here, since the player chooses between play and fold
    // before they are shown.
    for (int i = 1; i <= 3; ++i) {
        auto back = IterativeAssetManager::getInstance().getImage("close_card");
        add(back, "Dealer/card" + std::to_string(i));
    }
    dealFaces("h1,d1,s7", "newPlayer");
    auto panel = std::make_shared<PlayRoundPanel>(table);
    add(panel, "playRoundPanel");
    auto countdown = std::make_shared<CountDownView>(1, 10, "Play Time: ");
    add(countdown, "timetext");
    loop().advance(3000);
    shoot("table_gallery_play");
    panel->cleanUp();
}

TEST_F(GalleryTest, ThePayoutOfAWinAndOfALoss) {
    // The four figures are the results of the ante, the play bet, the pair plus and the ante
    // bonus, in that order, as text with the sign included.
    for (const auto& [name, wins] :
         {std::pair{"table_gallery_payout_win", std::vector<std::string>{"100", "100", "600", "0"}},
          std::pair{"table_gallery_payout_loss", std::vector<std::string>{"-100", "-100", "-200", "0"}}}) {
        // The second pass needs an empty table, or the first payout would still be in its picture.
        // The new table replaces the old one in the member, so TearDown disposes the one in use.
        table->dispose();
        table->removeFromParent(true);
        table = std::make_shared<TableVw>();
        scene->addChild(table);
        backdrop(false);
        dealFaces("s13,h12,c9", "Dealer");
        dealFaces("h1,d1,s7", "newPlayer");
        auto payout = std::make_shared<ThreeCPPlayerSettlementVw>(wins);
        // Only the height comes from the layout; the payout starts at the table's left edge.
        payout->setPosition(0, layout().y("payOut"));
        table->addChild(payout);
        loop().advance(2000);
        shoot(name);
        payout->cleanUp();
    }
}

TEST_F(GalleryTest, TheStartCountdown) {
    backdrop(true);
    // This call has to come first, because it creates the view that is moved below.
    table->onCountDownTimer(0, 5, "Game Starts in");
    // The table base places it at the play-round line; the start countdown stands at newTimetext.
    add(table->countDownView(), "newTimetext");
    loop().advance(1000);
    shoot("table_gallery_countdown");
}

TEST_F(GalleryTest, TheChipsBoxOverThePlayersPicture) {
    backdrop(true);
    // Signing in comes before the chips box is built, so that there is a balance for it to show.
    signIn(12500);
    add(std::make_shared<PlayerChipsVw>(100, 100), "newPlayer/profilepic");
    shoot("table_gallery_chips_box");
}

TEST_F(GalleryTest, AProfilePictureFromTheSocialGraph) {
    backdrop(true);
    ProfilePic pic;
    auto owner = std::make_shared<int>(0);
    std::shared_ptr<rt::Texture> bitmap;
    pic.getProfilePic(
        "1000123", 100, 100, "Male",
        ProfilePic::Callback(owner, [&bitmap](const ProfilePic::Picture& p) { bitmap = p.bitmap; }), 100);
    // The picture comes over a real connection, so this waits for the answer instead of advancing
    // by a fixed time. The ASSERT ends the test before an image is built on a null texture.
    ASSERT_TRUE(loop().runUntil([&] { return bitmap != nullptr; }, tabletest::kWaitMs));
    auto image = std::make_shared<rt::Image>(bitmap);
    add(image, "newPlayer/profilepic");
    shoot("table_gallery_profile_pic");
}

}  // namespace
