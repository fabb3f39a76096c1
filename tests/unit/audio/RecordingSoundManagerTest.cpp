/*
 * Pins down the sound manager that writes commands to a text log in place of playing them. The
 * tests issue commands and compare the log, then check the state kept beside it: what is playing,
 * whether it is muted, and registration failures set up in advance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/RecordingSoundManager.h"

namespace {

const std::vector<std::uint8_t> someBytes{1, 2, 3};

TEST(RecordingSoundManager, RecordsCommandsInOrder) {
    rt::RecordingSoundManager sounds;
    EXPECT_TRUE(sounds.registerSound("login_music", someBytes));
    sounds.playSound("login_music", 1, 999);
    sounds.playSound("train_run_slow_loop", 0.7, 3);
    sounds.playSound("game_waiting", 1, 1, 2);
    sounds.playSound("train_steam");
    sounds.stopSound("x");
    sounds.stopAllSounds();
    sounds.muteAll();
    sounds.unmuteAll();
    sounds.unregisterSound("login_music");
    // Omitted arguments are logged with their defaults, so train_steam gives "1 1", while a
    // channel shows only when it was passed, as in "1 1 2". Ids that were never registered are
    // logged as well.
    EXPECT_EQ(sounds.log(),
              (std::vector<std::string>{"register login_music", "play login_music 1 999",
                                        "play train_run_slow_loop 0.7 3", "play game_waiting 1 1 2",
                                        "play train_steam 1 1", "stop x", "stopAll", "mute true",
                                        "mute false", "unregister login_music"}));
}

TEST(RecordingSoundManager, KeepsPlayingAndMuteStateForCallersThatAsk) {
    rt::RecordingSoundManager sounds;
    sounds.setSoundLength("bg_score", 2500);
    sounds.registerSound("bg_score", someBytes);
    sounds.playSound("unknown");
    EXPECT_FALSE(sounds.isPlaying("unknown"));
    sounds.playSound("bg_score");
    EXPECT_TRUE(sounds.isPlaying("bg_score"));
    EXPECT_EQ(sounds.soundLengthMs("bg_score"), 2500);
    // No clock runs here, so a test ends a play itself to imitate a sound reaching its end.
    sounds.finish("bg_score");
    EXPECT_FALSE(sounds.isPlaying("bg_score"));
    sounds.playSound("bg_score");
    sounds.stopAllSounds();
    EXPECT_FALSE(sounds.isPlaying("bg_score"));
    sounds.muteAll(true);
    EXPECT_TRUE(sounds.isMuted());
}

TEST(RecordingSoundManager, ScriptedRegistrationFailure) {
    rt::RecordingSoundManager sounds;
    EXPECT_FALSE(sounds.registerSound("empty", {}));
    sounds.setRegistrationError("broken");
    auto result = sounds.registerSound("a", someBytes);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error(), "broken");
    EXPECT_FALSE(sounds.hasSound("a"));
    // The log holds the attempt and not its outcome, so failed registrations appear too.
    EXPECT_EQ(sounds.log(), (std::vector<std::string>{"register empty", "register a"}));
}

}  // namespace
