/*
 * Builds the runtime objects in dependency order, starts SDL and translates its events into stage
 * input and lifecycle calls. The constructor makes everything that works without SDL; init() must
 * succeed before run(), as it adds the renderer, the event poller and, when asked for, the script
 * driver. While the loop runs, the poller drains SDL's queue through handleEvent(), where mouse
 * and finger positions go through touchFromWindow() to the stage and keys through handleKey().
 * Leaving goes through exit(), which only asks the loop to quit, so run() still does the closing
 * steps and settles the exit code.
 */
#include "app/Application.h"

#include <cstdlib>
#include <fstream>

#include "app/KeyMapping.h"
#include "core/Trace.h"
#include "display/Events.h"
#include "display/KeyboardEvent.h"
#include "render/FrameProbe.h"

namespace rt {

Application::Application(AppOptions options)
    : _options(std::move(options)), _caps(Capabilities::fromOptions(_options)) {
    Capabilities::setCurrent(_caps);
    std::shared_ptr<Clock> clock;
    // At a scale of 1 the pointer stays null and Loop is handed no clock; a ScaledClock exists
    // only for another scale.
    if (_options.timeScale != 1) clock = std::make_shared<ScaledClock>(_options.timeScale);
    _loop = std::make_unique<Loop>(clock);
    _loop->makeCurrent();
    _app = std::make_unique<AppLifecycle>(*_loop);
    _nativeStage = std::make_unique<NativeStage>(_options.screenWidth, _options.screenHeight);
    _root = std::make_unique<DisplayRoot>(*_loop, _options.screenWidth, _options.screenHeight);
    // A headless run traces URLs even without traceUrls, so an unattended run does not open a
    // browser.
    bool traceOnly = _options.traceUrls || _options.headless;
    _urls = std::make_unique<UrlOpener>(traceOnly ? UrlOpener::Mode::TraceOnly : UrlOpener::Mode::Open);
}

// The order matters. The driver goes first because it refers to the loop and the stage and takes
// its frame callback off the loop as it dies. The renderer is detached while the root still
// exists, and SDL_Quit() comes after the renderer has let go of its window. The loop itself is
// destroyed later, with the remaining members.
Application::~Application() {
    _driver.reset();
    if (_renderer) _renderer->detach();
    // The poller captures this, so it must not outlive the object; an id of 0 means init() never
    // got as far as adding it.
    if (_pollerId) _loop->removePoller(_pollerId);
    _renderer.reset();
    _root.reset();
    _app.reset();  // lets the screen sleep again
    if (_sdlStarted) SDL_Quit();
}

bool Application::init(std::string* error) {
    if (_options.headless) {
        // Nothing may need a display or a sound device.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The final 0 keeps a video driver already set in the environment, while the 1 above
        // replaces the audio driver whatever it was.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
    }
    Uint32 systems = SDL_INIT_EVENTS | SDL_INIT_TIMER | (_options.headless ? 0 : SDL_INIT_VIDEO);
    if (SDL_Init(systems) != 0) {
        if (error) *error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    // Set before the steps that can still fail, so that the destructor shuts SDL down after a
    // failed init() too.
    _sdlStarted = true;
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers come as touches, not as a second mouse
    if (_options.headless) {
        _renderer = Renderer::createOffscreen(_options.screenWidth, _options.screenHeight, error);
    } else {
        _renderer = Renderer::createWindow(_options.title, _options.screenWidth, _options.screenHeight,
                                           _options.vsync, error);
    }
    if (!_renderer) return false;
    // The desktop starts with text input on; the runtime turns it on only for a focused text field.
    SDL_StopTextInput();
    stage().setTextInputHandler([this](bool on) { onTextInputRequest(on); });
    _renderer->attach(*_loop, *_root);
    // With vsync in a window, presenting a frame waits for the display and so paces the loop.
    // Offscreen or without vsync nothing else would hold it back, so it has to sleep.
    _loop->setSleepBetweenFrames(_options.headless || !_options.vsync);
    _pollerId = _loop->addPoller([this] { pumpEvents(); });

    if (!_options.scriptPath.empty()) {
        AutomationDriver::Host host;
        host.screenshot = [this](const std::string& path, std::string& why) {
            return screenshot(path, &why);
        };
        host.measure = [this](const std::string& path, int frames, std::string& why) {
            return measureFrames(path, frames, &why);
        };
        host.pressKey = [this](std::uint32_t code) { pressKey(code); };
        // Inside a member function this name means Application::exit, not the C library's exit, so
        // the process is not cut off here.
        host.quit = [this](int code) { exit(code); };
        host.finished = [this] {
            if (_options.headless) exit(0);  // nobody is watching: the run is over
        };
        _driver = AutomationDriver::fromFile(_options.scriptPath, *_loop, stage(), std::move(host), error);
        if (!_driver) return false;
        _driver->start();
    }
    return true;
}

int Application::run() {
    // What a phone's runtime does once the application's window is shown, before its first frame.
    _loop->post([this] { _nativeStage->announceSize(); });
    int code = _loop->run();
    // A script's quit and the end of a headless script arrive here without exiting() having been
    // called; closing the window, SDL_QUIT and the back key call it beforehand.
    _app->exiting();
    if (_app->systemIdleMode() != AppLifecycle::IDLE_NORMAL) {
        _app->setSystemIdleMode(AppLifecycle::IDLE_NORMAL);
    }
    // A failed script decides the status even if the loop was told to quit with another code, such
    // as 0.
    if (_driver && _driver->hasFailed()) return AutomationDriver::FAILURE_EXIT_CODE;
    return code;
}

void Application::exit(int code) {
    _loop->quit(code);
}

bool Application::measureFrames(const std::string& path, int frames, std::string* error) {
    if (!_renderer) {
        if (error) *error = "no renderer";
        return false;
    }
    // Opened before measuring, so a path that cannot be written fails without rendering the frames
    // first. Append mode gives repeated calls one line each.
    std::ofstream out(path, std::ios::app);
    if (!out) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    out << FrameProbe::toJson(FrameProbe::measure(*_renderer, stage(), _root->viewport(), frames)) << "\n";
    return static_cast<bool>(out);
}

bool Application::screenshot(const std::string& path, std::string* error) {
    if (!_renderer) {
        if (error) *error = "no renderer";
        return false;
    }
    return _renderer->screenshot(*_root, path, error);
}

void Application::pressKey(std::uint32_t keyCode, std::uint32_t charCode) {
    KeyboardEvent down(Events::KEY_DOWN, keyCode, charCode);
    // Only the result of keyDown decides on leaving, but keyUp is still sent first, so listeners
    // see a complete press before the program ends.
    bool allowed = stage().dispatchKey(down);
    KeyboardEvent up(Events::KEY_UP, keyCode, charCode);
    stage().dispatchKey(up);
    if (keyCode == Keyboard::BACK && allowed) {
        trace("Back key: leaving the application");
        _app->exiting();
        exit(0);
    }
}

void Application::onTextInputRequest(bool on) {
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

void Application::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
    _urls->reap();
}

void Application::touchFromWindow(int id, TouchPhase phase, double px, double py) {
    // Two conversions follow each other: window to the picture shown in it, then picture to stage
    // units. Without a renderer the first is skipped and the position is used as it is.
    const Point picture = _renderer ? _renderer->windowToPicture(px, py) : Point{px, py};
    Point p = _root->windowToStage(picture.x, picture.y);
    stage().processTouch(id, phase, p.x, p.y);
}

void Application::handleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            _mouseDown = false;
            stage().cancelTouches();  // a touch that was down would never end otherwise
            _app->deactivate();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            _app->activate();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The window shows the screen's picture at any size; the screen keeps its own.
            _nativeStage->announceSize();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            _app->exiting();
            exit(0);
            break;
        case SDL_WINDOWEVENT_LEAVE:
            // A drag that leaves the window is cancelled, not ended. Clearing the flag also makes
            // handleEvent() ignore the later button release, which would otherwise end a touch
            // that is already gone.
            if (_mouseDown) {
                _mouseDown = false;
                stage().cancelTouches();
            }
            break;
        default:
            break;
    }
}

void Application::handleKey(const SDL_KeyboardEvent& e) {
    // The mapping depends on text input because Backspace edits a text while it is on and acts as
    // the back key while it is off.
    std::uint32_t code = KeyMapping::keyCode(e.keysym.sym, SDL_IsTextInputActive() == SDL_TRUE);
    if (!code) return;
    std::uint32_t ch = KeyMapping::charCode(e.keysym.sym, e.keysym.mod);
    if (e.type == SDL_KEYUP) {
        stage().dispatchKey(Events::KEY_UP, code, ch);
        return;
    }
    KeyboardEvent down(Events::KEY_DOWN, code, ch, (e.keysym.mod & KMOD_SHIFT) != 0,
                       (e.keysym.mod & KMOD_CTRL) != 0, (e.keysym.mod & KMOD_ALT) != 0);
    bool allowed = stage().dispatchKey(down);
    // A held key repeats its keyDown to the stage, but only the first press may leave the
    // application.
    if (code == Keyboard::BACK && allowed && !e.repeat) {
        trace("Back key: leaving the application");
        _app->exiting();
        exit(0);
    }
}

void Application::handleEvent(const SDL_Event& e) {
    if (_renderer) _renderer->handleEvent(e);
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            _app->exiting();
            exit(0);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            _app->deactivate();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            _app->activate();
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(e.window);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a finger as a mouse, marked SDL_TOUCH_MOUSEID; those are dropped
            // in the mouse cases because the finger events below already carry the touch.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            _mouseDown = true;
            touchFromWindow(0, TouchPhase::Began, e.button.x, e.button.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !_mouseDown)
                break;
            _mouseDown = false;
            touchFromWindow(0, TouchPhase::Ended, e.button.x, e.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            touchFromWindow(0, _mouseDown ? TouchPhase::Moved : TouchPhase::Hover, e.motion.x, e.motion.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        // The mask keeps 30 bits, so adding 1 cannot overflow an int: finger 0 becomes touch 1,
        // and the largest result is 0x40000000.
        case SDL_FINGERUP: {
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            // Finger ids are large; touch ids 1.. keep them apart from the mouse (0).
            int id = 1 + static_cast<int>(e.tfinger.fingerId & 0x3FFFFFFF);
            // Fingers come as fractions of the window.
            int w = _options.screenWidth, h = _options.screenHeight;
            // The window can have been resized, so its present size is used; the screen size
            // serves only when there is no window. In a window 800 wide, an x of 0.5 becomes 400.
            if (_renderer && _renderer->window()) SDL_GetWindowSize(_renderer->window(), &w, &h);
            touchFromWindow(id, phase, e.tfinger.x * w, e.tfinger.y * h);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(e.key);
            break;
        case SDL_TEXTINPUT:
            stage().dispatchTextInput(e.text.text);
            break;
        default:
            break;
    }
}

}  // namespace rt
