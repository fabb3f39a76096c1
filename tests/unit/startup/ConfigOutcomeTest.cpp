// What start-up does with the configuration's outcome: on "configLoaded" the analytics event, the
// framework (whose navigation controller asks for the pre-loading screen) and then the loaders, in
// that order; on "configFailed", whatever the failure, the connection message over the splash and
// nothing more.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "app/PackagedFonts.h"
#include "controls/NavigationController.h"
#include "core/Trace.h"
#include "data/PackageFile.h"
#include "display/FontRegistry.h"
#include "events/GlobalEvent.h"
#include "externals/Configuration.h"
#include "models/RoomSelectionModel.h"
#include "mvc/Context.h"
#include "mvc/ViewManager.h"
#include "utils/Fonts.h"
#include "views/ScreenIds.h"

namespace {

using startup::StartupFixture;

// The index of the first trace line that starts with prefix (or contains it, for fragments).
std::ptrdiff_t lineIndex(const std::vector<std::string>& lines, const std::string& text, bool prefix) {
    auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return prefix ? line.rfind(text, 0) == 0 : line.find(text) != std::string::npos;
    });
    return it == lines.end() ? -1 : it - lines.begin();
}

class ConfigLoadedTest : public StartupFixture {
protected:
    ConfigLoadedTest() {
        // An application directory with the settings and the splash only: every loader that starts
        // says so in the trace when it finds its file missing.
        for (const std::string& file : {ConfigSettings::FILE_NAME, VadadUvoze::SPLASH_FILE}) {
            std::filesystem::create_directories((appDir.path() / file).parent_path());
            std::filesystem::copy_file(rt::PackageFile(file).nativePath(), appDir.path() / file);
        }
        rt::PackageFile::setApplicationDirectory(appDir.path());
    }
    ~ConfigLoadedTest() override { rt::PackageFile::setApplicationDirectory({}); }

    testutil::TempDir appDir;
};

// The language list is a process-wide singleton that reads its file once, when it is made: this is the
// first test of the program to reach "configLoaded", and ctest runs each test in a process of its own.
TEST_F(ConfigLoadedTest, LogsTheEventThenSetsTheFrameworkUpThenStartsTheLoaders) {
    start(480, 800);
    announceContext();
    rt::TraceCapture trace;
    answerConfiguration(startup::kConfigAnswer);
    ASSERT_NE(main().context(), nullptr);
    for (int i = 0; i < 5; ++i) loop.advance(16);  // the language list is read on the loop

    const auto lines = trace.lines();
    const auto event = lineIndex(lines, "[FlurryManager] EvenLoged :" + Main::CONFIG_LOADED_EVENT, true);
    const auto table = lineIndex(lines, "ElementsInfo : Message = ", true);
    const auto mainScreen = lineIndex(lines, "MainElementsInfo : Message = ", true);
    const auto languages = lineIndex(lines, "LanguageUtils : Message = assets/language/langs.xml", true);
    ASSERT_GE(event, 0);
    EXPECT_LT(event, table);
    EXPECT_LT(table, mainScreen);
    EXPECT_LT(mainScreen, languages);
    // The table loader found the packaged settings in memory: it looked for the file they name.
    ASSERT_GE(table, 0);
    EXPECT_NE(lines[static_cast<size_t>(table)].find("gamescreen.xml could not be read"), std::string::npos);

    EXPECT_EQ(analyticsLines(),
              (std::vector<std::string>{"sessionStart", "event " + Main::CONFIG_LOADED_EVENT}));
    EXPECT_EQ(main().noConnectionText(), nullptr);
    // The framework opened the first screen, which took the native splash away.
    ASSERT_NE(main().viewManager(), nullptr);
    EXPECT_EQ(main().viewManager()->currentScreenId(), ScreenIds::PreLoadingScreenView);
    EXPECT_EQ(document->splash(), nullptr);
}

TEST_F(ConfigLoadedTest, IsActedOnWhileTheApplicationIsDeactivatedAndOnlyOnce) {
    start(480, 800);
    announceContext();
    app.deactivate();
    answerConfiguration(startup::kConfigAnswer);
    rt::Context* context = main().context();
    ASSERT_NE(context, nullptr);
    EXPECT_NE(context->find<NavigationController>(), nullptr);
    EXPECT_NE(context->find<RoomSelectionModel>(), nullptr);

    // A second outcome on the same configuration changes nothing.
    GlobalEvent again(GlobalEvent::CONFIG_LOADED);
    Global::config()->dispatchEvent(again);
    GlobalEvent failed(GlobalEvent::CONFIG_FAILED);
    Global::config()->dispatchEvent(failed);
    EXPECT_EQ(main().context(), context);
    EXPECT_EQ(main().noConnectionText(), nullptr);
    EXPECT_EQ(analyticsLines(),
              (std::vector<std::string>{"sessionStart", "event " + Main::CONFIG_LOADED_EVENT}));
}

// --- configFailed ----------------------------------------------------------------------------

struct FailureCase {
    std::string name;
    std::function<void(rt::FakeHttpClient&)> answer;
};

std::ostream& operator<<(std::ostream& out, const FailureCase& c) {
    return out << c.name;
}

class ConfigFailedTest : public StartupFixture, public ::testing::WithParamInterface<FailureCase> {
protected:
    ConfigFailedTest() { PackagedFonts::registerAll(rt::FontRegistry::instance()); }
};

TEST_P(ConfigFailedTest, ShowsTheConnectionMessageInFrontOfTheSplashAndGoesNoFurther) {
    start(720, 1280);
    announceContext();
    ASSERT_EQ(http.size(), 1u);
    GetParam().answer(http);
    loop.advance(0);

    const auto& text = main().noConnectionText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Please check your internet connection");
    EXPECT_EQ(text->width(), 400);
    EXPECT_EQ(text->height(), 50);
    EXPECT_EQ(text->fontName(), "Verdana");
    EXPECT_EQ(text->fontSize(), Fonts::getInstance().headerFont());
    EXPECT_EQ(text->color(), 0xFFFFFFu);
    EXPECT_EQ(text->hAlign(), rt::HAlign::Center);
    // At the top, horizontally centred on the stage.
    EXPECT_EQ(text->parent(), &main());
    EXPECT_DOUBLE_EQ(text->x() + text->width() / 2, root->stage()->stageWidth() / 2);
    EXPECT_EQ(text->y(), 0);
    // The text fits its field instead of running off both sides.
    const rt::Rectangle drawn = text->textBounds();
    EXPECT_GT(drawn.width, 0);
    EXPECT_GE(drawn.x, 0);
    EXPECT_LE(drawn.x + drawn.width, 400 + 1e-6);
    EXPECT_GE(drawn.y, 0);
    EXPECT_LE(drawn.y + drawn.height, 50 + 1e-6);
    // In front of the splash, over it.
    const rt::Stage& stage = *root->stage();
    EXPECT_GT(stage.getChildIndex(&main()), stage.getChildIndex(document.get()));
    ASSERT_NE(document->splash(), nullptr);
    const rt::Rectangle splash = document->splash()->getBounds(&stage);
    const rt::Rectangle field = text->getBounds(&stage);
    EXPECT_GE(field.x, splash.x);
    EXPECT_GE(field.y, splash.y);
    EXPECT_LE(field.x + field.width, splash.x + splash.width);

    // No framework, no session, no second try.
    EXPECT_EQ(main().context(), nullptr);
    EXPECT_TRUE(analyticsLines().empty());
    for (int i = 0; i < 10; ++i) loop.advance(1000);
    EXPECT_EQ(http.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    FailureKinds, ConfigFailedTest,
    ::testing::Values(FailureCase{"refused_connection", [](rt::FakeHttpClient& h) { h.failIO(0); }},
                      FailureCase{"tls_failure", [](rt::FakeHttpClient& h) { h.failSecurity(0); }},
                      FailureCase{"server_error", [](rt::FakeHttpClient& h) { h.respond(0, "oops", 500); }},
                      FailureCase{"empty_answer", [](rt::FakeHttpClient& h) { h.respond(0, ""); }},
                      FailureCase{"not_json",
                                  [](rt::FakeHttpClient& h) { h.respond(0, "<html>captive portal</html>"); }},
                      // A configuration the game would accept, padded past any answer's size cap.
                      FailureCase{"answer_past_its_size_cap",
                                  [](rt::FakeHttpClient& h) {
                                      h.respond(0, startup::kConfigAnswer + std::string(5 << 20, ' '));
                                  }},
                      FailureCase{"error_status",
                                  [](rt::FakeHttpClient& h) {
                                      h.respond(0, R"({"status":"error","AppConfigInfo":[{}]})");
                                  }}),
    [](const ::testing::TestParamInfo<FailureCase>& failure) { return failure.param.name; });

class RepeatedFailureTest : public StartupFixture {};

TEST_F(RepeatedFailureTest, ShowsOneMessage) {
    start(480, 800);
    announceContext();
    http.failIO(0);
    loop.advance(0);
    GlobalEvent again(GlobalEvent::CONFIG_FAILED);
    Global::config()->dispatchEvent(again);
    int messages = 0;
    for (const auto& child : main().children()) messages += child->name() == Main::NO_CONNECTION_NAME;
    EXPECT_EQ(messages, 1);
}

}  // namespace
