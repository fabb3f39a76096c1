#pragma once
// The game's one sound player: the train music and the sound cues of the screens and the table, each
// known by a text id. It is a sound manager itself -- callers mute, unmute, stop all and play single
// ids on it -- and plays through the engine's sound manager attached at start.
//
// Sounds come from the asset manager's sound registry, in two groups: the login and station group
// (the folder "assets/audio/login", loaded by the pre-loading screen) and the game group (the folder of
// the packaged setting "remaining_audio", loaded when the lobby queues it). Registering an id hands
// the bytes of the registry's sound of the same name to the sound manager under that id. An id that is
// not registered plays nothing, which the cues rely on before their group is there.
#include <memory>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "utils/AssetManager.h"

namespace rt {
class Timer;
}  // namespace rt

class SoundDirector : public rt::SoundManager {
public:
    // Login and station group.
    static inline const std::string BG_SCORE = "bg_score";
    static inline const std::string TRAIN_HORN = "train_horn1";
    static inline const std::string TRAIN_STEAM = "train_steam";
    static inline const std::string CHAIN_DROP = "chain_drop";
    static inline const std::string WHEEL_SPIN = "spin_wheel";
    static inline const std::string WHEEL_WIN = "wheel_win";
    static inline const std::string TRAIN_BRAKES = "train_brakes";
    // Game group.
    static inline const std::string TRAIN_RUN_SLOW_LOOP = "train_run_slow_loop";
    static inline const std::string TRAIN_DING_DONG = "dingdong";
    static inline const std::string DINGDONG = "dingdong";
    static inline const std::string CARD_SHUFFLESLOW = "card_shuffleslow";
    static inline const std::string PAY_OUT_DANCE = "pay_out";
    static inline const std::string GAME_WAITING = "game_waiting";
    static inline const std::string TING = "ting";
    static inline const std::string CLAPS = "claps";
    static inline const std::string COINS_MOVE = "coins_move";
    // In no group.
    static inline const std::string CARD_SHUFFLE = "card_shuffle";
    static inline const std::string GUN_SHOT = "gun_shot";

    // The packaged setting naming the game group's folder.
    static inline const std::string REMAINING_AUDIO_SETTING = "remaining_audio";
    static constexpr int MUSIC_LOOPS = 9999;

    static SoundDirector& getInstance();

    SoundDirector();
    ~SoundDirector() override;
    SoundDirector(const SoundDirector&) = delete;
    SoundDirector& operator=(const SoundDirector&) = delete;

    // The engine's sound manager everything is played through (not owned; it must outlive its use, or
    // be detached with nullptr first). The director's mute state carries over to it. Without one,
    // nothing sounds and nothing is registered.
    void setSoundOutput(rt::SoundManager* output);
    rt::SoundManager* soundOutput() const { return _output; }

    // The pre-loading screen's moment when the login sounds have loaded: with sound on the login group
    // is registered and the music starts; with sound off the group is registered all the same and
    // every sound is muted, so that switching sound on later in the run is heard. Without an argument
    // the stored sound switch of the user settings decides.
    void startLoginSounds();
    void startLoginSounds(bool isSoundOn);
    // Registers the login and station group, then starts the music.
    void playLoginScreenEntry();
    void registerLoginSounds();
    // Registers the game group once; later calls register nothing.
    void initAllSounds();
    bool soundsInitialised() const { return bSoundsInitd; }
    // Queues the game group's folder (the lobby calls it when it is built) and loads it in the
    // background; the group is registered when that load reports 1. A load already running is waited
    // for. Once the group is registered or on its way, a further call does nothing.
    void queueGameSounds();

    void playBgScore(bool play, double volume = 1, int loop = MUSIC_LOOPS);
    void playLobbyScreenSFX();
    void playInGameSFX();
    void playGameWaiting();
    void playRoomSelectionScreenSFX();
    void playDestinationSelectionSFX();
    void playTrainSelectedSFX();
    void playRoomSelectionSFX();
    void playWelcomeSquawk();
    void playSpinWheel();
    void playWheelWin();
    void playWheelSpin();
    void playerJoined();
    void playClaps();
    void playWelcomeThud();
    void playTing();
    void playTick() {}

    // The sound manager's operations, played through the attached output.
    rt::SoundRegistration registerSound(const std::string& id, std::span<const std::uint8_t> bytes) override;
    void unregisterSound(const std::string& id) override;
    bool hasSound(const std::string& id) const override;
    std::optional<double> soundLengthMs(const std::string& id) const override;
    void playSound(const std::string& id, double volume = DEFAULT_VOLUME,
                   int repetitions = DEFAULT_REPETITIONS, int channel = ANY_CHANNEL) override;
    bool isPlaying(const std::string& id) const override;
    // Stops the id only when it is playing.
    void stopSound(const std::string& id) override;
    void stopAllSounds() override;
    void muteAll(bool mute = true) override;
    bool isMuted() const override { return _muted; }

private:
    void registerFromAssets(const std::string& id);
    static std::string gameSoundsFolder();
    void loadGameSounds();
    void onGameSoundsProgress(double value);
    void onGameSoundsStopped(const AssetManager::LoadError& stopped);
    void waitForRunningLoad();
    // Whether a play of id waits for the game group: the id is one of its sounds, none is registered
    // under it yet, and the group's load is on its way.
    bool holdsBackForGameSounds(const std::string& id) const;
    void playHeldCues();

    // A cue asked for in the moment between the lobby and the game sounds' arrival (the table can be
    // up before they have loaded), played as soon as they are registered; stopping its id, or every
    // sound, drops it.
    struct HeldCue {
        std::string id;
        double volume;
        int repetitions;
        int channel;
    };
    std::vector<HeldCue> _heldCues;

    rt::SoundManager* _output = nullptr;
    bool _muted = false;
    bool bSoundsInitd = false;
    // Polls for the end of someone else's load before the game group's load starts.
    std::unique_ptr<rt::Timer> _loadWait;
    // The game group's own load has started and has neither reported 1 nor stopped on an error. After
    // a stop the group's cues are silent until a later lobby loads what the stopped load left queued.
    bool _gameSoundsLoading = false;
    // Lets a load's progress callback tell whether this director is still there.
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};
