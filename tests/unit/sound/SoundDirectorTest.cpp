// The sound director's cues and groups, heard through the recording sound manager.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/ConfigSettings.h"
#include "audio/RecordingSoundManager.h"
#include "audio/SoundDirector.h"
#include "core/Clock.h"
#include "core/Loop.h"
#include "core/Trace.h"
#include "data/MemorySecureStore.h"
#include "data/PackageFile.h"
#include "display/DisplayRoot.h"
#include "models/localstorage/LocalStorage.h"
#include "models/localstorage/UserSettings.h"
#include "unit/data/TempDir.h"
#include "utils/IterativeAssetManager.h"
#include "utils/SoundAsset.h"

namespace {

using Log = std::vector<std::string>;

// The order matters: the tests turn this list into the exact "register" lines they expect from the
// director's login group, so it must follow the order in which the director registers them.
const std::vector<std::string> kLoginIds = {"bg_score",   "train_horn1", "train_steam", "chain_drop",
                                            "spin_wheel", "wheel_win",   "train_brakes"};
// Each id appears once because the ids also name the .mp3 files of the test package. The
// registration log has nine lines for these eight ids, so it is written out separately instead of
// being built from this list.
const std::vector<std::string> kGameIds = {
    "train_run_slow_loop", "dingdong", "card_shuffleslow", "pay_out", "game_waiting", "ting", "claps",
    "coins_move"};
// Relative to the application directory; as a package URL it becomes
// "app:/assets/audio/remaining", the form in which the asset manager is asked about it.
const std::string kRemainingFolder = "assets/audio/remaining";

// Builds the log the recording manager should hold after a group is registered: {"bg_score"} gives
// "register bg_score". The order of ids is kept, so comparing whole logs checks order as well as
// content.
Log registrations(const std::vector<std::string>& ids) {
    Log out;
    for (const auto& id : ids) out.push_back("register " + id);
    return out;
}

// The game group registers "dingdong" under both of its names.
Log gameGroupRegistrations() {
    return {"register train_run_slow_loop",
            "register dingdong",
            "register dingdong",
            "register card_shuffleslow",
            "register pay_out",
            "register game_waiting",
            "register ting",
            "register claps",
            "register coins_move"};
}

// Drives one director against two recording managers and the process-wide asset manager. Tests
// compare whole logs, so an extra, missing or reordered call to the output fails them.
class SoundDirectorTest : public ::testing::Test {
protected:
    // The rendering context is announced before the asset manager is initialised, because loading
    // depends on it: the last test shows a load refused when the engine in force has none.
    SoundDirectorTest() {
        loop.makeCurrent();
        root.notifyContextCreated();
        assets().init(1, false);
        assets().setSoundManager(&decoder);
        director.setSoundOutput(&out);
    }
    // The asset manager, the settings and the application directory outlive the fixture, so what a
    // test changed in them is undone here. This body runs before the members are destroyed, so the
    // asset manager lets go of the decoder while it still exists. Both folders any test may queue
    // are forgotten, so that a later test can queue them again.
    ~SoundDirectorTest() override {
        assets().removeLoadedAssetPath(rt::PackageFile(kRemainingFolder).url());
        assets().removeLoadedAssetPath(rt::PackageFile("other").url());
        assets().init(1, false);
        assets().setSoundManager(nullptr);
        ConfigSettings::getInstance().clearValue(SoundDirector::REMAINING_AUDIO_SETTING);
        rt::PackageFile::setApplicationDirectory({});
    }

    static IterativeAssetManager& assets() { return IterativeAssetManager::getInstance(); }

    // Puts sounds straight into the asset registry, as a finished load leaves them.
    static void addToRegistry(const std::vector<std::string>& ids) {
        // The three bytes are filler: the tests look at ids and log lines, not at audio content.
        for (const auto& id : ids) {
            assets().addSound(id, std::make_shared<SoundAsset>(id, std::vector<std::uint8_t>{1, 2, 3}));
        }
    }

    // The parent folders are made first because an ofstream does not create them. The stream is a
    // temporary, so the file is closed and complete when the statement ends.
    void writePackageFile(const std::string& relative) {
        auto path = dir.path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << "sound";
    }
    // The game group's folder in a package of its own, named by the packaged setting.
    void packageGameSounds() {
        // With the temporary directory as application directory, the "app:/" folder named by the
        // setting resolves to the files written here and not to the real package.
        rt::PackageFile::setApplicationDirectory(dir.path());
        for (const auto& id : kGameIds) writePackageFile(kRemainingFolder + "/" + id + ".mp3");
        ConfigSettings::getInstance().setValue(SoundDirector::REMAINING_AUDIO_SETTING, kRemainingFolder);
    }
    // Advances the loop in steps of 1 until the load ends, whether it succeeded or stopped. The
    // limit of 5000 frames makes a load that never ends fail the checks that follow instead of
    // hanging the run.
    void runWhileLoading() {
        for (int frame = 0; frame < 5000 && assets().isLoading(); ++frame) loop.advance(1);
    }
    // Both groups registered and the log cleared, as in the lobby of a run with sound on.
    void registerBothGroups() {
        // The registry has to be filled before the director registers anything, since it skips ids
        // it cannot find there. The log is cleared last, so a test sees only what its own cues
        // cause.
        addToRegistry(kLoginIds);
        addToRegistry(kGameIds);
        director.registerLoginSounds();
        director.initAllSounds();
        out.clearLog();
    }

    testutil::TempDir dir;
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    // Members are built in the order declared: the loop takes the clock, and the root takes the
    // loop.
    rt::Loop loop{clock};
    rt::DisplayRoot root{loop, 480, 800};
    // Captures from before the constructor body until the test ends, so a check that a message is
    // absent covers everything the test has done up to that point.
    rt::TraceCapture traces;
    // Decodes for the asset manager's loads, so that out hears only the director.
    rt::RecordingSoundManager decoder;
    rt::RecordingSoundManager out;
    // Declared last so that it is destroyed first, while the output it was given is still alive.
    SoundDirector director;
};

// A "play" line gives id, volume and repetitions: "play bg_score 1 9999" is full volume, 9999
// times. soundsInitialised() stays false because it speaks for the game group alone.
TEST_F(SoundDirectorTest, LoginScreenEntryRegistersTheLoginGroupInOrderThenStartsTheMusic) {
    addToRegistry(kLoginIds);
    director.playLoginScreenEntry();

    Log expected = registrations(kLoginIds);
    expected.push_back("play bg_score 1 9999");
    EXPECT_EQ(out.log(), expected);
    EXPECT_TRUE(out.isPlaying("bg_score"));
    EXPECT_FALSE(director.soundsInitialised());
}

// One cue and the log it must leave. musicPlaying sets whether bg_score runs beforehand, which
// decides whether a "stop bg_score" line may appear, as the two lobby cases show.
struct CueCase {
    std::string name;
    bool musicPlaying;
    std::function<void(SoundDirector&)> cue;
    Log expected;
};

TEST_F(SoundDirectorTest, EveryCuePlaysItsIdsAtTheirVolumesAndRepetitions) {
    // Some cues only stop the music (welcome squawk) and some reach the output not at all (tick),
    // so an empty expected log is a real expectation.
    const std::vector<CueCase> cases = {
        {"lobby, music on",
         true,
         [](auto& d) { d.playLobbyScreenSFX(); },
         {"stop bg_score", "play train_steam 1 1", "play bg_score 1 9999"}},
        {"lobby, music off",
         false,
         [](auto& d) { d.playLobbyScreenSFX(); },
         {"play train_steam 1 1", "play bg_score 1 9999"}},
        {"in game",
         true,
         [](auto& d) { d.playInGameSFX(); },
         {"stop bg_score", "play train_run_slow_loop 0.7 3"}},
        {"game waiting", false, [](auto& d) { d.playGameWaiting(); }, {"play game_waiting 1 1"}},
        {"room selection screen",
         true,
         [](auto& d) { d.playRoomSelectionScreenSFX(); },
         {"stop bg_score", "play train_brakes 1 1", "play bg_score 0.5 1"}},
        {"destination selection",
         false,
         [](auto& d) { d.playDestinationSelectionSFX(); },
         {"play train_steam 1 1"}},
        {"train selected",
         false,
         [](auto& d) { d.playTrainSelectedSFX(); },
         {"play train_steam 1 1", "play train_horn1 0.5 1"}},
        {"room selection", false, [](auto& d) { d.playRoomSelectionSFX(); }, {"play train_brakes 1 2"}},
        {"welcome squawk", true, [](auto& d) { d.playWelcomeSquawk(); }, {"stop bg_score"}},
        {"spin wheel", false, [](auto& d) { d.playSpinWheel(); }, {"play spin_wheel 1 1"}},
        {"wheel win", false, [](auto& d) { d.playWheelWin(); }, {"play wheel_win 1 1"}},
        {"wheel spin", false, [](auto& d) { d.playWheelSpin(); }, {"play spin_wheel 1 5"}},
        {"player joined", true, [](auto& d) { d.playerJoined(); }, {"stop bg_score", "play dingdong 1 1"}},
        {"claps", false, [](auto& d) { d.playClaps(); }, {"play claps 1 1"}},
        {"welcome thud",
         true,
         [](auto& d) { d.playWelcomeThud(); },
         {"stop bg_score", "play chain_drop 1 1"}},
        {"ting", false, [](auto& d) { d.playTing(); }, {"play ting 1 1"}},
        {"tick", true, [](auto& d) { d.playTick(); }, {}},
        {"music on while playing restarts it",
         true,
         [](auto& d) { d.playBgScore(true); },
         {"stop bg_score", "play bg_score 1 9999"}},
        {"music off while silent does nothing", false, [](auto& d) { d.playBgScore(false); }, {}},
    };
    registerBothGroups();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases share one director, so each starts from silence. The first lobby case leaves
        // bg_score playing; without this stop, the "music off" case after it would log an extra
        // "stop bg_score".
        director.stopAllSounds();
        if (c.musicPlaying) director.playBgScore(true);
        // Drops the "stopAll" and music lines of the set-up, leaving only the cue's own calls to
        // compare.
        out.clearLog();
        c.cue(director);
        EXPECT_EQ(out.log(), c.expected);
    }
}

// stopSound traces "before" on every call here but "after" only once it has really stopped
// something. The check that "after" is absent must come before the second half, because the
// capture keeps earlier lines.
TEST_F(SoundDirectorTest, StopSoundStopsOnlyWhatIsPlaying) {
    registerBothGroups();
    director.stopSound("pay_out");
    EXPECT_TRUE(out.log().empty());
    EXPECT_TRUE(traces.contains("before : pay_out"));
    EXPECT_FALSE(traces.contains("after: pay_out"));

    director.playSound("pay_out");
    out.clearLog();
    director.stopSound("pay_out");
    EXPECT_EQ(out.log(), (Log{"stop pay_out"}));
    EXPECT_TRUE(traces.contains("after: pay_out"));
    EXPECT_FALSE(out.isPlaying("pay_out"));
}

TEST_F(SoundDirectorTest, TheGameGroupIsRegisteredOnceInItsOrder) {
    addToRegistry(kGameIds);
    director.initAllSounds();
    EXPECT_EQ(out.log(), gameGroupRegistrations());
    EXPECT_TRUE(director.soundsInitialised());

    out.clearLog();
    // A second call must add nothing, or building the lobby again would register the group twice.
    director.initAllSounds();
    EXPECT_TRUE(out.log().empty());
}

TEST_F(SoundDirectorTest, SoundsMissingFromTheRegistryAreSkippedAndTheirCuesStaySilent) {
    // One of the seven login sounds is present. The other six get a trace line each time they are
    // missed at registration, and neither a "register" line nor an exception.
    addToRegistry({"bg_score"});
    director.playLoginScreenEntry();
    EXPECT_EQ(out.log(), (Log{"register bg_score", "play bg_score 1 9999"}));
    EXPECT_TRUE(traces.contains("SoundDirector : Message = no sound \"train_steam\" in the asset registry"));

    // This cue asks for train_steam and then the music; the missing first sound must not keep the
    // second from playing.
    director.playLobbyScreenSFX();
    EXPECT_FALSE(out.isPlaying("train_steam"));
    EXPECT_TRUE(out.isPlaying("bg_score"));
}

TEST_F(SoundDirectorTest, SoundOffAtStartStillRegistersTheLoginGroupThenMutes) {
    addToRegistry(kLoginIds);
    director.startLoginSounds(false);

    Log expected = registrations(kLoginIds);
    expected.push_back("mute true");
    EXPECT_EQ(out.log(), expected);
    EXPECT_TRUE(out.isMuted());
    EXPECT_FALSE(out.isPlaying("bg_score"));

    // The lobby's cues run muted; the settings panel's switch then makes them heard.
    director.playLobbyScreenSFX();
    // Unmuting is enough to hear the music: bg_score was started while muted and is still playing,
    // so it need not be started again.
    director.unmuteAll();
    director.playSound(SoundDirector::TRAIN_HORN);
    EXPECT_FALSE(out.isMuted());
    EXPECT_TRUE(out.isPlaying("train_horn1"));
    EXPECT_TRUE(out.isPlaying("bg_score"));
}

TEST_F(SoundDirectorTest, SoundOnAtStartIsTheLoginScreenEntry) {
    addToRegistry(kLoginIds);
    director.startLoginSounds(true);
    Log expected = registrations(kLoginIds);
    expected.push_back("play bg_score 1 9999");
    EXPECT_EQ(out.log(), expected);
    EXPECT_FALSE(out.isMuted());
}

TEST_F(SoundDirectorTest, WithoutAnArgumentTheStoredSoundSwitchDecides) {
    addToRegistry(kLoginIds);
    auto& storage = LocalStorage::getInstance();
    storage.setStore(std::make_shared<rt::MemorySecureStore>());
    for (bool soundOn : {false, true}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        UserSettings settings;
        settings.isSoundOn = soundOn;
        storage.setUsersettings(settings);
        // A new director and output for each setting, so that the mute of the first pass cannot
        // reach the second.
        SoundDirector fresh;
        rt::RecordingSoundManager heard;
        fresh.setSoundOutput(&heard);
        fresh.startLoginSounds();
        EXPECT_EQ(heard.isMuted(), !soundOn);
        EXPECT_EQ(heard.isPlaying("bg_score"), soundOn);
        EXPECT_TRUE(heard.hasSound("train_horn1"));
    }
    // The storage is a singleton, so the in-memory store is detached again for the tests that
    // follow.
    storage.setStore(nullptr);
}

// The director remembers the mute itself while it has no output, and applies it when one is
// attached.
TEST_F(SoundDirectorTest, AMuteBeforeTheOutputIsAttachedCarriesOverToIt) {
    SoundDirector early;
    early.muteAll();
    rt::RecordingSoundManager later;
    early.setSoundOutput(&later);
    EXPECT_TRUE(later.isMuted());
    EXPECT_TRUE(early.isMuted());
}

TEST_F(SoundDirectorTest, DeactivationStopsTheMusicAndNothingRestartsItUntilAScreenDoes) {
    registerBothGroups();
    director.playLobbyScreenSFX();
    director.stopAllSounds();
    EXPECT_FALSE(out.isPlaying("bg_score"));
    // Time passes so that any delayed restart would show; "stopAll" as the last log line proves
    // that nothing reached the output after it.
    loop.advance(5000);
    EXPECT_EQ(out.log().back(), "stopAll");

    director.playInGameSFX();
    director.playLobbyScreenSFX();
    EXPECT_TRUE(out.isPlaying("train_run_slow_loop"));
    EXPECT_TRUE(out.isPlaying("bg_score"));
}

TEST_F(SoundDirectorTest, QueuingTheGameGroupLoadsItAndMakesTheTableCuesHeard) {
    packageGameSounds();
    // The group is not queued yet, so this cue is not held: it goes straight to the output, which
    // has no such sound. That is why the expected log opens with this play line and has no second
    // one after the registrations.
    director.playInGameSFX();
    EXPECT_FALSE(out.isPlaying("train_run_slow_loop"));

    director.queueGameSounds();
    // True before the loop has advanced at all: the folder counts as loaded from the moment it is
    // queued.
    EXPECT_TRUE(assets().isPathLoaded("app:/" + kRemainingFolder));
    runWhileLoading();

    ASSERT_TRUE(director.soundsInitialised());
    EXPECT_TRUE(assets().getSound("pay_out"));
    Log expected = {"play train_run_slow_loop 0.7 3"};
    for (const auto& line : gameGroupRegistrations()) expected.push_back(line);
    EXPECT_EQ(out.log(), expected);

    director.playInGameSFX();
    director.playGameWaiting();
    EXPECT_TRUE(out.isPlaying("train_run_slow_loop"));
    EXPECT_TRUE(out.isPlaying("game_waiting"));

    // The lobby built again queues nothing more, registers nothing more and asks the asset manager
    // for nothing it already has.
    out.clearLog();
    director.queueGameSounds();
    EXPECT_FALSE(traces.contains("Attempt to load the same asset twice"));
    EXPECT_FALSE(assets().isLoading());
    EXPECT_TRUE(out.log().empty());
}

// The table can be up before the game sounds, loading in the background from the lobby, are in.
TEST_F(SoundDirectorTest, ACueOfTheGameGroupAskedForWhileItLoadsIsPlayedOnceItIsRegistered) {
    packageGameSounds();
    director.queueGameSounds();
    ASSERT_TRUE(assets().isLoading());
    director.queueGameSounds();  // the lobby built again meanwhile
    director.playInGameSFX();
    director.playGameWaiting();
    director.playGameWaiting();
    director.playSound(SoundDirector::PAY_OUT_DANCE);
    director.stopSound(SoundDirector::PAY_OUT_DANCE);
    director.playSound(SoundDirector::TRAIN_STEAM);  // not of the group: played (or not) at once
    // A held cue already counts as playing for the director, though the output has not heard of
    // it. Stopping a held cue just removes it, so pay_out is neither playing now nor played later.
    EXPECT_TRUE(director.isPlaying("train_run_slow_loop"));
    EXPECT_FALSE(director.isPlaying("pay_out"));
    EXPECT_EQ(out.log(), (Log{"play train_steam 1 1"}));

    out.clearLog();
    runWhileLoading();
    ASSERT_TRUE(director.soundsInitialised());
    // Held cues follow the registrations in the order they were asked for. game_waiting was asked
    // for twice but is played once.
    Log expected = gameGroupRegistrations();
    expected.push_back("play train_run_slow_loop 0.7 3");
    expected.push_back("play game_waiting 1 1");
    EXPECT_EQ(out.log(), expected);
    EXPECT_TRUE(out.isPlaying("train_run_slow_loop"));
    EXPECT_TRUE(out.isPlaying("game_waiting"));
    EXPECT_FALSE(out.isPlaying("pay_out"));
}

TEST_F(SoundDirectorTest, AGameGroupQueuedDuringAnotherLoadIsLoadedAfterIt) {
    packageGameSounds();
    writePackageFile("other/extra.mp3");
    assets().iterativeEnque(rt::PackageFile("other"));
    std::vector<double> otherProgress;
    // Another load is under way with its own progress callback, which must still reach 1 although
    // the game group is queued behind it.
    assets().loadQueue([&otherProgress](double value) { otherProgress.push_back(value); });
    ASSERT_TRUE(assets().isLoading());

    director.queueGameSounds();
    // Waits for the game group itself and not for isLoading(), since two loads run one after the
    // other and the end of the first is not the end of the test.
    for (int frame = 0; frame < 5000 && !director.soundsInitialised(); ++frame) loop.advance(1);

    ASSERT_TRUE(director.soundsInitialised());
    EXPECT_TRUE(assets().getSound("extra"));
    EXPECT_TRUE(assets().getSound("game_waiting"));
    EXPECT_EQ(out.log(), gameGroupRegistrations());
    ASSERT_FALSE(otherProgress.empty());
    EXPECT_EQ(otherProgress.back(), 1);
}

// A sound of the folder already in the registry is a duplicate name, which stops the load part way.
TEST_F(SoundDirectorTest, AGameGroupLoadThatStopsDropsTheHeldCuesAndTheNextLobbyLoadsWhatIsLeft) {
    packageGameSounds();
    // Puts game_waiting in the registry ahead of its file, so the folder's load hits a duplicate
    // name and stops.
    addToRegistry({"game_waiting"});
    director.queueGameSounds();
    director.playGameWaiting();
    director.playInGameSFX();
    EXPECT_TRUE(director.isPlaying("train_run_slow_loop"));
    runWhileLoading();
    EXPECT_TRUE(traces.contains("Duplicate sound name: game_waiting"));
    EXPECT_TRUE(traces.contains("the game sounds stopped loading at"));
    EXPECT_FALSE(director.soundsInitialised());
    // The cue reported as playing a few lines above was only held; it is dropped when the load
    // stops.
    EXPECT_FALSE(director.isPlaying("train_run_slow_loop"));
    // The next step needs this: with nothing left in the queue, the second call would have nothing
    // to take up.
    ASSERT_GT(assets().numQueuedAssets(), 0u);

    // The lobby built again takes up what the stopped load left, without queueing the folder again.
    director.queueGameSounds();
    runWhileLoading();
    EXPECT_FALSE(traces.contains("Attempt to load the same asset twice"));
    ASSERT_TRUE(director.soundsInitialised());
    EXPECT_TRUE(assets().getSound("ting"));
    // The cues held during the stopped load were dropped, not played late.
    EXPECT_EQ(out.log(), gameGroupRegistrations());
    director.playInGameSFX();
    EXPECT_TRUE(out.isPlaying("train_run_slow_loop"));
}

TEST_F(SoundDirectorTest, AGameGroupThatCannotBeLoadedIsTracedAndLeavesTheCuesSilent) {
    // withSetting and engineReady each switch off one precondition of the load; trace is the text
    // that must appear, matched as a fragment, so the reason after "cannot be loaded: " is left
    // open.
    struct Case {
        std::string name;
        bool withSetting;
        bool engineReady;
        std::string trace;
    };
    const std::vector<Case> cases = {
        {"no folder setting", false, true,
         "the packaged settings name no game sound folder (remaining_audio)"},
        {"engine without a rendering context", true, false, "the game sounds cannot be loaded: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        packageGameSounds();
        // packageGameSounds() has just written the setting, so the first case has to take it out
        // again.
        if (!c.withSetting) ConfigSettings::getInstance().clearValue(SoundDirector::REMAINING_AUDIO_SETTING);
        assets().removeLoadedAssetPath(rt::PackageFile(kRemainingFolder).url());
        SoundDirector fresh;
        fresh.setSoundOutput(&out);
        {
            // Made later, it is the engine in force while it lives.
            rt::DisplayRoot contextless(loop, 480, 800);
            // In the second case this root stays without a context, so queueing fails although the
            // fixture's own root has one. The failure must be traced and not thrown.
            if (c.engineReady) contextless.notifyContextCreated();
            EXPECT_NO_THROW(fresh.queueGameSounds());
        }
        runWhileLoading();
        EXPECT_TRUE(traces.contains(c.trace));
        EXPECT_FALSE(fresh.soundsInitialised());
        // The inner root is gone by now, so the asset manager is initialised again under the
        // fixture's root, ready for the next case.
        assets().init(1, false);
    }
}

}  // namespace
