// The program from its command line to the first frames: against an address where nothing answers it
// stops on the splash with the connection message; against the embedded service it starts the
// analytics session from the service's configuration; with a package whose first assets cannot be
// loaded it stops on the splash with the load-error message. Each run is short: virtual time runs ten
// times faster than the wall clock.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "Picture.h"
#include "data/PackageFile.h"
#include "net/Json.h"
#include "support/HostileHttpServer.h"
#include "unit/data/TempDir.h"

namespace {

using e2e::GameProcess;
using e2e::Picture;

// Sets an environment variable for the programs started while it lives, then puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (_old) {
            ::setenv(_name, _old->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* _name;
    std::optional<std::string> _old;
};

class StartupE2e : public ::testing::Test {
protected:
    std::filesystem::path file(const std::string& name) const { return dir.path() / name; }
    std::filesystem::path dataDir() const { return dir.path() / "data"; }

    std::vector<std::string> analyticsKinds() const {
        std::vector<std::string> kinds;
        std::ifstream in(dataDir() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto json = rt::parseJson(line);
            if (!json) continue;
            std::string kind = rt::jsonText(*json, "kind").value_or("");
            if (kind == "event") kind += " " + rt::jsonText(*json, "name").value_or("");
            kinds.push_back(kind);
        }
        return kinds;
    }

    testutil::TempDir dir;
};

TEST_F(StartupE2e, WithNoServiceTheSplashShowsTheConnectionMessage) {
    const auto shot = file("no-connection.png");
    GameProcess::write(file("script"), "waitfor noConnectionText 30\nscreenshot " + shot.string() + "\n");
    const auto outcome =
        GameProcess::run({"--service-url", "http://127.0.0.1:9", "--headless", "--script",
                          file("script").string(), "--time-scale", "10", "--data-dir", dataDir().string()},
                         file("log"));
    ASSERT_TRUE(outcome.finished) << outcome.log;
    // The script's waitfor would have ended the run with status 1 had the message never appeared.
    EXPECT_EQ(outcome.exitCode, 0) << outcome.log;
    EXPECT_NE(outcome.log.find("Failed to connect to 127.0.0.1 port 9"), std::string::npos) << outcome.log;
    EXPECT_NE(outcome.log.find("Main: start-up stopped: Please check your internet connection"),
              std::string::npos)
        << outcome.log;
    EXPECT_EQ(outcome.log.find("EvenLoged"), std::string::npos) << outcome.log;

    const Picture picture = Picture::load(shot);
    ASSERT_EQ(picture.width, 480) << IMG_GetError();
    ASSERT_EQ(picture.height, 800);
    // White text in the 50-point band at the top, over a splash that fills the screen.
    EXPECT_GT(picture.brightIn(40, 0, 440, 50, 230), 200);
    EXPECT_GT(picture.litIn(0, 100, 480, 800), 480 * 700 * 9 / 10);
    // No analytics session was started.
    for (const auto& kind : analyticsKinds()) EXPECT_NE(kind, "sessionStart");
    std::printf("[ figures  ] with no service: the game's peak resident memory %ld MB\n",
                outcome.maxResidentKb / 1024);
}

// A service that answers the configuration request with gigabytes, plain or compressed: the game stops
// reading at the answer's cap, shows the connection message as for any failed request, and its
// memory stays what it is without a service (the figures are printed beside the one above).
TEST_F(StartupE2e, AConfigurationAnswerOfGigabytesEndsInTheConnectionMessage) {
    constexpr std::uint64_t kTwoGigabytes = 2ull << 30;
    struct Case {
        const char* name;
        testutil::HostileHttpServer::Behaviour behaviour;
    };
    const std::vector<Case> cases = {
        {"two gigabytes", testutil::HostileHttpServer::hugeBody(kTwoGigabytes)},
        {"a gzip bomb of two gigabytes", testutil::HostileHttpServer::gzipBomb(kTwoGigabytes)},
    };
    for (const auto& c : cases) {
        testutil::HostileHttpServer service(c.behaviour);
        GameProcess::write(file("script"), "waitfor noConnectionText 30\n");
        const auto outcome = GameProcess::run(
            {"--service-url", service.url(""), "--headless", "--script", file("script").string(),
             "--time-scale", "10", "--data-dir", dataDir().string()},
            file("log"));
        ASSERT_TRUE(outcome.finished) << c.name << ": " << outcome.log;
        EXPECT_EQ(outcome.exitCode, 0) << c.name << ": " << outcome.log;
        EXPECT_NE(outcome.log.find("The answer is larger than"), std::string::npos)
            << c.name << ": " << outcome.log;
        EXPECT_NE(outcome.log.find("Main: start-up stopped: Please check your internet connection"),
                  std::string::npos)
            << c.name << ": " << outcome.log;
        std::printf("[ figures  ] configuration answered with %s: the game's peak resident memory %ld MB\n",
                    c.name, outcome.maxResidentKb / 1024);
    }
}

TEST_F(StartupE2e, TheEmbeddedServiceConfiguresTheRunAndTheAnalyticsSessionStarts) {
    const auto shot = file("splash.png");
    // Virtual time runs ten times faster than the wall clock whatever the machine's load: the first
    // screen is waited for by name, for as long as a slow start takes.
    GameProcess::write(file("script"), "waitfor loadingText 600\nscreenshot " + shot.string() + "\n");
    const auto outcome =
        GameProcess::run({"--service-url", "embedded", "--headless", "--script", file("script").string(),
                          "--time-scale", "10", "--data-dir", dataDir().string()},
                         file("log"));
    ASSERT_TRUE(outcome.finished) << outcome.log;
    EXPECT_EQ(outcome.exitCode, 0) << outcome.log;
    EXPECT_EQ(analyticsKinds(),
              (std::vector<std::string>{"sessionStart", "event onConfigLoadedEvent", "sessionEnd"}))
        << outcome.log;
    EXPECT_NE(outcome.log.find("GET /config/VadedArurOdidu"), std::string::npos) << outcome.log;
    EXPECT_EQ(outcome.log.find("Please check your internet connection"), std::string::npos) << outcome.log;
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "harrow-club-server.db"));

    const Picture picture = Picture::load(shot);
    ASSERT_EQ(picture.width, 480) << IMG_GetError();
    EXPECT_GT(picture.litIn(0, 0, 480, 800), 480 * 800 * 9 / 10);
    // The splash of the first screen with its " Loading..." text near the top right corner.
    EXPECT_GT(picture.brightIn(300, 0, 480, 60, 230), 20);
    EXPECT_LT(picture.brightIn(0, 0, 240, 60, 230), 20);
}

// A player's run: the log goes to a file in the data directory, and the terminal is told only what
// went wrong. Here nothing did, until the service is gone: its failure is the only kind of line shown.
TEST_F(StartupE2e, TheLogGoesToItsFileAndStderrGetsOnlyWarningsAndErrors) {
    GameProcess::write(file("script"), "waitfor GuestLoginBtn 600\nquit 0\n");
    const auto quiet =
        GameProcess::run({"--service-url", "embedded", "--headless", "--script", file("script").string(),
                          "--time-scale", "10", "--data-dir", dataDir().string()},
                         file("quiet.log"), std::chrono::seconds(60), GameProcess::Output::WarningsOnly);
    ASSERT_TRUE(quiet.finished) << quiet.log;
    EXPECT_EQ(quiet.exitCode, 0) << quiet.log;
    EXPECT_EQ(quiet.log, "");
    const std::string log = GameProcess::read(dataDir() / "harrow-club.log");
    EXPECT_NE(log.find(" info --------------------------------URlapp:/assets/"), std::string::npos) << log;
    EXPECT_NE(log.find(" info PreLoadingScreenMediator: the theme is made"), std::string::npos) << log;

    GameProcess::write(file("script"), "waitfor noConnectionText 30\nquit 0\n");
    const auto failing =
        GameProcess::run({"--service-url", "http://127.0.0.1:9", "--headless", "--script",
                          file("script").string(), "--time-scale", "10", "--data-dir", dataDir().string()},
                         file("failing.log"), std::chrono::seconds(60), GameProcess::Output::WarningsOnly);
    ASSERT_TRUE(failing.finished) << failing.log;
    EXPECT_NE(failing.log.find("Main: start-up stopped: Please check your internet connection"),
              std::string::npos)
        << failing.log;
    EXPECT_EQ(failing.log.find("Automation:"), std::string::npos) << failing.log;
    // The second run's lines follow the first's in the same file.
    const std::string both = GameProcess::read(dataDir() / "harrow-club.log");
    EXPECT_NE(both.find(" warning Main: start-up stopped"), std::string::npos) << both;
    EXPECT_LT(both.find("the theme is made"), both.find("start-up stopped"));
}

// A package whose login sheet folder holds a stray document of a kind the asset queue does not know:
// the first load stops on it, and the splash says so instead of loading for ever.
TEST_F(StartupE2e, AFirstLoadThatStopsOnAnErrorShowsTheLoadErrorMessageOverTheSplash) {
    const auto package = dir.path() / "package";
    std::filesystem::copy(rt::PackageFile::applicationDirectory(), package,
                          std::filesystem::copy_options::recursive);
    const std::string stray = "assets/themes/defaultTheme/login/480_800/zz_stray.xml";
    GameProcess::write(package / stray, "<mainscreen/>");
    const auto shot = e2e::screenshotPath("preloading_load_error.png");
    GameProcess::write(file("script"),
                       "waitfor loadErrorMsg 600\nscreenshot " + shot.string() + "\nquit 7\n");
    ScopedEnvironment packageDir("HC_PACKAGE_DIR", package.string());
    const auto outcome =
        GameProcess::run({"--service-url", "embedded", "--headless", "--script", file("script").string(),
                          "--time-scale", "10", "--data-dir", dataDir().string()},
                         file("log"), std::chrono::seconds(120));
    ASSERT_TRUE(outcome.finished) << outcome.log;
    // The script's waitfor would have ended the run with status 1 had the message never appeared.
    EXPECT_EQ(outcome.exitCode, 7) << outcome.log;
    // The trace names the file and the cause.
    EXPECT_NE(outcome.log.find("start-up stops here: the start-up assets cannot be loaded: 'app:/" + stray +
                               "': XML contents not recognized: mainscreen"),
              std::string::npos)
        << outcome.log;
    EXPECT_EQ(outcome.log.find("the connection probe answered"), std::string::npos) << outcome.log;

    const Picture picture = Picture::load(shot);
    ASSERT_EQ(picture.width, 480) << IMG_GetError();
    // The light plate of the message across the middle of the splash; no loading text at the top right.
    EXPECT_GT(picture.brightIn(0, 340, 480, 390, 200), 480 * 50 / 2);
    EXPECT_LT(picture.brightIn(300, 0, 480, 60, 230), 20);
}

TEST_F(StartupE2e, TheCommandLineAnswersAndRefuses) {
    auto version = GameProcess::run({"--version"}, file("version.log"));
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.log, "Version 2.1.3\n");

    auto bad = GameProcess::run({"--screen", "wide"}, file("bad.log"));
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.log.find("--screen wants WIDTHxHEIGHT"), std::string::npos) << bad.log;
    EXPECT_NE(bad.log.find("--help"), std::string::npos) << bad.log;

    auto unknown = GameProcess::run({"--fullscreen"}, file("unknown.log"));
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.log.find("unknown option --fullscreen"), std::string::npos) << unknown.log;
}

}  // namespace
