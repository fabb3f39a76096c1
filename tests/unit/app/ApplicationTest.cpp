#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Application.h"
#include "display/Button.h"
#include "display/Events.h"
#include "display/KeyboardEvent.h"
#include "display/Quad.h"
#include "display/ResizeEvent.h"
#include "display/Sprite.h"
#include "display/TouchEvent.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder whose write() hands back the file's path as text, ready for the options.
struct ScratchDir : testutil::TempDir {
    ScratchDir() : testutil::TempDir("rt-app") {}
    std::string write(const std::string& name, const std::string& text) const {
        // The base must be named here: a plain write() would find this method itself, whose
        // std::string result has no string() to call.
        return testutil::TempDir::write(name, text).string();
    }
};

// With no argument the script path stays empty, and an application set up that way has no
// automation driver after init().
rt::AppOptions headlessOptions(const std::string& script = {}) {
    rt::AppOptions o;
    o.headless = true;
    o.timeScale = 50;
    o.screenWidth = 240;
    o.screenHeight = 400;
    o.scriptPath = script;
    return o;
}

TEST(Application, ScriptTapsAButtonAndTakesAScreenshotHeadless) {
    ScratchDir dir;
    std::string shot = (dir.path() / "after.png").string();
    std::string script =
        dir.write("run.script", "waitfor ok\ntap ok\nwait 0.2\nscreenshot " + shot + "\nquit\n");
    rt::Application app(headlessOptions(script));
    std::string error;
    ASSERT_TRUE(app.init(&error)) << error;
    // Stage in the 480 x 800 design space, drawn into the 240 x 400 window.
    app.stage().setStageSize(480, 800);
    app.displayRoot().setViewport(rt::Viewport::showAll(480, 800, 240, 400));
    auto root = std::make_shared<rt::Sprite>();
    auto background = root->addChild(std::make_shared<rt::Quad>(480, 800, 0x0000FF));
    auto button = root->addChild(std::make_shared<rt::Button>(rt::Texture::fromColor(200, 100, 0xFF0000)));
    button->setName("ok");
    button->setPosition(140, 350);
    button->addEventListener(rt::Events::TRIGGERED, [&](rt::Event&) { background->setColor(0x00FF00); });
    app.displayRoot().setRoot(root);
    // As a phone's runtime does once the window is shown: the screen's size, before the first frame.
    int resizes = 0;
    std::uint64_t framesAtResize = 1;
    app.nativeStage().addEventListener(rt::Events::RESIZE, [&](rt::Event& e) {
        auto& r = static_cast<rt::ResizeEvent&>(e);
        EXPECT_EQ(r.width(), 240);
        EXPECT_EQ(r.height(), 400);
        ++resizes;
        framesAtResize = app.renderer()->frames();
    });

    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(framesAtResize, 0u);
    auto png = rt::Texture::fromFile(shot);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->nativeWidth(), 240);
    EXPECT_EQ(png->source()->pixel(10, 10) & 0xFFFFFF, 0x00FF00u);    // the tap changed the background
    EXPECT_EQ(png->source()->pixel(120, 200) & 0xFFFFFF, 0xFF0000u);  // the button, at half size
}

TEST(Application, AFailingScriptEndsWithANonZeroStatus) {
    ScratchDir dir;
    // Nothing on the stage is called "nowhere", so the waitfor runs out after its 0.5 s and the
    // quit line, which would have given status 0, is not reached.
    rt::Application app(headlessOptions(dir.write("fail.script", "waitfor nowhere 0.5\nquit\n")));
    std::string error;
    ASSERT_TRUE(app.init(&error)) << error;
    EXPECT_EQ(app.run(), rt::AutomationDriver::FAILURE_EXIT_CODE);

    // Scripts are parsed inside init(), so a bad command is reported there with its line number
    // and run() is not needed to find it.
    rt::Application broken(headlessOptions(dir.write("broken.script", "fly away\n")));
    EXPECT_FALSE(broken.init(&error));
    EXPECT_NE(error.find("line 1: unknown command fly"), std::string::npos);
    // This file was not written, and an unreadable script fails init() just as a malformed one
    // does.
    rt::Application missing(headlessOptions((dir.path() / "none.script").string()));
    EXPECT_FALSE(missing.init(&error));
}

TEST(Application, LifecycleFollowsTheWindow) {
    rt::Application app(headlessOptions());
    std::string error;
    ASSERT_TRUE(app.init(&error)) << error;
    EXPECT_EQ(app.automation(), nullptr);  // no script, no driver
    std::vector<std::string> log;
    for (const char* type : {rt::Events::ACTIVATE, rt::Events::DEACTIVATE, rt::Events::EXITING}) {
        app.lifecycle().addEventListener(type, [&log, type](rt::Event&) { log.push_back(type); });
    }
    auto windowEvent = [&](Uint8 which, int w = 0, int h = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        e.window.data1 = w;
        e.window.data2 = h;
        app.handleEvent(e);
    };
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_FALSE(app.loop().isActive());  // the animation clock stands still
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(app.loop().isActive());
    // A window laid out anew announces the screen again; the window shows the screen's picture at
    // whatever size it has, so the screen keeps its own.
    std::vector<std::pair<double, double>> resized;
    app.nativeStage().addEventListener(rt::Events::RESIZE, [&](rt::Event& e) {
        auto& r = static_cast<rt::ResizeEvent&>(e);
        resized.emplace_back(r.width(), r.height());
    });
    windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 300, 500);
    EXPECT_EQ(resized, (std::vector<std::pair<double, double>>{{240, 400}}));
    EXPECT_EQ(app.nativeStage().stageWidth(), 240);
    windowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(app.loop().quitRequested());
    EXPECT_EQ(log, (std::vector<std::string>{"deactivate", "activate", "exiting"}));

    // Keep-awake needs a video system; the dummy driver stands in for the display here.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    app.lifecycle().setSystemIdleMode(rt::AppLifecycle::IDLE_KEEP_AWAKE);
    EXPECT_EQ(app.lifecycle().systemIdleMode(), "keepAwake");
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_FALSE);
    app.lifecycle().setSystemIdleMode(rt::AppLifecycle::IDLE_NORMAL);
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_TRUE);
}

TEST(Application, KeysMouseAndTheBackKeysDefaultAction) {
    rt::Application app(headlessOptions());
    std::string error;
    ASSERT_TRUE(app.init(&error)) << error;
    app.stage().setStageSize(480, 800);
    app.displayRoot().setViewport(rt::Viewport::showAll(480, 800, 240, 400));
    std::vector<std::uint32_t> codes;
    bool preventBack = true;
    app.stage().addEventListener(rt::Events::KEY_DOWN, [&](rt::Event& e) {
        auto& k = static_cast<rt::KeyboardEvent&>(e);
        codes.push_back(k.keyCode());
        // Preventing the default of the back key is what keeps the application open. Other keys
        // are recorded and left alone.
        if (k.keyCode() == rt::Keyboard::BACK && preventBack) k.preventDefault();
    });
    auto key = [&](SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        app.handleEvent(e);
    };
    // Escape arrives as code 27 and is not a back key: it is not prevented here, yet no quit
    // follows. Backspace and the system back key both arrive as Keyboard::BACK, which quits unless
    // a listener prevents it.
    key(SDLK_ESCAPE);
    key(SDLK_BACKSPACE);
    EXPECT_FALSE(app.loop().quitRequested());  // prevented
    preventBack = false;
    key(SDLK_AC_BACK);
    EXPECT_TRUE(app.loop().quitRequested());
    EXPECT_EQ(codes, (std::vector<std::uint32_t>{27, rt::Keyboard::BACK, rt::Keyboard::BACK}));

    // The mouse is touch 0, mapped from window pixels into the stage through the viewport.
    auto quad = app.stage().addChild(std::make_shared<rt::Quad>(100, 100));
    // The quad spans 200 to 300 by 400 to 500 on the stage. The pointer at window (110, 210) maps
    // to (220, 420), inside it, and the release at x = 111 maps to 222.
    quad->setPosition(200, 400);
    std::vector<std::string> phases;
    quad->addEventListener(rt::Events::TOUCH, [&](rt::Event& e) {
        // getTouch() gives null when the event has no touch for the quad, so such events leave no
        // entry.
        auto* t = static_cast<rt::TouchEvent&>(e).getTouch(quad.get());
        if (t)
            phases.push_back(std::string(rt::toString(t->phase())) + " " + std::to_string(int(t->globalX())));
    });
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 110;
    e.motion.y = 210;
    app.handleEvent(e);
    // SDL_Event is a union, so the motion fields share memory with the button fields. Starting
    // from an empty event keeps old values from leaking into the next one.
    e = SDL_Event{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 110;
    e.button.y = 210;
    app.handleEvent(e);
    e = SDL_Event{};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 111;
    e.button.y = 210;
    app.handleEvent(e);
    EXPECT_EQ(phases, (std::vector<std::string>{"hover 220", "began 220", "ended 222"}));
}

}  // namespace

namespace {

// A window on SDL's dummy display (1024 x 768): a tall screen opens scaled down to fit it, and a click
// lands on the stage point under it -- through the window's scale and through the viewport.
TEST(Application, AClickInAScaledDownWindowHitsTheObjectUnderIt) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    rt::AppOptions o;
    o.screenWidth = 1080;
    o.screenHeight = 1920;
    o.vsync = false;
    rt::Application app(o);
    std::string error;
    ASSERT_TRUE(app.init(&error)) << error;
    int w = 0, h = 0;
    SDL_GetWindowSize(app.renderer()->window(), &w, &h);
    ASSERT_LT(h, 1920);
    ASSERT_NEAR(static_cast<double>(w) / h, 1080.0 / 1920.0, 0.01);
    app.stage().setStageSize(480, 800);
    app.displayRoot().setViewport(rt::Viewport(0, 0, 1080, 1920));
    auto button =
        app.stage().addChild(std::make_shared<rt::Button>(rt::Texture::fromColor(48, 80, 0xFF0000)));
    button->setPosition(360, 600);  // the picture's pixels 810..918 x 1350..1530
    int triggered = 0;
    button->addEventListener(rt::Events::TRIGGERED, [&](rt::Event&) { ++triggered; });
    auto click = [&](double pictureX, double pictureY) {
        const int x = static_cast<int>(std::lround(pictureX * w / 1080));
        const int y = static_cast<int>(std::lround(pictureY * h / 1920));
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        app.handleEvent(e);
        e.type = SDL_MOUSEBUTTONUP;
        app.handleEvent(e);
    };
    click(540, 960);  // beside it: where the button would be if the window were not scaled
    EXPECT_EQ(triggered, 0);
    click(864, 1440);
    EXPECT_EQ(triggered, 1);
}

}  // namespace
