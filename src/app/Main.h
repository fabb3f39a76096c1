#pragma once
// The root of the GPU display list. Once it is on the stage it prepares the asset manager and asks
// for the remote configuration. When the configuration arrives it starts the analytics session, sets
// the view-and-mediator framework up over itself (the navigation controller then opens the first
// screen) and starts the layout and language loaders. When the request fails it puts the connection
// message over the splash, and start-up goes no further.
#include <memory>
#include <string>

#include "display/Sprite.h"
#include "display/TextField.h"
#include "mvc/ScreenRegistry.h"

namespace rt {
class Capabilities;
class Context;
class Event;
class Loop;
class ViewManager;
}  // namespace rt

class Main : public rt::Sprite {
public:
    static inline const std::string NO_CONNECTION_TEXT = "Please check your internet connection";
    static inline const std::string NO_CONNECTION_NAME = "noConnectionText";
    static inline const std::string CONFIG_LOADED_EVENT = "onConfigLoadedEvent";
    static constexpr double NO_CONNECTION_WIDTH = 400;
    static constexpr double NO_CONNECTION_HEIGHT = 50;
    static constexpr std::uint32_t NO_CONNECTION_COLOR = 0xFFFFFF;

    Main(rt::Loop& loop, const rt::Capabilities& capabilities, rt::ScreenRegistry screens);
    ~Main() override;

    // The connection message; null unless the configuration request failed.
    const std::shared_ptr<rt::TextField>& noConnectionText() const { return _noConnectionText; }
    // The framework; null until the configuration has arrived.
    rt::Context* context() const { return _context.get(); }
    const std::shared_ptr<rt::ViewManager>& viewManager() const { return _viewManager; }

private:
    void onAddedToStage(rt::Event& event);
    void onConfigLoaded(rt::Event& event);
    void onConfigFailed(rt::Event& event);
    void ensurePackagedSettings();
    bool setUpFramework();
    void startLoaders();
    void showNoConnection();

    rt::Loop& _loop;
    const rt::Capabilities& _capabilities;
    rt::ScreenRegistry _screens;
    std::shared_ptr<rt::ViewManager> _viewManager;
    std::unique_ptr<rt::Context> _context;
    std::shared_ptr<rt::TextField> _noConnectionText;
    bool _started = false;
};
