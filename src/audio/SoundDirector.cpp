/*
 * Forwards every sound operation to the attached output and decides when the two sound groups are
 * registered there. The login group is registered on request; the game group goes from
 * queueGameSounds through an optional wait for another load to its own load, whose final report
 * calls initAllSounds. While that is on its way, playSound stores cues of the game group in
 * _heldCues, and initAllSounds plays them once the ids are registered. bSoundsInitd,
 * _gameSoundsLoading and _loadWait together tell which stage the game group has reached.
 */
#include "audio/SoundDirector.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <utility>

#include "app/ConfigSettings.h"
#include "core/Timer.h"
#include "core/Trace.h"
#include "data/PackageFile.h"
#include "models/localstorage/LocalStorage.h"
#include "utils/ErrorHandler.h"
#include "utils/IterativeAssetManager.h"

namespace {

constexpr std::string_view kClassName = "SoundDirector";
// How often the game group's load looks again whether another load has finished.
constexpr double kLoadWaitMs = 100;

// Pointers rather than copies: the addresses are fixed at compile time, so the table does not
// depend on the id strings having been constructed first.
const std::string* const kLoginGroup[] = {
    &SoundDirector::BG_SCORE,     &SoundDirector::TRAIN_HORN, &SoundDirector::TRAIN_STEAM,
    &SoundDirector::CHAIN_DROP,   &SoundDirector::WHEEL_SPIN, &SoundDirector::WHEEL_WIN,
    &SoundDirector::TRAIN_BRAKES,
};

// The ding-dong id stands twice, as both of its names are registered in turn.
const std::string* const kGameGroup[] = {
    &SoundDirector::TRAIN_RUN_SLOW_LOOP,
    &SoundDirector::TRAIN_DING_DONG,
    &SoundDirector::DINGDONG,
    &SoundDirector::CARD_SHUFFLESLOW,
    &SoundDirector::PAY_OUT_DANCE,
    &SoundDirector::GAME_WAITING,
    &SoundDirector::TING,
    &SoundDirector::CLAPS,
    &SoundDirector::COINS_MOVE,
};

void log(const std::string& message) {
    ErrorHandler::log(kClassName, message);
}

}  // namespace

SoundDirector& SoundDirector::getInstance() {
    static SoundDirector instance;
    return instance;
}

SoundDirector::SoundDirector() = default;

SoundDirector::~SoundDirector() = default;

void SoundDirector::setSoundOutput(rt::SoundManager* output) {
    _output = output;
    // Pushes the remembered mute state to an output attached late. With _muted true and an output
    // that is not muted, muteAll(true) is called; when both agree nothing is sent.
    if (_output && _output->isMuted() != _muted) _output->muteAll(_muted);
}

// --- groups --------------------------------------------------------------------------------------

void SoundDirector::startLoginSounds() {
    startLoginSounds(LocalStorage::getInstance().usersettings().isSoundOn);
}

void SoundDirector::startLoginSounds(bool isSoundOn) {
    // The music starts only on this path. With sound off the ids are registered but no cue is
    // played, so after a later unmute the next play is the first one heard.
    if (isSoundOn) return playLoginScreenEntry();
    registerLoginSounds();
    muteAll(true);
}

void SoundDirector::playLoginScreenEntry() {
    registerLoginSounds();
    playBgScore(true);
}

void SoundDirector::registerLoginSounds() {
    for (const auto* id : kLoginGroup) registerFromAssets(*id);
}

void SoundDirector::initAllSounds() {
    if (bSoundsInitd) return;
    for (const auto* id : kGameGroup) registerFromAssets(*id);
    // Set before the held cues are played: holdsBackForGameSounds then answers false, so a cue
    // whose id failed to register goes to the output instead of being held again.
    bSoundsInitd = true;
    log("the game sounds are registered");
    playHeldCues();
}

void SoundDirector::registerFromAssets(const std::string& id) {
    auto sound = IterativeAssetManager::getInstance().getSound(id);
    // A missing or unusable sound is only logged, so one bad id does not keep the rest of its
    // group from being registered.
    if (!sound) return log("no sound \"" + id + "\" in the asset registry");
    auto registration = registerSound(id, sound->bytes());
    if (!registration) log("cannot register \"" + id + "\": " + registration.error());
}

void SoundDirector::queueGameSounds() {
    if (gameSoundsFolder().empty())
        return log("the packaged settings name no game sound folder (" + REMAINING_AUDIO_SETTING + ")");
    // Once registered, or while a load of them is on its way, there is nothing to do: the folder is
    // queued once in a run, however often the lobby is built.
    if (bSoundsInitd || _loadWait || _gameSoundsLoading) return;
    loadGameSounds();
}

std::string SoundDirector::gameSoundsFolder() {
    return ConfigSettings::getInstance().getValue(REMAINING_AUDIO_SETTING);
}

void SoundDirector::loadGameSounds() {
    auto& assets = IterativeAssetManager::getInstance();
    // One load at a time, and nothing queued while another runs (that load would take it).
    if (assets.isLoading()) return waitForRunningLoad();
    const rt::PackageFile folder(gameSoundsFolder());
    // A folder that is already loaded is not queued again, but loadQueue still runs, because its
    // progress report is what leads to initAllSounds.
    if (!assets.isPathLoaded(folder.url())) assets.iterativeEnque(folder);
    // The asset manager may call back after this director is gone, so both callbacks test the
    // token before they touch a member.
    std::weak_ptr<int> alive = _life;
    try {
        // Set before the call, so that a report made from inside loadQueue clears the flag and is
        // not overwritten afterwards.
        _gameSoundsLoading = true;
        assets.loadQueue(
            [this, alive](double value) {
                if (!alive.expired()) onGameSoundsProgress(value);
            },
            [this, alive](const AssetManager::LoadError& stopped) {
                if (!alive.expired()) onGameSoundsStopped(stopped);
            });
    } catch (const std::exception& e) {
        // With the flag cleared, a later queueGameSounds may try again.
        _gameSoundsLoading = false;
        log(std::string("the game sounds cannot be loaded: ") + e.what());
    }
}

void SoundDirector::onGameSoundsProgress(double value) {
    // Partial reports such as 0.5 are ignored; only exactly 1 means the folder is complete.
    if (value != 1) return;
    _gameSoundsLoading = false;
    initAllSounds();
}

void SoundDirector::onGameSoundsStopped(const AssetManager::LoadError& stopped) {
    _gameSoundsLoading = false;
    // Nothing is on its way any more: what was held would wait for ever.
    _heldCues.clear();
    log("the game sounds stopped loading at '" + stopped.file + "': " + stopped.cause +
        "; the next lobby loads what is left");
}

// Looks every kLoadWaitMs, that is every 100 ms, whether the other load has ended. A non-null
// _loadWait means the wait is on, which also makes queueGameSounds return early and game cues be
// held.
void SoundDirector::waitForRunningLoad() {
    if (_loadWait) return;
    _loadWait = std::make_unique<rt::Timer>(kLoadWaitMs);
    _loadWait->addEventListener(rt::Timer::TIMER, [this](rt::Event&) {
        if (IterativeAssetManager::getInstance().isLoading()) return;
        // The timer may go inside its own handler.
        auto done = std::move(_loadWait);
        done->stop();
        // _loadWait is empty by now, so loadGameSounds can begin a new wait if it finds yet
        // another load running.
        loadGameSounds();
    });
    _loadWait->start();
}

// --- cues ----------------------------------------------------------------------------------------

void SoundDirector::playBgScore(bool play, double volume, int loop) {
    // The running music is stopped first, so a restart does not lay a second copy over it; with
    // play false this is all that happens.
    if (isPlaying(BG_SCORE)) stopSound(BG_SCORE);
    if (play) playSound(BG_SCORE, volume, loop);
}

void SoundDirector::playLobbyScreenSFX() {
    playBgScore(false);
    playSound(TRAIN_STEAM);
    playBgScore(true);
}

// The music gives way to the slow train sound, three repetitions at volume 0.7, and is not
// restarted here.
void SoundDirector::playInGameSFX() {
    playBgScore(false);
    playSound(TRAIN_RUN_SLOW_LOOP, 0.7, 3);
}

void SoundDirector::playGameWaiting() {
    playSound(GAME_WAITING, 1, 1, -1);
}

void SoundDirector::playRoomSelectionScreenSFX() {
    playBgScore(false);
    playSound(TRAIN_BRAKES);
    // Half volume and a single pass, where the lobby uses the defaults of full volume and
    // MUSIC_LOOPS.
    playBgScore(true, 0.5, 1);
}

void SoundDirector::playDestinationSelectionSFX() {
    playSound(TRAIN_STEAM);
}

void SoundDirector::playTrainSelectedSFX() {
    playSound(TRAIN_STEAM);
    playSound(TRAIN_HORN, 0.5, 1, -1);
}

void SoundDirector::playRoomSelectionSFX() {
    playSound(TRAIN_BRAKES, 1, 2);
}

// Has no cue of its own; its whole effect is that the music stops.
void SoundDirector::playWelcomeSquawk() {
    playBgScore(false);
}

void SoundDirector::playSpinWheel() {
    playSound(WHEEL_SPIN, 1, 1);
}

void SoundDirector::playWheelWin() {
    playSound(WHEEL_WIN, 1, 1);
}

// Same sound as playSpinWheel, but with five repetitions instead of one.
void SoundDirector::playWheelSpin() {
    playSound(WHEEL_SPIN, 1, 5);
}

void SoundDirector::playerJoined() {
    playBgScore(false);
    playSound(DINGDONG);
}

void SoundDirector::playClaps() {
    playSound(CLAPS);
}

void SoundDirector::playWelcomeThud() {
    playBgScore(false);
    playSound(CHAIN_DROP);
}

void SoundDirector::playTing() {
    playSound(TING);
}

// --- the sound manager ---------------------------------------------------------------------------

rt::SoundRegistration SoundDirector::registerSound(const std::string& id,
                                                   std::span<const std::uint8_t> bytes) {
    if (!_output) return rt::SoundRegistration::failure("no sound output");
    return _output->registerSound(id, bytes);
}

void SoundDirector::unregisterSound(const std::string& id) {
    if (_output) _output->unregisterSound(id);
}

bool SoundDirector::hasSound(const std::string& id) const {
    return _output && _output->hasSound(id);
}

std::optional<double> SoundDirector::soundLengthMs(const std::string& id) const {
    return _output ? _output->soundLengthMs(id) : std::nullopt;
}

void SoundDirector::playSound(const std::string& id, double volume, int repetitions, int channel) {
    // Must come before the hold check, which uses _output without testing it. A cue asked for
    // without an output is dropped, not held.
    if (!_output) return;
    if (holdsBackForGameSounds(id)) {
        // One held play per id: asking again before the sounds are in changes nothing.
        std::erase_if(_heldCues, [&id](const HeldCue& cue) { return cue.id == id; });
        _heldCues.push_back({id, volume, repetitions, channel});
        return;
    }
    _output->playSound(id, volume, repetitions, channel);
}

bool SoundDirector::holdsBackForGameSounds(const std::string& id) const {
    // Holding makes sense only while a load or a wait is on; otherwise nothing would come to
    // release the cue. During a load TING is held, while GUN_SHOT, which is in no group, goes
    // straight to the output.
    if (bSoundsInitd || (!_gameSoundsLoading && !_loadWait) || _output->hasSound(id)) return false;
    return std::any_of(std::begin(kGameGroup), std::end(kGameGroup),
                       [&id](const std::string* member) { return *member == id; });
}

void SoundDirector::playHeldCues() {
    // Taken out of the member first, since playSound may change _heldCues during the loop. The
    // clear() gives the moved-from vector a definite empty state.
    auto held = std::move(_heldCues);
    _heldCues.clear();
    for (const auto& cue : held) playSound(cue.id, cue.volume, cue.repetitions, cue.channel);
}

bool SoundDirector::isPlaying(const std::string& id) const {
    // A held cue counts as playing, so stopSound does not return early and can cancel it before it
    // was ever heard.
    if (std::any_of(_heldCues.begin(), _heldCues.end(), [&id](const HeldCue& cue) { return cue.id == id; }))
        return true;
    return _output && _output->isPlaying(id);
}

void SoundDirector::stopSound(const std::string& id) {
    rt::trace("before : " + id);
    if (!isPlaying(id)) return;
    std::erase_if(_heldCues, [&id](const HeldCue& cue) { return cue.id == id; });
    // Asked of the output itself, because the check above may have been true only for a held cue.
    if (_output && _output->isPlaying(id)) _output->stopSound(id);
    rt::trace("after: " + id);
}

void SoundDirector::stopAllSounds() {
    // Without this, cues asked for before the stop would start once the game sounds arrive.
    _heldCues.clear();
    if (_output) _output->stopAllSounds();
}

void SoundDirector::muteAll(bool mute) {
    // Remembered even without an output; setSoundOutput applies it later.
    _muted = mute;
    if (_output) _output->muteAll(mute);
}
