// The table heard, through the recording sound manager: the lobby loads the packaged game sounds in
// the background, and every cue of the table then plays a registered sound -- the train loop when the
// room is built, the waiting cue with each countdown, the payout fanfare for a hand won (stopped when
// the payout is cleared) -- also when the player is at the table before the sounds are in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/RecordingSoundManager.h"
#include "audio/SoundDirector.h"
#include "controls/AnteRoundPanel.h"
#include "controls/PlayRoundPanel.h"
#include "core/Trace.h"
#include "utils/IterativeAssetManager.h"
#include "utils/MainElementsInfo.h"
#include "views/LobbyScreenVw.h"
#include "views/game/tableview/ThreeCPPlayerSettlementVw.h"

#include "TableFlowFixture.h"

namespace tableflowtest {
namespace {

class TableSoundsTest : public TableFlowFixture {
protected:
    void SetUp() override {
        TableFlowFixture::SetUp();
        if (IsSkipped()) return;
        IterativeAssetManager::getInstance().setSoundManager(&heard);
        SoundDirector::getInstance().setSoundOutput(&heard);
        ConfigSettings::getInstance().setValue(SoundDirector::REMAINING_AUDIO_SETTING,
                                               "assets/audio/remaining");
        MainElementsInfo::resetInstance();
    }

    void TearDown() override {
        for (auto& lobby : lobbies) lobby->removeFromParent(true);
        lobbies.clear();
        SoundDirector::getInstance().stopAllSounds();
        SoundDirector::getInstance().setSoundOutput(nullptr);
        IterativeAssetManager::getInstance().setSoundManager(nullptr);
        ConfigSettings::getInstance().clearValue(SoundDirector::REMAINING_AUDIO_SETTING);
        TableFlowFixture::TearDown();
    }

    // The lobby as navigation builds it.
    void buildLobby() {
        auto lobby = std::make_shared<LobbyScreenVw>();
        stage().addChild(lobby);
        lobby->postConstruct();
        lobbies.push_back(lobby);
    }

    size_t logged(const std::string& line) const {
        return static_cast<size_t>(std::count(heard.log().begin(), heard.log().end(), line));
    }

    rt::RecordingSoundManager heard;
    std::vector<std::shared_ptr<LobbyScreenVw>> lobbies;
};

TEST_F(TableSoundsTest, TheLobbyLoadsTheGameSoundsAndEveryCueOfTheTableIsHeard) {
    decks->push("h7,d7,c7", "s12,h2,d4");  // three of a kind against a dealer who qualifies
    decks->push("h2,d5,c9", "s12,h13,d4");
    rt::TraceCapture traces;
    buildLobby();
    ASSERT_FALSE(SoundDirector::getInstance().soundsInitialised()) << "the sounds load in the background";
    // Straight from the lobby to the table, sounds loaded or not.
    enterRoom();
    auto& sounds = SoundDirector::getInstance();
    for (int frame = 0; frame < 400 && !sounds.soundsInitialised(); ++frame) run(5, 5);
    ASSERT_TRUE(sounds.soundsInitialised());
    EXPECT_TRUE(heard.isPlaying(SoundDirector::TRAIN_RUN_SLOW_LOOP));
    EXPECT_TRUE(heard.isPlaying(SoundDirector::GAME_WAITING));
    heard.finish(SoundDirector::GAME_WAITING);
    run(5000);
    EXPECT_TRUE(heard.isPlaying(SoundDirector::GAME_WAITING)) << "the ante countdown";
    heard.finish(SoundDirector::GAME_WAITING);

    press(table->anteRoundPanel()->submitButton());
    settle();
    run(3000);
    EXPECT_TRUE(heard.isPlaying(SoundDirector::GAME_WAITING)) << "the play countdown";
    press(table->playRoundPanel()->playBtn());
    settle();
    ASSERT_NE(table->settlementPopup(), nullptr);
    ASSERT_GT(table->settlementPopup()->totalChips, 0);
    EXPECT_TRUE(heard.isPlaying(SoundDirector::PAY_OUT_DANCE));
    EXPECT_EQ(logged("play pay_out 1 1"), 1u);
    // Cleared for the next hand, the payout stops its fanfare.
    run(10000);
    EXPECT_EQ(table->settlementPopup(), nullptr);
    EXPECT_EQ(logged("stop pay_out"), 1u);
    EXPECT_FALSE(heard.isPlaying(SoundDirector::PAY_OUT_DANCE));

    // A hand lost is paid out without it.
    ASSERT_NE(table->anteRoundPanel(), nullptr);
    press(table->anteRoundPanel()->submitButton());
    settle();
    run(3000);
    press(table->playRoundPanel()->foldBtn());
    settle();
    ASSERT_NE(table->settlementPopup(), nullptr);
    EXPECT_LT(table->settlementPopup()->totalChips, 0);
    EXPECT_EQ(logged("play pay_out 1 1"), 1u);

    // Back in the lobby, nothing is queued or registered a second time.
    leaveRoom();
    heard.clearLog();
    buildLobby();
    run(1000);
    for (const auto& line : heard.log()) EXPECT_NE(line.rfind("register ", 0), 0u) << line;
    EXPECT_FALSE(traces.contains("Attempt to load the same asset twice"));
    EXPECT_FALSE(IterativeAssetManager::getInstance().isLoading());
}

}  // namespace
}  // namespace tableflowtest
