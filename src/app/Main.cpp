#include "app/Main.h"

#include <exception>
#include <utility>

#include "app/Capabilities.h"
#include "app/ConfigSettings.h"
#include "app/Constants.h"
#include "app/FlurryManagerFactory.h"
#include "app/GameModelProvider.h"
#include "app/Global.h"
#include "controls/poker/servermsgs/handlers/MsgProcessor.h"
#include "core/Trace.h"
#include "display/Events.h"
#include "display/Stage.h"
#include "events/GlobalEvent.h"
#include "externals/Configuration.h"
#include "mvc/Context.h"
#include "mvc/ViewManager.h"
#include "signals/GameServerProxy.h"
#include "utils/ElementsInfo.h"
#include "utils/Fonts.h"
#include "utils/IterativeAssetManager.h"
#include "utils/LanguageUtils.h"
#include "utils/MainElementsInfo.h"

Main::Main(rt::Loop& loop, const rt::Capabilities& capabilities, rt::ScreenRegistry screens)
    : _loop(loop), _capabilities(capabilities), _screens(std::move(screens)) {
    setName("Main");
    addEventListener(rt::Events::ADDED_TO_STAGE, this, &Main::onAddedToStage);
}

Main::~Main() {
    if (auto configuration = Global::config()) configuration->removeEventListenersOf(this);
    // The beans go before the view manager and the root they were wired to.
    _context.reset();
    _viewManager.reset();
}

void Main::onAddedToStage(rt::Event&) {
    if (_started) return;
    _started = true;
    auto& assets = IterativeAssetManager::getInstance();
    assets.init(Constants::contentScaleFactor, true);
    assets.setVerbose(_capabilities.isDebugger);
    // The request's address is one of the packaged settings, and the loaders that run on
    // "configLoaded" read them at once: they are in memory before the request leaves.
    ensurePackagedSettings();
    Global::initilize();
    auto configuration = Global::config();
    configuration->addEventListener(GlobalEvent::CONFIG_LOADED, this, &Main::onConfigLoaded);
    configuration->addEventListener(GlobalEvent::CONFIG_FAILED, this, &Main::onConfigFailed);
}

void Main::ensurePackagedSettings() {
    ConfigSettings& settings = ConfigSettings::getInstance();
    if (settings.isLoaded()) return;
    if (settings.loadConfigSettingsNow(ConfigSettings::FILE_NAME)) return;
    rt::trace("Main: the packaged settings " + ConfigSettings::FILE_NAME + " cannot be read",
              rt::TraceLevel::Error);
}

void Main::onConfigLoaded(rt::Event&) {
    // The configuration arrives once; a second answer must not build a second framework.
    if (_context) return;
    auto& analytics = FlurryManagerFactory::flurryManager();
    analytics.startSession();
    analytics.logEvent(CONFIG_LOADED_EVENT);
    if (!setUpFramework()) return;
    startLoaders();
}

bool Main::setUpFramework() {
    // Non-owning: this object owns the view manager, which must not keep it alive in turn.
    std::shared_ptr<rt::DisplayObjectContainer> root(std::shared_ptr<void>(), this);
    _viewManager = std::make_shared<rt::ViewManager>(root, _screens, &_loop);
    try {
        _context = std::make_unique<rt::Context>(_viewManager, GameModelProvider::beans());
    } catch (const std::exception& e) {
        // A bean list that cannot be wired is a defect of the build, not of the player's device.
        rt::trace(std::string("Main: the view-and-mediator framework cannot be set up: ") + e.what(),
                  rt::TraceLevel::Error);
        _viewManager.reset();
        return false;
    }
    return true;
}

void Main::startLoaders() {
    ElementsInfo::getInstance();
    MainElementsInfo::getInstance();
    LanguageUtils::getInstance();
    MsgProcessor::getInstance().connectTo(GameServerProxy::getInstance());
}

void Main::onConfigFailed(rt::Event&) {
    if (_context) return;  // started already: a late failure changes nothing
    showNoConnection();
}

void Main::showNoConnection() {
    if (!_noConnectionText) {
        auto field = std::make_shared<rt::TextField>(NO_CONNECTION_WIDTH, NO_CONNECTION_HEIGHT,
                                                     NO_CONNECTION_TEXT, "Verdana",
                                                     Fonts::getInstance().headerFont(), NO_CONNECTION_COLOR);
        field->setName(NO_CONNECTION_NAME);
        field->setHAlign(rt::HAlign::Center);
        field->setVAlign(rt::VAlign::Center);
        // The header size is far too big for one line of 400 points: the text shrinks to its box
        // instead of running off both sides.
        field->setWordWrap(false);
        field->setAutoScale(true);
        _noConnectionText = field;
    }
    // Centred on the stage it is drawn on, which is the screen's width once the stage fills it.
    const rt::Stage* onStage = stage();
    const double stageWidth = onStage ? onStage->stageWidth() : Constants::stageWidth;
    _noConnectionText->setX(stageWidth / 2 - NO_CONNECTION_WIDTH / 2);
    _noConnectionText->setY(0);
    addChild(_noConnectionText);
    rt::trace("Main: start-up stopped: " + NO_CONNECTION_TEXT, rt::TraceLevel::Warning);
}
