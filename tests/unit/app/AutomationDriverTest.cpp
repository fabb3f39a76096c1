/*
 * Runs automation scripts from their text to their effect: a script is parsed into commands, a
 * driver is started with them on a loop and a stage, and the tests advance a manual clock until
 * the commands have had time to run. The fixture's Host is the driver's way out; its callbacks put
 * screenshots, key presses, the quit code and the end of the script into fixture fields that the
 * tests read afterwards. Checks placed between two calls to loop.advance() therefore pin down when
 * a command took effect, and a failed command is looked for both in failure() and in the quit
 * code.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/AutomationDriver.h"
#include "core/Loop.h"
#include "core/Trace.h"
#include "display/Button.h"
#include "display/Events.h"
#include "display/Keyboard.h"
#include "display/Quad.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "support/TempDir.h"

namespace {

TEST(AutomationScript, ParsesCommandsAndRejectsBadLines) {
    std::vector<rt::AutomationDriver::Command> commands;
    std::string error;
    ASSERT_TRUE(
        rt::AutomationDriver::parse("# a comment\n\nwait 0.5\nwaitfor lobby/playNow 3\ntap Play Now\n"
                                    "tapat 10 20\ntype hello world\nkey back\nscreenshot out.png\nquit\n",
                                    commands, &error))
        << error;
    ASSERT_EQ(commands.size(), 8u);
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_EQ(commands[2].text, "Play Now");
    EXPECT_EQ(commands[4].text, "hello world");

    struct Bad {
        const char* script;
        const char* message;
    };
    const Bad bad[] = {
        {"jump 3", "line 1: unknown command jump"},
        {"wait", "line 1: wait wants SECONDS"},
        {"\nwait soon", "line 2: wait wants SECONDS"},
        {"waitfor a b", "line 1: waitfor wants PATH [TIMEOUT]"},
        {"tapat 1", "line 1: tapat wants X Y"},
        {"key home", "line 1: key wants back, enter or escape"},
        {"screenshot", "line 1: screenshot wants a file"},
        {"tap", "line 1: tap wants a name or a path"},
    };
    for (const auto& b : bad) {
        std::string why;
        EXPECT_FALSE(rt::AutomationDriver::parse(b.script, commands, &why)) << b.script;
        EXPECT_EQ(why, b.message);
    }
}

struct DriverFixture : ::testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::Loop loop{clock};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(480, 800);
    std::vector<std::string> shots;
    std::vector<std::uint32_t> keys;
    // No script here quits with -1, so that value means that the quit callback was not called.
    int quitCode = -1;
    bool finished = false;

    rt::AutomationDriver::Host host() {
        rt::AutomationDriver::Host h;
        // One file name is reserved for failure, to follow an error text from the host into the
        // driver's failure(). Other names are recorded with the clock's time in whole
        // milliseconds, as in "shot.png@1600".
        h.screenshot = [this](const std::string& path, std::string& error) {
            if (path == "bad.png") {
                error = "cannot write bad.png";
                return false;
            }
            shots.push_back(path + "@" + std::to_string(static_cast<int>(loop.now())));
            return true;
        };
        h.pressKey = [this](std::uint32_t k) { keys.push_back(k); };
        h.quit = [this](int code) { quitCode = code; };
        h.finished = [this] { finished = true; };
        return h;
    }
    // Parses, builds and starts in one go. The driver works on the fixture's loop and stage, so
    // the caller has to keep the returned pointer while it advances the loop.
    std::unique_ptr<rt::AutomationDriver> driver(const std::string& script) {
        std::vector<rt::AutomationDriver::Command> commands;
        std::string error;
        EXPECT_TRUE(rt::AutomationDriver::parse(script, commands, &error)) << error;
        auto d = std::make_unique<rt::AutomationDriver>(loop, *stage, commands, host());
        d->start();
        return d;
    }
    void SetUp() override {
        loop.makeCurrent();
        // With a frame each 10 ms, advancing by 50 ms leaves room for several frames, and so for
        // scripts of more than one command.
        loop.setFrameIntervalMs(10);
    }
};

TEST_F(DriverFixture, WaitsForAScreenTapsItsButtonAndTakesAScreenshot) {
    // The screen appears half a second in, as a navigation would put it there.
    auto screen = std::make_shared<rt::Sprite>();
    screen->setName("lobby");
    auto button =
        screen->addChild(std::make_shared<rt::Button>(rt::Texture::fromColor(100, 50, 0xFF0000), "Go"));
    button->setName("go");
    button->setPosition(200, 300);
    int triggered = 0;
    std::string typed;
    button->addEventListener(rt::Events::TRIGGERED, [&](rt::Event&) { ++triggered; });
    stage->addEventListener(rt::Events::TEXT_INPUT, [&](rt::Event&) { typed = "yes"; });
    // The button comes at 500 ms, between the checks at 400 and 600 ms: waitfor has to hold back
    // the tap at the first and let tap, type and key through by the second. The wait of one second
    // then keeps the screenshot until after 1500 ms, which the last advance, to 1700 ms, passes.
    loop.animation().delayedCall(500, [&] { stage->addChild(screen); });

    auto d = driver("waitfor lobby/go 2\ntap lobby/go\ntype abc\nkey escape\nwait 1\nscreenshot shot.png\n");
    loop.advance(400);
    EXPECT_EQ(triggered, 0);
    loop.advance(200);
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(typed, "yes");
    EXPECT_EQ(keys, (std::vector<std::uint32_t>{rt::Keyboard::ESCAPE}));
    EXPECT_TRUE(shots.empty());
    loop.advance(1100);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(d->hasFailed());
    EXPECT_EQ(quitCode, -1);  // the end of a script is not a quit
}

TEST_F(DriverFixture, HiddenObjectsDoNotCountAndTimeOutsFail) {
    auto hidden = stage->addChild(std::make_shared<rt::Sprite>());
    hidden->setName("popup");
    hidden->setVisible(false);
    rt::TraceCapture traces;
    // The popup is on the stage throughout, but invisible, so the wait runs out at 1.5 s: not yet
    // at 1000 ms, over at 1600 ms. Had the script gone on after the failure, quit 0 would have
    // left 0 as the quit code.
    auto d = driver("waitfor popup 1.5\nquit 0\n");
    loop.advance(1000);
    EXPECT_FALSE(d->hasFailed());
    loop.advance(600);
    EXPECT_TRUE(d->hasFailed());
    EXPECT_EQ(quitCode, rt::AutomationDriver::FAILURE_EXIT_CODE);
    EXPECT_EQ(d->failure(), "line 1: waitfor popup 1.5: no display object 'popup' was shown within 1.5 s");
    EXPECT_TRUE(traces.contains("Automation: line 1: waitfor popup 1.5"));
}

TEST_F(DriverFixture, CommandFailuresEndTheRun) {
    struct Case {
        const char* script;
        const char* failure;
    };
    const Case cases[] = {
        {"tap nothing", "line 1: tap nothing: no display object 'nothing' is shown"},
        {"print nothing", "line 1: print nothing: no display object 'nothing' is shown"},
        {"wait 0\nscreenshot bad.png", "line 2: screenshot bad.png: cannot write bad.png"},
    };
    for (const auto& c : cases) {
        // The fixture lives through all the cases, so a code left by the previous one would hide a
        // missing quit.
        quitCode = -1;
        auto d = driver(c.script);
        loop.advance(50);
        EXPECT_TRUE(d->hasFailed()) << c.script;
        EXPECT_EQ(d->failure(), c.failure);
        EXPECT_EQ(quitCode, 1);
    }
    // A quit ends the script at once with its own code: the screenshot after it must leave no
    // entry in shots.
    auto q = driver("quit 3\nscreenshot never.png");
    loop.advance(50);
    EXPECT_EQ(quitCode, 3);
    EXPECT_TRUE(shots.empty());
}

// What a popup says is read off the screen: its shown texts in drawing order, a button's label once.
TEST_F(DriverFixture, PrintTracesTheShownTextsOfAnObject) {
    auto popup = stage->addChild(std::make_shared<rt::Sprite>());
    popup->setName("rewardPopup");
    auto body = popup->addChild(std::make_shared<rt::TextField>(200, 40, "You got 500 chips"));
    body->setName("body");
    popup->addChild(std::make_shared<rt::TextField>(200, 40, "not shown"))->setVisible(false);
    // An empty text adds nothing to the printed line, not even a separator: the expected trace
    // goes straight from the chips to "Ok".
    popup->addChild(std::make_shared<rt::TextField>(200, 40, ""));
    auto ok = popup->addChild(std::make_shared<rt::Button>(rt::Texture::fromColor(100, 50, 0x00FF00), "Ok"));
    ok->setName("Ok");
    rt::TraceCapture traces;
    auto d = driver("print rewardPopup\nprint rewardPopup/body\n");
    loop.advance(50);
    EXPECT_FALSE(d->hasFailed()) << d->failure();
    EXPECT_TRUE(traces.contains("Automation: print rewardPopup = You got 500 chips | Ok"));
    EXPECT_TRUE(traces.contains("Automation: print rewardPopup/body = You got 500 chips"));
}

// What a screen places where, for checking a layout from outside: named objects by their path, their
// bounds and what of them is drawn -- a text's letters rather than its box, no more of a clipped
// container than its clip, nothing hidden.
TEST_F(DriverFixture, LayoutWritesWhereEveryShownNamedObjectIsDrawn) {
    testutil::TempDir dir("rt-layout");
    auto screen = stage->addChild(std::make_shared<rt::Sprite>());
    screen->setName("store");
    screen->setPosition(10, 20);
    // A container without a name leaves no gap in the path: the label below it is listed as
    // store/title.
    auto unnamed = screen->addChild(std::make_shared<rt::Sprite>());
    auto label = unnamed->addChild(std::make_shared<rt::TextField>(900, 40, "Buy"));
    label->setName("title");
    auto list = screen->addChild(std::make_shared<rt::Sprite>());
    list->setName("list");
    // The quad is 300 high and the clip 50, which sets the two rectangles apart: bounds stay [10,
    // 20, 100, 300], drawn becomes [10, 20, 100, 50]. Both start at the screen's own position, as
    // they are in stage coordinates.
    list->setClipRect(rt::Rectangle(0, 0, 100, 50));
    list->addChild(std::make_shared<rt::Quad>(100, 300));
    auto hidden = screen->addChild(std::make_shared<rt::Quad>(10, 10));
    hidden->setName("hidden");
    hidden->setVisible(false);
    const std::string file = (dir.path() / "layout.json").string();
    auto d = driver("layout " + file + "\n");
    loop.advance(50);
    ASSERT_FALSE(d->hasFailed()) << d->failure();

    std::ifstream in(file);
    const auto json = nlohmann::json::parse(in);
    EXPECT_EQ(json["stage"], nlohmann::json::parse("[480, 800]"));
    std::map<std::string, nlohmann::json> objects;
    for (const auto& o : json["objects"]) objects[o["path"].get<std::string>()] = o;
    // The three are store, store/title and store/list; the unnamed container, the unnamed quad and
    // the hidden one get no entry.
    ASSERT_EQ(objects.size(), 3u) << json.dump();
    const auto& title = objects.at("store/title");
    EXPECT_EQ(title["bounds"][2], 900);
    EXPECT_LT(title["drawn"][2].get<double>(), 100);  // the word, not its 900-wide box
    EXPECT_GE(title["drawn"][0].get<double>(), 10);
    EXPECT_EQ(objects.at("store/list")["bounds"], nlohmann::json::parse("[10, 20, 100, 300]"));
    EXPECT_EQ(objects.at("store/list")["drawn"], nlohmann::json::parse("[10, 20, 100, 50]"));
    EXPECT_EQ(objects.count("store/hidden"), 0u);
}

}  // namespace
