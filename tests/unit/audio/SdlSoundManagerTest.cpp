/*
 * Exercises the SDL_mixer sound manager in two modes. SilentSounds keeps the default options, so
 * plays exist only as timings on a manual clock and the test decides when they end. PlayingSounds
 * turns on real mixer channels, whose end is reported from the audio thread and takes effect when
 * the loop runs. LongSounds builds on that with a decoded-bytes limit of zero, which sends sounds
 * to the music stream first and to channels when it is taken. Channel and music volumes are read
 * from SDL_mixer itself, to be compared with the volumes that were requested.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "TestWav.h"
#include "audio/SdlSoundManager.h"
#include "core/Loop.h"
#include "core/Trace.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Gives an empty vector both when no sample directory was set at build time and when the file
// cannot be opened, since a failed stream is at its end at once. The caller treats empty as a
// reason to skip.
Bytes readSample(const std::string& name) {
#ifdef HC_TEST_SOUND_DIR
    std::ifstream in(std::string(HC_TEST_SOUND_DIR) + "/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
#else
    (void)name;
    return {};
#endif
}

// The suite runs with SDL_AUDIODRIVER=dummy: the output is silent and plays are timed on the loop clock.
struct SilentSounds : ::testing::Test {
    // Declaration order matters: the loop is built from the clock and the manager from the loop,
    // and destruction runs the other way, so the manager goes before the loop it was given. The
    // trace capture also stands before the manager and outlives it.
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::Loop loop{clock};
    rt::TraceCapture traces;
    rt::SdlSoundManager sounds{loop};

    void registerTone(const std::string& id, double ms) {
        ASSERT_TRUE(sounds.registerSound(id, testwav::tone(ms))) << id;
    }
};

TEST_F(SilentSounds, OutputIsSilentButDecodes) {
    EXPECT_TRUE(sounds.isSilent());
    registerTone("login_music", 400);
    EXPECT_TRUE(sounds.hasSound("login_music"));
    ASSERT_TRUE(sounds.soundLengthMs("login_music"));
    EXPECT_NEAR(*sounds.soundLengthMs("login_music"), 400, 1);
    EXPECT_FALSE(sounds.soundLengthMs("other"));
    // Nothing is ever started on a silent output, so none of the decoded samples are kept.
    EXPECT_EQ(sounds.decodedBytes(), 0u);
}

// An encoded file and the range its decoded length must fall in, as encoders need not keep the
// exact length.
struct EncodedSample {
    const char* name;
    double minMs;
    double maxMs;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const EncodedSample& s, std::ostream* os) {
    *os << s.name;
}

class EncodedFormats : public SilentSounds, public ::testing::WithParamInterface<EncodedSample> {};

TEST_P(EncodedFormats, DecodeInMemoryWithTheirLength) {
    Bytes bytes = readSample(GetParam().name);
    if (bytes.empty()) GTEST_SKIP() << "no " << GetParam().name << " sample (sox missing at build time)";
    auto result = sounds.registerSound("cue", bytes);
    ASSERT_TRUE(result) << result.error();
    ASSERT_TRUE(sounds.soundLengthMs("cue"));
    EXPECT_GE(*sounds.soundLengthMs("cue"), GetParam().minMs);
    EXPECT_LE(*sounds.soundLengthMs("cue"), GetParam().maxMs);
}

// 250 ms tones; MP3 encoders pad the stream, so its decoded length runs a little longer.
INSTANTIATE_TEST_SUITE_P(Samples, EncodedFormats,
                         ::testing::Values(EncodedSample{"tone.ogg", 249, 251},
                                           EncodedSample{"tone.mp3", 249, 330}),
                         [](const auto& p) { return std::string(p.param.name).substr(5); });

TEST_F(SilentSounds, UndecodableBytesFailClearlyAndKeepTheOldSound) {
    registerTone("bg_score", 100);
    Bytes wav = testwav::tone(100);
    Bytes truncated(wav.begin(), wav.begin() + 20);
    Bytes text = {'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'};
    for (const Bytes& bad : {Bytes{}, truncated, text}) {
        // Cleared in each round, so the trace checked below must come from this failed attempt and
        // not from an earlier one.
        traces.clear();
        auto result = sounds.registerSound("bg_score", bad);
        EXPECT_FALSE(result);
        EXPECT_NE(result.error().find("\"bg_score\""), std::string::npos) << result.error();
        EXPECT_TRUE(traces.contains("sound \"bg_score\" not registered"));
        auto failedNew = sounds.registerSound("fresh", bad);
        EXPECT_FALSE(failedNew);
        EXPECT_FALSE(sounds.hasSound("fresh"));
    }
    // After three failed attempts to replace it, the first registration still answers with its own
    // length.
    ASSERT_TRUE(sounds.soundLengthMs("bg_score"));
    EXPECT_NEAR(*sounds.soundLengthMs("bg_score"), 100, 1);
}

TEST_F(SilentSounds, UnknownIdPlaysNothingAndIsTracedOnce) {
    sounds.playSound("game_waiting", 1, 1, -1);
    sounds.playSound("game_waiting");
    EXPECT_FALSE(sounds.isPlaying("game_waiting"));
    EXPECT_EQ(sounds.activePlays(), 0u);
    // Two plays of the unknown id leave one trace, so a sound requested again and again does not
    // flood the log.
    EXPECT_EQ(traces.count("no sound registered as \"game_waiting\""), 1u);

    registerTone("game_waiting", 100);
    sounds.playSound("game_waiting");
    EXPECT_TRUE(sounds.isPlaying("game_waiting"));
    sounds.unregisterSound("game_waiting");
    EXPECT_FALSE(sounds.isPlaying("game_waiting"));
    sounds.playSound("game_waiting");
    // Registering and then unregistering the id arms the notice again: the count was 1 after the
    // first two plays and becomes 2 with this one.
    EXPECT_EQ(traces.count("no sound registered as \"game_waiting\""), 2u);
}

TEST_F(SilentSounds, PlayLastsItsLengthTimesRepetitionsOnTheLoopClock) {
    registerTone("train_steam", 250);
    registerTone("ting", 100);
    // The lengths are read back because a tone holds whole frames: 250 ms at 22050 Hz is 5512.5
    // frames, rounded to 5513, slightly over 250 ms. Fixed numbers would miss the half-millisecond
    // checks below.
    double steam = *sounds.soundLengthMs("train_steam");
    double ting = *sounds.soundLengthMs("ting");
    sounds.playSound("train_steam", 1, 3);
    sounds.playSound("ting", 0.5, 0);  // below 1 plays once
    EXPECT_TRUE(sounds.isPlaying("train_steam"));
    EXPECT_TRUE(sounds.isPlaying("ting"));
    loop.advance(ting - 0.5);
    EXPECT_TRUE(sounds.isPlaying("ting"));
    loop.advance(0.5);
    EXPECT_FALSE(sounds.isPlaying("ting"));
    // The clock already stands at the length of ting, so this stops 0.5 ms before three lengths of
    // train_steam. With lengths of 250 and 100 that is 100 + 649.5 = 749.5, and the last step
    // reaches 750.
    loop.advance(3 * steam - ting - 0.5);
    EXPECT_TRUE(sounds.isPlaying("train_steam"));
    loop.advance(0.5);
    EXPECT_FALSE(sounds.isPlaying("train_steam"));
}

TEST_F(SilentSounds, StopOneIdStopsEveryPlayOfItOnly) {
    registerTone("a", 1000);
    registerTone("b", 1000);
    sounds.playSound("a");
    sounds.playSound("a");
    sounds.playSound("b");
    // Plays of one id overlap and are counted separately; a second play does not replace the
    // first.
    EXPECT_EQ(sounds.activePlays(), 3u);
    sounds.stopSound("a");
    EXPECT_FALSE(sounds.isPlaying("a"));
    EXPECT_TRUE(sounds.isPlaying("b"));
    // Stopping an id that has no plays, or is not registered at all, is allowed and changes
    // nothing.
    sounds.stopSound("not_playing");
    sounds.stopAllSounds();
    EXPECT_FALSE(sounds.isPlaying("b"));
    EXPECT_EQ(sounds.activePlays(), 0u);
    sounds.playSound("a");  // still registered after a stop
    EXPECT_TRUE(sounds.isPlaying("a"));
}

TEST_F(SilentSounds, ReRegisteringStopsTheOldPlays) {
    registerTone("bg_score", 1000);
    sounds.playSound("bg_score", 1, 9999);
    registerTone("bg_score", 200);
    // The 9999 repetitions belonged to the replaced sound. They end with it, and the new sound
    // does not start by itself.
    EXPECT_FALSE(sounds.isPlaying("bg_score"));
}

TEST_F(SilentSounds, MuteSilencesPlayingAndLaterSoundsUntilUnmuted) {
    registerTone("bg_score", 1000);
    registerTone("train_horn1", 1000);
    sounds.playSound("bg_score", 0.5, 9999);
    sounds.muteAll();
    EXPECT_TRUE(sounds.isMuted());
    sounds.playSound("train_horn1", 0.8);
    EXPECT_TRUE(sounds.isPlaying("train_horn1"));  // muted plays still run their course
    // The volume reported is the one in effect, hence zero while muted. The requested volume is
    // kept apart from it, which is how unmuting can bring back 0.5 and 0.8, the latter for a play
    // that began muted.
    EXPECT_EQ(sounds.playingVolume("bg_score"), 0.0);
    EXPECT_EQ(sounds.playingVolume("train_horn1"), 0.0);
    sounds.unmuteAll();
    EXPECT_FALSE(sounds.isMuted());
    EXPECT_EQ(sounds.playingVolume("bg_score"), 0.5);
    EXPECT_EQ(sounds.playingVolume("train_horn1"), 0.8);
}

TEST_F(SilentSounds, VolumesAreClamped) {
    registerTone("x", 1000);
    sounds.playSound("x", 3.0);
    EXPECT_EQ(sounds.playingVolume("x"), 1.0);
    sounds.playSound("x", -2.0);
    // The first play of x is still running at volume 1, so this answer comes from the newer play.
    EXPECT_EQ(sounds.playingVolume("x"), 0.0);
}

// The channel path: the dummy driver consumes channels at the real rate, so the mixer's finish notice
// comes on its audio thread and must reach is-playing through the loop.
template <size_t KeepDecodedBytes>
struct PlayingSounds : ::testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::Loop loop{clock};
    rt::TraceCapture traces;
    // The options are built by a lambda called on the spot, because the manager takes them at
    // construction and two fields differ from the defaults. The template argument sets how many
    // decoded bytes may be kept.
    rt::SdlSoundManager sounds{loop, [] {
                                   rt::SdlSoundManager::Options o;
                                   o.playOnDummyDriver = true;
                                   o.keepDecodedBytes = KeepDecodedBytes;
                                   return o;
                               }()};

    // Lists the volumes of the busy channels in ascending channel order, which the expected
    // vectors rely on. Passing -1 makes both mixer calls queries that change nothing. SDL_mixer
    // volumes run from 0 to 128, so a requested 0.5 shows as 64 and 1 as 128.
    static std::vector<int> channelVolumes() {
        std::vector<int> volumes;
        for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch) {
            if (Mix_Playing(ch)) volumes.push_back(Mix_Volume(ch, -1));
        }
        return volumes;
    }
};
using ChannelSounds = PlayingSounds<rt::SdlSoundManager::Options{}.keepDecodedBytes>;

TEST_F(ChannelSounds, FinishNoticeFromTheAudioThreadEndsThePlayOnTheLoop) {
    ASSERT_FALSE(sounds.isSilent());
    ASSERT_TRUE(sounds.registerSound("ting", testwav::tone(20)));
    sounds.playSound("ting");
    EXPECT_TRUE(sounds.isPlaying("ting"));
    // The manual clock does not end this play. The notice has to pass from the audio thread to the
    // loop, so the loop must keep running until it arrives; sleeping alone would leave isPlaying
    // true.
    EXPECT_TRUE(loop.runUntil([&] { return !sounds.isPlaying("ting"); }, 10000));
}

TEST_F(ChannelSounds, ShortSoundsStayDecodedBetweenPlays) {
    ASSERT_TRUE(sounds.registerSound("ting", testwav::tone(20)));
    size_t decoded = sounds.decodedBytes();
    EXPECT_GT(decoded, 0u);
    sounds.playSound("ting");
    EXPECT_TRUE(loop.runUntil([&] { return !sounds.isPlaying("ting"); }, 10000));
    // An unchanged count shows that the sound falls under the default limit and that its samples
    // are neither dropped at the end of a play nor decoded a second time.
    EXPECT_EQ(sounds.decodedBytes(), decoded);
}

// Every sound counts as long here: kept encoded, played from the mixer's stream while it is free and
// decoded onto a channel otherwise, let go when its play has ended, however it ended, and playing by
// the same rules all along.
struct LongSounds : PlayingSounds<0> {
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can count
    // on real output and on both sounds being registered.
    void SetUp() override {
        ASSERT_FALSE(sounds.isSilent());
        ASSERT_TRUE(sounds.registerSound("bg_score", testwav::tone(400)));
        ASSERT_TRUE(sounds.registerSound("ting", testwav::tone(300)));
    }
    // SDL_mixer has a single music stream, separate from its channels, so a streamed play shows
    // here and not in channelVolumes.
    static bool streaming() { return Mix_PlayingMusic() != 0; }
};

TEST_F(LongSounds, PlayFromTheStreamAndAreDecodedOnlyWhenItIsTaken) {
    EXPECT_EQ(sounds.decodedBytes(), 0u);
    ASSERT_TRUE(sounds.soundLengthMs("bg_score"));
    EXPECT_NEAR(*sounds.soundLengthMs("bg_score"), 400, 1);

    sounds.playSound("bg_score");
    EXPECT_TRUE(streaming());
    EXPECT_EQ(sounds.decodedBytes(), 0u);
    // An overlapping play, and another long sound, find the stream taken.
    sounds.playSound("bg_score", 0.5);
    sounds.playSound("ting");
    EXPECT_EQ(sounds.activePlays(), 3u);
    // Three plays are active but two channels are busy: the first bg_score is on the stream. The
    // second bg_score, at 0.5, gives 64 and ting, at full volume, gives 128.
    EXPECT_EQ(channelVolumes(), (std::vector<int>{64, 128}));
    EXPECT_GT(sounds.decodedBytes(), 0u);
    EXPECT_TRUE(loop.runUntil([&] { return sounds.activePlays() == 0; }, 10000));
    EXPECT_FALSE(streaming());
    // The decoded copies lasted only as long as the plays that needed them, so the count returns
    // to where it began.
    EXPECT_EQ(sounds.decodedBytes(), 0u);
    // The stream is free again for the next long sound.
    sounds.playSound("ting");
    EXPECT_TRUE(streaming());
    EXPECT_TRUE(channelVolumes().empty());
    sounds.stopAllSounds();
}

TEST_F(LongSounds, StoppedOrDisplacedPlaysLetWhatTheyHoldGo) {
    // ANY_CHANNEL leaves the choice to the manager, which takes the free stream. An explicit
    // number, 3 in the table below, forces that channel even though the stream is free.
    constexpr int kAny = rt::SoundManager::ANY_CHANNEL;
    struct Ending {
        const char* name;
        int channel;
        std::function<void(rt::SdlSoundManager&)> end;
        bool tingPlays;
    };
    // Each row starts bg_score on a channel or on the stream and ends it in one way. Only the row
    // that puts ting on the same channel leaves something playing afterwards.
    const Ending endings[] = {
        {"on a channel, stop the id", 3, [](rt::SdlSoundManager& s) { s.stopSound("bg_score"); }, false},
        {"on a channel, stop all", 3, [](rt::SdlSoundManager& s) { s.stopAllSounds(); }, false},
        {"on a channel, another sound on it", 3,
         [](rt::SdlSoundManager& s) { s.playSound("ting", 1, 9999, 3); }, true},
        {"on a channel, registered again", 3,
         [](rt::SdlSoundManager& s) { s.registerSound("bg_score", testwav::tone(400)); }, false},
        {"streamed, stop the id", kAny, [](rt::SdlSoundManager& s) { s.stopSound("bg_score"); }, false},
        {"streamed, stop all", kAny, [](rt::SdlSoundManager& s) { s.stopAllSounds(); }, false},
        {"streamed, registered again", kAny,
         [](rt::SdlSoundManager& s) { s.registerSound("bg_score", testwav::tone(400)); }, false},
        {"streamed, unregistered", kAny, [](rt::SdlSoundManager& s) { s.unregisterSound("bg_score"); },
         false},
    };
    for (const auto& e : endings) {
        SCOPED_TRACE(e.name);
        // The unregistering row removes bg_score, so a row that follows it needs the sound
        // registered again.
        if (!sounds.hasSound("bg_score")) {
            ASSERT_TRUE(sounds.registerSound("bg_score", testwav::tone(400)));
        }
        // 9999 repetitions of 400 ms last over an hour, so nothing but the row's own action can
        // end the play during the test.
        sounds.playSound("bg_score", 1, 9999, e.channel);
        ASSERT_TRUE(sounds.isPlaying("bg_score"));
        EXPECT_EQ(streaming(), e.channel == kAny);
        e.end(sounds);
        EXPECT_FALSE(sounds.isPlaying("bg_score"));
        EXPECT_FALSE(streaming());
        EXPECT_EQ(sounds.isPlaying("ting"), e.tingPlays);
        EXPECT_EQ(sounds.decodedBytes() > 0, e.tingPlays);  // only what still plays stays decoded
        sounds.stopAllSounds();
        EXPECT_EQ(sounds.decodedBytes(), 0u);
    }
}

TEST_F(LongSounds, MuteHoldsForTheStreamToo) {
    sounds.muteAll();
    sounds.playSound("bg_score", 0.5, 9999);
    ASSERT_TRUE(streaming());
    // The stream starts after muteAll, so the mute must be applied at the start of a play and not
    // just to plays already running. Passing -1 reads the music volume without setting it.
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    sounds.playSound("ting", 1, 9999);
    EXPECT_EQ(channelVolumes(), (std::vector<int>{0}));
    sounds.unmuteAll();
    // The stream returns to its requested 0.5 of 128, and the sound that went to a channel returns
    // to full volume.
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    EXPECT_EQ(channelVolumes(), (std::vector<int>{128}));
    EXPECT_EQ(sounds.playingVolume("bg_score"), 0.5);
    sounds.stopAllSounds();
    EXPECT_FALSE(streaming());
}

TEST_F(ChannelSounds, MuteSetsChannelVolumesAndLaterPlaysStartSilent) {
    ASSERT_TRUE(sounds.registerSound("bg_score", testwav::tone(500)));
    ASSERT_TRUE(sounds.registerSound("train_horn1", testwav::tone(500)));
    sounds.playSound("bg_score", 0.5, 9999);
    EXPECT_EQ(channelVolumes(), (std::vector<int>{64}));
    sounds.muteAll();
    sounds.playSound("train_horn1", 1, 9999);
    EXPECT_EQ(channelVolumes(), (std::vector<int>{0, 0}));
    sounds.unmuteAll();
    // Each channel gets back its own requested volume, including the one started while muted.
    EXPECT_EQ(channelVolumes(), (std::vector<int>{64, 128}));
    sounds.stopSound("bg_score");
    EXPECT_FALSE(sounds.isPlaying("bg_score"));
    EXPECT_EQ(channelVolumes(), (std::vector<int>{128}));
    sounds.stopAllSounds();
    loop.advance(0);  // the halt notices are taken in and must not end anything started since
    sounds.playSound("bg_score", 1, 9999);
    // Gives a late halt notice another chance to be handled. The new play may sit on the same
    // channel number as a halted one, so a notice matched by number alone would end it wrongly.
    loop.advance(0);
    EXPECT_TRUE(sounds.isPlaying("bg_score"));
    EXPECT_EQ(channelVolumes().size(), 1u);
}

}  // namespace
