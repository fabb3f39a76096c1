/*
 * Checks the table view on its own: which signal listeners its disposal clears, when a countdown
 * appears and where, and that added content keeps its coordinates. The signal hub and the sound
 * director are singletons shared by the tests, so each test disposes its tables and takes its
 * sound recorder back. Time is moved by hand through the fixture's loop.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/RecordingSoundManager.h"
#include "audio/SoundDirector.h"
#include "signals/GameProxySignals.h"
#include "ui/Header.h"
#include "unit/table/TableFixture.h"
#include "views/game/tableview/NewCountDownView.h"
#include "views/game/tableview/TableVw.h"

namespace {

using tabletest::TableFixture;

class TableVwTest : public TableFixture {};

TEST_F(TableVwTest, DisposingDropsTheTableGameListenersAndLeavesTheNextTableFree) {
    auto& hub = GameProxySignals::getInstance();
    int settled = 0;
    auto table = std::make_shared<TableVw>();
    // These listeners are added by the test and not by the table, so the zero counts below show
    // that dispose() clears the signals for everyone.
    hub.matchsettlementSignal.add([&settled] { ++settled; });
    hub.playerLeftSignal.add([](int32_t) {});
    hub.admMsgSignal.add([](int32_t, const std::string&, const std::string&) {});
    int userInfoCalls = 0;
    // The scoped connection ends with the test, so this listener does not stay behind in the
    // shared hub.
    rt::ScopedConnections kept;
    kept += hub.UserInfoSignal.add([&userInfoCalls] { ++userInfoCalls; });

    table->dispose();
    EXPECT_TRUE(table->isTableDisposed());
    EXPECT_EQ(hub.matchsettlementSignal.numListeners(), 0u);
    EXPECT_EQ(hub.playerLeftSignal.numListeners(), 0u);
    EXPECT_EQ(hub.admMsgSignal.numListeners(), 0u);
    // Signals that are not the table game's keep their listeners.
    hub.userInfo();
    EXPECT_EQ(userInfoCalls, 1);

    auto next = std::make_shared<TableVw>();
    hub.matchsettlementSignal.add([&settled] { ++settled; });
    // The new table's game is already listening here. If the second dispose() cleared the signals
    // again, the listener just added would be lost and settled would stay 0; the first listener
    // went with the first dispose(), so the count is 1 and not 2.
    table->dispose();  // a second time changes nothing
    hub.matchsettlement();
    EXPECT_EQ(settled, 1);
    next->dispose();
}

TEST_F(TableVwTest, ACountdownIsPlacedAtTheTimeTextOnlyForSecondsAboveZero) {
    tabletest::setScreen(540, 960);
    rt::RecordingSoundManager sounds;
    auto& director = SoundDirector::getInstance();
    director.setSoundOutput(&sounds);
    // Matches the start of the line, so anything logged after the sound's id is ignored.
    auto cues = [&sounds] {
        return std::count_if(sounds.log().begin(), sounds.log().end(), [](const std::string& line) {
            return line.rfind("play " + SoundDirector::GAME_WAITING, 0) == 0;
        });
    };
    auto table = std::make_shared<TableVw>();
    // Taken before the calls, to show that 0 and -3 seconds add no child, not even one that
    // countDownView() does not report.
    const int parts = table->numChildren();
    table->onCountDownTimer(0, 0, "Game Starts in");
    table->onCountDownTimer(0, -3, "Game Starts in");
    EXPECT_EQ(table->countDownView(), nullptr);
    EXPECT_EQ(table->numChildren(), parts);
    EXPECT_EQ(cues(), 0);

    table->onCountDownTimer(0, 5, "Game Starts in");
    ASSERT_NE(table->countDownView(), nullptr);
    EXPECT_EQ(table->countDownView()->parent(), table.get());
    EXPECT_EQ(cues(), 1);
    director.setSoundOutput(nullptr);
    // The design position (240, 300) under the scales of a 540 x 960 screen: 288 and 337.5.
    EXPECT_DOUBLE_EQ(table->countDownView()->x(), 240 * 1.2);
    EXPECT_DOUBLE_EQ(table->countDownView()->y(), 300 * 1.125);
    loop().advance(1000);
    EXPECT_EQ(table->countDownView()->numberText(), "4");
    table->dispose();
}

TEST_F(TableVwTest, TheTableSitsAtItsOriginWithNoHeaderAndNoScrolling) {
    auto table = std::make_shared<TableVw>();
    stage().addChild(table);
    table->validate();
    ASSERT_NE(table->header(), nullptr);
    EXPECT_FALSE(table->header()->visible());
    auto marker = std::make_shared<rt::Sprite>();
    marker->setPosition(10, 20);
    table->addContent(marker);
    table->validate();
    // The marker keeps (10, 20) on the stage. A header that still took up height, or an inner
    // offset of the table, would show up as a difference here.
    const rt::Point onStage = marker->localToGlobal({0, 0});
    EXPECT_DOUBLE_EQ(onStage.x, 10);
    EXPECT_DOUBLE_EQ(onStage.y, 20);
    EXPECT_EQ(table->verticalScrollPolicy(), rt::ScrollPolicy::Off);
    table->dispose();
}

}  // namespace
