#include "app/HarrowClub.h"

#include <cstdio>
#include <cstdlib>

#include "analytics/FlurryManager.h"
#include "app/AppVersion.h"
#include "app/Application.h"
#include "app/ConfigSettings.h"
#include "app/DeviceOverlays.h"
#include "app/GameModelProvider.h"
#include "app/GameOptions.h"
#include "app/PackagedFonts.h"
#include "app/VadadUvoze.h"
#include "audio/SdlSoundManager.h"
#include "audio/SoundDirector.h"
#include "core/Trace.h"
#include "core/TraceLog.h"
#include "data/PackageFile.h"
#include "data/SecureStore.h"
#include "device/DeviceAccess.h"
#include "device/DeviceServices.h"
#include "display/FontRegistry.h"
#include "models/localstorage/LocalStorage.h"
#include "net/HttpClient.h"
#include "ui/DeviceInfo.h"
#include "utils/BrowserStageWebView.h"
#include "utils/CustomStageWebView.h"
#include "utils/IterativeAssetManager.h"

int HarrowClub::main(int argc, char** argv) {
    // The program lives in this scope, so it is gone before any static is destroyed: the game's
    // singletons outlive it and no longer refer to the shell (detachGame() saw to that).
    GameOptions options;
    switch (options.parse(argc, argv)) {
        case GameOptions::Action::Help:
            std::fputs(options.helpText().c_str(), stdout);
            return 0;
        case GameOptions::Action::Version:
            std::printf("%s\n", std::string(AppVersion::Version).c_str());
            return 0;
        case GameOptions::Action::SocialPublicKey:
            std::printf("%s\n", deviceOf(options).social.signer->publicKeyText().c_str());
            return 0;
        case GameOptions::Action::Fail:
            std::fprintf(stderr, "%s: %s\nTry '%s --help' for the options.\n", GameOptions::PROGRAM.c_str(),
                         options.error().c_str(), GameOptions::PROGRAM.c_str());
            return EXIT_BAD_ARGUMENTS;
        case GameOptions::Action::Run:
            break;
    }
    HarrowClub club(options);
    std::string error;
    if (!club.init(&error)) {
        std::fprintf(stderr, "%s: %s\n", GameOptions::PROGRAM.c_str(), error.c_str());
        return EXIT_START_FAILED;
    }
    return club.run();
}

rt::DeviceConfig HarrowClub::deviceOf(const GameOptions& options) {
    rt::DeviceConfig device = rt::DeviceConfig::fromFile(options.deviceFile);
    rt::SocialNetwork::resolveSigner(device.social, options.dataDirectory());
    return device;
}

HarrowClub::HarrowClub(const GameOptions& options) : _options(options) {}

// Users go before what they use: the overlays draw on the application's stage and refer to the
// device, while device, sound and HTTP were all given the application's loop. The services stop
// last, when no client is left.
HarrowClub::~HarrowClub() {
    detachGame();
    _deviceOverlays.reset();
    _device.reset();
    _sound.reset();
    _http.reset();
    _app.reset();
    _services.stop();
}

bool HarrowClub::init(std::string* error) {
    if (start(error)) return true;
    // A start that fails halfway may already have connected singletons to the shell. Detaching
    // also marks this object as finished, so it is not meant for a second init().
    detachGame();
    return false;
}

bool HarrowClub::start(std::string* error) {
    _dataDirectory = _options.dataDirectory();
    // First: everything after this traces into it.
    _log = std::make_unique<rt::TraceLog>(
        rt::TraceLog::Options{_dataDirectory / GameOptions::LOG_FILE, _options.traceToStderr});
    if (!readPackagedSettings(error)) return false;
    const std::string address = ServiceEndpoints::chooseOverride(
        _options.serviceUrl, std::getenv(ServiceEndpoints::ENVIRONMENT_VARIABLE.c_str()));
    // The device's social network is settled first: the embedded service trusts its key.
    _deviceConfig = std::make_unique<rt::DeviceConfig>(deviceOf(_options));
    if (!_services.apply(ConfigSettings::getInstance(), address, _dataDirectory,
                         _deviceConfig->social.signer->publicKeyText(), error)) {
        return false;
    }

    _app = std::make_unique<rt::Application>(_options.app);
    if (!_app->init(error)) return false;
    _http = std::make_unique<rt::HttpClient>(_app->loop());
    rt::DeviceInfo::setDpi(_options.app.dpi);
    attachRuntimeServices();
    if (PackagedFonts::registerAll(rt::FontRegistry::instance()) == 0) {
        rt::trace("HarrowClub: no packaged fonts; texts draw with the stand-in face only",
                  rt::TraceLevel::Warning);
    }
    _document = VadadUvoze::create(VadadUvoze::Shell{_app->loop(), _app->nativeStage(), _app->lifecycle(),
                                                     _app->displayRoot(), _app->capabilities(),
                                                     GameModelProvider::screens()});
    rt::trace("HarrowClub: " + std::string(AppVersion::Version) + ", data in " + _dataDirectory.string() +
              ", configuration from " +
              ConfigSettings::getInstance().getValue(ConfigSettings::CONFIG_SERVICE_URL));
    return true;
}

bool HarrowClub::readPackagedSettings(std::string* error) {
    // Read before anything else: the service addresses are among them.
    if (ConfigSettings::getInstance().loadConfigSettingsNow(ConfigSettings::FILE_NAME)) return true;
    // The reason is optional: a caller may pass null and rely on the result alone.
    if (error) {
        *error = "the packaged settings " +
                 (rt::PackageFile::applicationDirectory() / ConfigSettings::FILE_NAME).string() +
                 " cannot be read";
    }
    return false;
}

void HarrowClub::attachRuntimeServices() {
    rt::SdlSoundManager::Options sound;
    // A headless run is silent unless asked to mix its sounds all the same (on SDL's dummy output).
    sound.silent = _options.app.headless && !_options.app.mixedAudio;
    sound.playOnDummyDriver = _options.app.mixedAudio;
    _sound = std::make_unique<rt::SdlSoundManager>(_app->loop(), sound);
    SoundDirector::getInstance().setSoundOutput(_sound.get());
    IterativeAssetManager::getInstance().setSoundManager(_sound.get());

    _device = std::make_unique<rt::DeviceServices>(_app->loop(), std::move(*_deviceConfig), _dataDirectory);
    _deviceConfig.reset();
    rt::DeviceAccess::attach(_device.get());
    _deviceOverlays = std::make_unique<rt::DeviceOverlays>(_app->stage(), *_device);
    FlurryManager::getInstance().setAnalytics(&_device->analytics());
    // Pages and links leave through the device's browser service, which the shell's opener serves.
    _device->browser().setOpener(
        [opener = &_app->urlOpener()](const std::string& url) { opener->open(url); });
    CustomStageWebView::setWebViewFactory([browser = &_device->browser(), loop = &_app->loop()] {
        return std::make_unique<BrowserStageWebView>(*browser, loop);
    });
    LocalStorage::getInstance().setStore(std::make_shared<rt::SecureStore>(_dataDirectory));
}

int HarrowClub::run() {
    const int code = _app->run();
    // Done as soon as the loop ends, while the whole shell is still standing; the destructor's own
    // call then does nothing.
    detachGame();
    return code;
}

void HarrowClub::detachGame() {
    if (_detached) return;
    // Set before the work begins, so a call that comes back here during shutDown() returns at
    // once.
    _detached = true;
    // The document shuts down first, while analytics, device and sound are still connected for
    // anything it does on the way out.
    if (_document) _document->shutDown();
    _document.reset();
    // The singletons are destroyed before the shell, at the end of the process: none may call into it.
    FlurryManager::getInstance().setAnalytics(nullptr);
    rt::DeviceAccess::detach();
    CustomStageWebView::setWebViewFactory(nullptr);
    SoundDirector::getInstance().setSoundOutput(nullptr);
    IterativeAssetManager::getInstance().setSoundManager(nullptr);
}
