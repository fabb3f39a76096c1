/*
 * Gives the view and context tests a common stage on which the order of construction, adding,
 * hooks and removal can be read as a list of texts. Nothing here checks anything; tests clear the
 * log before the step they care about and compare it afterwards.
 */
#pragma once
// A root over a manual-clock loop, and screens that write what happens to them into one log.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/Loop.h"
#include "display/Events.h"
#include "display/Sprite.h"
#include "mvc/View.h"
#include "mvc/ViewManager.h"

namespace mvctest {

using Log = std::vector<std::string>;

class LoggingScreen : public rt::Sprite, public rt::View {
public:
    // Keeps a reference to the log, so the log has to outlive the screen, including a screen
    // released late by the loop.
    LoggingScreen(Log& log, std::string label, std::any param = {})
        : _log(log), _label(std::move(label)), param(std::move(param)) {
        _log.push_back(_label + " built");
        addEventListener(rt::Events::ADDED, [this](rt::Event& e) {
            // Lets through only events that started at this screen. One bubbling up from a child
            // would otherwise be written as if the screen itself had been added.
            if (e.target() == this) _log.push_back(_label + " added");
        });
        addEventListener(rt::Events::REMOVED, [this](rt::Event& e) {
            if (e.target() == this) _log.push_back(_label + " off");
        });
    }
    void postConstruct() override { _log.push_back(_label + " postConstruct"); }
    const std::string& label() const { return _label; }

private:
    Log& _log;
    std::string _label;

public:
    std::any param;
};

struct MvcFixture {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    // Needs the clock to be built, so it has to stay declared after it.
    rt::Loop loop{clock};
    std::shared_ptr<rt::Sprite> root = std::make_shared<rt::Sprite>();
    Log log;

    MvcFixture() { loop.makeCurrent(); }

    // A factory for id whose screens are LoggingScreens labelled with the id and a build count.
    void addLoggingScreen(rt::ScreenRegistry& screens, const rt::ScreenId& id) {
        // Shared between copies of the factory, so the numbering goes on however the registry
        // stores it. The first build for Login is "Login1", the next "Login2".
        auto count = std::make_shared<int>(0);
        screens.add(id, [this, id, count](const std::any& param) -> std::shared_ptr<rt::DisplayObject> {
            return std::make_shared<LoggingScreen>(log, id.name() + std::to_string(++*count), param);
        });
    }
    // Registers without an owner (nullptr), so removeOwner calls for some other object leave these
    // hooks alone. They hold the fixture itself and must not run after it is gone.
    void hookLogging(rt::ViewManager& vm, const rt::ScreenId& id) {
        vm.hooks().add(
            rt::ViewHooks::Kind::Added, id,
            [this, id](rt::DisplayObject&) { log.push_back("hook added " + id.name()); }, nullptr);
        vm.hooks().add(
            rt::ViewHooks::Kind::Removed, id,
            [this, id](rt::DisplayObject&) { log.push_back("hook removed " + id.name()); }, nullptr);
    }
};

}  // namespace mvctest
