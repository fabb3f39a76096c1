/*
 * Checks which links may leave the program and how they are handed over. isAllowed() judges the
 * text of a link, and open() refuses whatever it turns down. In TraceOnly mode an accepted link is
 * just recorded and traced, while in Open mode it goes to a launcher program, played here by a
 * small shell script that writes down what it was given.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "app/UrlOpener.h"
#include "core/Trace.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(UrlOpener, OnlyWebAndMailLinksAreOpened) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.com/page?a=1&b=2", true},
        {"HTTP://example.com", true},
        {"mailto:help@example.com", true},
        {"--help", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.com/\nsecond", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::UrlOpener::isAllowed(c.url), c.allowed) << c.url;

    rt::TraceCapture traces;
    rt::UrlOpener tracer(rt::UrlOpener::Mode::TraceOnly);
    EXPECT_TRUE(tracer.open("https://example.com/x"));
    EXPECT_FALSE(tracer.open("-x"));
    EXPECT_EQ(tracer.opened(), (std::vector<std::string>{"https://example.com/x"}));
    EXPECT_TRUE(traces.contains("Browser: open https://example.com/x"));
    EXPECT_TRUE(traces.contains("Browser: refused link -x"));
}

TEST(UrlOpener, TheLinkReachesTheLauncherAsOneArgumentWithoutAShell) {
    testutil::TempDir scratch("rt-url");
    const fs::path& dir = scratch.path();
    fs::path out = dir / "args.txt";
    fs::path launcher = dir / "launcher";
    {
        std::ofstream s(launcher);
        // Writes the number of arguments and the first of them, so a link passed on whole gives
        // "1|" followed by the link.
        s << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << out.string() << "'\n";
    }
    fs::permissions(launcher, fs::perms::owner_all);
    // A shell would split this at the space and the semicolon, run touch and expand $(id). The
    // missing "pwned" file and the unchanged text show that none of it happened.
    std::string url = "https://example.com/?q=a b;touch " + (dir / "pwned").string() + "&x=$(id)";
    {
        rt::UrlOpener opener(rt::UrlOpener::Mode::Open, launcher.string());
        ASSERT_TRUE(opener.open(url));
        // The launcher is a process of its own, so its file is awaited for up to 200 times 5 ms,
        // about a second.
        for (int i = 0; i < 200 && !fs::exists(out); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The shell creates the output file before printf fills it, so finding the file does not
        // yet mean that its text is complete.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        opener.reap();
    }
    std::ifstream in(out);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1|" + url);
    EXPECT_FALSE(fs::exists(dir / "pwned"));

    // open() also reports a launcher that cannot be started, although the link itself is allowed.
    rt::UrlOpener missing(rt::UrlOpener::Mode::Open, "/nonexistent/launcher");
    std::string error;
    EXPECT_FALSE(missing.open("https://example.com", &error));
}

}  // namespace
