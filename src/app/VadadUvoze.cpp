#include "app/VadadUvoze.h"

#include <utility>

#include "app/Capabilities.h"
#include "app/Constants.h"
#include "app/FlurryManagerFactory.h"
#include "app/Main.h"
#include "app/AppLifecycle.h"
#include "app/NativeStage.h"
#include "audio/SoundDirector.h"
#include "core/Trace.h"
#include "data/PackageFile.h"
#include "display/DisplayRoot.h"
#include "display/Events.h"
#include "display/ResizeEvent.h"
#include "display/Texture.h"
#include "models/MainModel.h"
#include "tcp/model/impl/AppInfo.h"
#include "ui/DeviceInfo.h"
#include "utils/IterativeAssetManager.h"
#include "zdevice/CustomDeviceCapabilities.h"

namespace {
VadadUvoze* currentDocument = nullptr;
}

std::shared_ptr<VadadUvoze> VadadUvoze::create(Shell shell) {
    auto document = std::make_shared<VadadUvoze>(std::move(shell));
    // Beneath whatever the stage holds already: the GPU root and the pop-up layer draw over it.
    document->_shell.displayRoot.stage()->addChildAt(document, 0);
    return document;
}

VadadUvoze* VadadUvoze::current() {
    return currentDocument;
}

VadadUvoze::VadadUvoze(Shell shell) : _shell(std::move(shell)) {
    currentDocument = this;
    setName("VadadUvoze");
    // The desktop's native stage is never scaled and is anchored top left, as a device's is set here.
    _fullScreenWidth = _shell.nativeStage.fullScreenWidth();
    _fullScreenHeight = _shell.nativeStage.fullScreenHeight();
    const bool isIos = _shell.capabilities.isIos();
    rt::DisplayRoot& engine = _shell.displayRoot;
    engine.multiTouchEnabled = true;
    // Rebuilding textures after a lost context is left to the system on iOS.
    engine.handleLostContext = !isIos;
    // The folder does not depend on the stage: the package ships one size.
    IterativeAssetManager::getInstance().deviceFolderName =
        CustomDeviceCapabilities::getDeviceAssetFolderName(nullptr);
    _scales = StartupScales::compute(_fullScreenWidth, _fullScreenHeight, isIos);
    publishScreen();
    setUpEngine();
    showSplash();
    listenToLifecycle();
    MainModel::getInstance().stage = engine.stage();
}

VadadUvoze::~VadadUvoze() {
    // When the owner did not shut down first, the stage is being destroyed around this object: only
    // the shell's other dispatchers may still be told.
    if (!_shutDown) {
        _shell.lifecycle.removeEventListenersOf(this);
        _shell.nativeStage.removeEventListenersOf(this);
    }
    if (currentDocument == this) currentDocument = nullptr;
}

void VadadUvoze::publishScreen() {
    Constants::stageWidth = _fullScreenWidth;
    Constants::stageHeight = _fullScreenHeight;
    Constants::isIPhone5Retina = false;
    AppInfo::loginSource = _scales.loginSource;
    Constants::TARGET_WIDTH = _scales.targetWidth;
    Constants::TARGET_HEIGHT = _scales.targetHeight;
    Constants::isTablet = rt::DeviceInfo::isTablet(_fullScreenWidth, _fullScreenHeight);
    Constants::X_SCALE = _scales.xScale;
    Constants::Y_SCALE = _scales.yScale;
    Constants::contentScaleFactor = _scales.contentScaleFactor;
    Constants::screenWidth = _fullScreenWidth;
    Constants::screenHeight = _fullScreenHeight;
}

void VadadUvoze::setUpEngine() {
    rt::DisplayRoot& engine = _shell.displayRoot;
    _initialViewport = _scales.viewport;
    // The GPU stage starts as big as the letter box it is drawn into.
    engine.stage()->setStageSize(_initialViewport.width, _initialViewport.height);
    engine.setViewport(_initialViewport);
    engine.enableErrorChecking = _shell.capabilities.isDebugger;
    // Nothing is drawn before the rendering context exists; its announcement starts the engine.
    engine.stop();
    engine.addEventListener(rt::Events::CONTEXT_CREATED, this, &VadadUvoze::onContextCreated);
    followNativeStage();
}

void VadadUvoze::showSplash() {
    const rt::PackageFile file(SPLASH_FILE);
    std::string error;
    auto texture = rt::Texture::fromFile(file.nativePath().string(), 1, false, &error);
    if (!texture) {
        // A missing picture leaves a black screen, nothing worse.
        rt::trace("VadadUvoze: the splash " + file.url() + " cannot be shown: " + error,
                  rt::TraceLevel::Warning);
        return;
    }
    _splash = std::make_shared<rt::Image>(texture);
    _splash->setName(SPLASH_NAME);
    _splash->setWidth(Constants::stageWidth);
    _splash->setHeight(Constants::stageHeight);
    addChild(_splash);
}

void VadadUvoze::removeSplash() {
    if (!_splash) return;
    _splash->removeFromParent();
    _splash.reset();
}

void VadadUvoze::listenToLifecycle() {
    rt::AppLifecycle& app = _shell.lifecycle;
    app.addEventListener(rt::Events::EXITING, this, &VadadUvoze::onExiting);
    app.addEventListener(rt::Events::ACTIVATE, this, &VadadUvoze::onActivate);
    app.addEventListener(rt::Events::DEACTIVATE, this, &VadadUvoze::onDeactivate);
    app.setSystemIdleMode(rt::AppLifecycle::IDLE_KEEP_AWAKE);
    // Registered before anything else can listen, so the stage and viewport follow first.
    _shell.nativeStage.addEventListener(rt::Events::RESIZE, this, &VadadUvoze::onNativeResize);
}

void VadadUvoze::followNativeStage() {
    const rt::Viewport& viewport = _shell.displayRoot.viewport();
    const rt::Stage& stage = *_shell.displayRoot.stage();
    if (viewport.width <= 0 || viewport.height <= 0) return;
    const double sx = stage.stageWidth() / viewport.width;
    const double sy = stage.stageHeight() / viewport.height;
    setScaleX(sx);
    setScaleY(sy);
    setX(-viewport.x * sx);
    setY(-viewport.y * sy);
}

void VadadUvoze::onContextCreated(rt::Event&) {
    rt::DisplayRoot& engine = _shell.displayRoot;
    engine.simulateMultitouch = true;
    engine.showStats = false;
    engine.start();
    if (_main) return;  // a context created again (after a lost one) keeps the root
    _main = std::make_shared<Main>(_shell.loop, _shell.capabilities, _shell.screens);
    engine.setRoot(_main);
}

void VadadUvoze::onActivate(rt::Event&) {
    _shell.displayRoot.start();
}

void VadadUvoze::onDeactivate(rt::Event&) {
    SoundDirector::getInstance().stopAllSounds();
    _shell.displayRoot.stop();
}

void VadadUvoze::onExiting(rt::Event&) {
    FlurryManagerFactory::flurryManager().endSession();
    SoundDirector::getInstance().stopAllSounds();
    _shell.lifecycle.setSystemIdleMode(rt::AppLifecycle::IDLE_NORMAL);
}

void VadadUvoze::onNativeResize(rt::Event& event) {
    const auto* resize = dynamic_cast<const rt::ResizeEvent*>(&event);
    const double width = resize ? resize->width() : _shell.nativeStage.stageWidth();
    const double height = resize ? resize->height() : _shell.nativeStage.stageHeight();
    rt::DisplayRoot& engine = _shell.displayRoot;
    engine.stage()->setStageSize(width, height);
    // The whole stage at the top left: a top edge left at the first letter box's offset would push
    // the picture down and cut off its bottom.
    engine.setViewport(rt::Viewport(0, 0, width, height));
    followNativeStage();
}

void VadadUvoze::removeListeners() {
    _shell.lifecycle.removeEventListenersOf(this);
    _shell.nativeStage.removeEventListenersOf(this);
    _shell.displayRoot.removeEventListenersOf(this);
}

void VadadUvoze::shutDown() {
    if (_shutDown) return;
    _shutDown = true;
    removeListeners();
    rt::DisplayRoot& engine = _shell.displayRoot;
    if (_main && engine.root() == _main) engine.setRoot(nullptr);
    _main.reset();
    removeFromParent();
    if (currentDocument == this) currentDocument = nullptr;
}
