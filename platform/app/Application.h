#pragma once
// The desktop application shell: SDL, the loop (on a scaled clock for --time-scale), the window or the
// offscreen surface (--headless), the display root with its stage, the native application and native
// stage, input (mouse and fingers as touches, keys, text), keep-awake, the browser and, with --script,
// the automation driver.
//
// The game's main parses an AppOptions (adding its own options), builds an Application, sets up its
// display root (stage size, viewport, root object) and calls run().
//
// Desktop conventions: minimising the window deactivates the application, restoring activates it,
// closing it is "exiting". The back key (16777238; AC_BACK, or Backspace while no text input is on)
// whose keyDown nobody prevented ends the program, as the device's back key leaves an application.
#include <cstdint>
#include <memory>
#include <string>

#include <SDL.h>

#include "app/AppOptions.h"
#include "app/AutomationDriver.h"
#include "app/Capabilities.h"
#include "app/AppLifecycle.h"
#include "app/NativeStage.h"
#include "app/UrlOpener.h"
#include "core/Loop.h"
#include "display/DisplayRoot.h"
#include "render/Renderer.h"

namespace rt {

class Application {
public:
    explicit Application(AppOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Starts SDL and makes the window (or the offscreen surface), loads the script; false with the
    // reason when any of it fails.
    bool init(std::string* error);

    const AppOptions& options() const { return _options; }
    const Capabilities& capabilities() const { return _caps; }
    Loop& loop() { return *_loop; }
    DisplayRoot& displayRoot() { return *_root; }
    Stage& stage() { return *_root->stage(); }
    AppLifecycle& lifecycle() { return *_app; }
    NativeStage& nativeStage() { return *_nativeStage; }
    UrlOpener& urlOpener() { return *_urls; }
    Renderer* renderer() { return _renderer.get(); }
    AutomationDriver* automation() { return _driver.get(); }

    // Runs frames until the program ends; returns its exit code (exiting is dispatched on the way out).
    int run();
    void exit(int code = 0);

    // Saves what the window shows.
    bool screenshot(const std::string& path, std::string* error = nullptr);
    // Times frames of what is shown (see rt::FrameProbe) and adds their figures to a file as a line.
    bool measureFrames(const std::string& path, int frames, std::string* error = nullptr);
    // A keyDown and keyUp on the stage, with the back key's default action.
    void pressKey(std::uint32_t keyCode, std::uint32_t charCode = 0);
    // One SDL event, as the event pump hands it over (tests inject events here).
    void handleEvent(const SDL_Event& event);

private:
    void pumpEvents();
    void handleWindowEvent(const SDL_WindowEvent& e);
    void handleKey(const SDL_KeyboardEvent& e);
    void touchFromWindow(int id, TouchPhase phase, double px, double py);
    void onTextInputRequest(bool on);

    AppOptions _options;
    Capabilities _caps;
    std::unique_ptr<Loop> _loop;
    std::unique_ptr<AppLifecycle> _app;
    std::unique_ptr<NativeStage> _nativeStage;
    std::unique_ptr<DisplayRoot> _root;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<UrlOpener> _urls;
    std::unique_ptr<AutomationDriver> _driver;
    ListenerId _pollerId = 0;
    bool _sdlStarted = false;
    bool _mouseDown = false;
};

}  // namespace rt
