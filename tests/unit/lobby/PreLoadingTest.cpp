// The first screen: the first asset queue with the loading text, then the probe and the font sizes,
// then the lobby for a remembered player or the login screen; a failed probe shows the connection
// message, a load that stops on an error the load-error message. The loading screen that no route reaches
// goes on at once when it has nothing to load.
#include "LobbyFixture.h"
#include "app/DeviceSpecificFactory.h"
#include "audio/RecordingSoundManager.h"
#include "audio/SoundDirector.h"
#include "core/Trace.h"
#include "display/TextField.h"
#include "support/TempDir.h"
#include "ui/Label.h"
#include "utils/Fonts.h"
#include "views/LoadingScreenVw.h"

namespace {

using lobbytest::LobbyFixture;

// Start-up moves only as the tests advance the loop. The usual order is startFramework(true),
// loadUntilProbe(), then answerProbe() or a failed probe, and after that a look at which screen is
// current.
class PreLoadingTest : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        auto& assets = IterativeAssetManager::getInstance();
        // The asset manager is a singleton, so paths recorded as loaded by an earlier test in the
        // same process would still be on record here. Both are taken out before the queue is set
        // up again.
        assets.removeLoadedAssetPath("app:/assets/audio/login");
        assets.removeLoadedAssetPath("app:/assets/themes/defaultTheme/login/480_800");
        // Each run loads the first queue afresh, as a launch does.
        assets.init(1);
        registerAtlas();
        // The recorder is handed as a raw pointer to two singletons, the sound director and the
        // asset manager, while this fixture keeps the ownership. It therefore has to exist before
        // either is told of it.
        sounds = std::make_unique<rt::RecordingSoundManager>();
        SoundDirector::getInstance().setSoundOutput(sounds.get());
        SoundDirector::getInstance().muteAll(false);
        assets.setSoundManager(sounds.get());
    }
    void TearDown() override {
        // Both singletons outlive the test, so they let go of the recorder first. The base
        // tear-down then runs with the recorder detached but still alive, and the recorder is
        // destroyed last.
        SoundDirector::getInstance().setSoundOutput(nullptr);
        IterativeAssetManager::getInstance().setSoundManager(nullptr);
        LobbyFixture::TearDown();
        sounds.reset();
    }

    // The profile is changed in a local copy, so the new kind counts only once it is written back.
    // The other fields of the profile stay as they were.
    void remember(double loginKind) {
        auto profile = LocalStorage::getInstance().localuserprofile();
        profile.loggedInAs = loginKind;
        LocalStorage::getInstance().setLocaluserprofile(profile);
    }

    // Runs until the probe has left (the queue loaded and 0.15 s passed).
    void loadUntilProbe() {
        // Waits at most 400 steps of 20, which is 8000 on the loop's clock, and stops at the first
        // step after which a probe request exists.
        for (int i = 0; i < 400 && !http->findLast("probe.test"); ++i) loop().advance(20);
        ASSERT_TRUE(http->findLast("probe.test")) << "the probe never left";
    }
    // Needs a probe that has already left, because the search result is dereferenced unchecked;
    // call loadUntilProbe() first. After the answer the loop advances until another screen is
    // current, for 50 steps at most. Running out of steps is not reported here, so the caller
    // checks the screen itself.
    void answerProbe(const std::string& page = "") {
        ASSERT_TRUE(http->respond(*http->findLast("probe.test"), page));
        for (int i = 0; i < 50 && viewManager->currentScreenId() == ScreenIds::PreLoadingScreenView; ++i) {
            loop().advance(20);
        }
    }
    // Gives null when another kind of screen is current, which is why the tests assert on it
    // before use. The view manager's screen keeps the ownership.
    PreLoadingScreenView* preLoading() const {
        return dynamic_cast<PreLoadingScreenView*>(viewManager->currentScreen().get());
    }

    std::unique_ptr<rt::RecordingSoundManager> sounds;
};

TEST_F(PreLoadingTest, AFirstRunLoadsStartsTheMusicAndGoesToTheLoginScreenOnAnyProbeAnswer) {
    // With the store emptied before start-up there is no remembered kind and no player record, so
    // the profile read below equals a default-made one.
    LocalStorage::getInstance().store().clear();
    startFramework(true);
    auto* screen = preLoading();
    ASSERT_TRUE(screen);
    EXPECT_EQ(LocalStorage::getInstance().localuserprofile(), LocalUserProfile());
    loadUntilProbe();
    EXPECT_EQ(screen->loadingText()->text(), PreLoadingScreenView::LOADING_TEXT);
    // The music is already playing while the probe is still unanswered.
    EXPECT_TRUE(SoundDirector::getInstance().isPlaying(SoundDirector::BG_SCORE));
    answerProbe("");
    EXPECT_EQ(viewManager->currentScreenId(), ScreenIds::LoginScreenView);
    EXPECT_TRUE(MainModel::getInstance().CurrentTheme);
    EXPECT_TRUE(Fonts::getInstance().isLoaded());
}

TEST_F(PreLoadingTest, ARememberedPlayerGoesStraightToTheLobbyWithNoLoginRequest) {
    remember(Constants::GUEST_LOGIN_OPTION);
    signIn(4321, "Mirth", 57);
    // The player in memory is dropped, so the user checked at the end, id 57 with 4321 chips, must
    // have been brought back by start-up and is not left over from signIn().
    MainModel::getInstance().userInfo.reset();
    startFramework(true);
    loadUntilProbe();
    answerProbe("<html>any page</html>");
    EXPECT_EQ(viewManager->currentScreenId(), ScreenIds::LobbyScreenVw);
    const auto& user = MainModel::getInstance().userInfo;
    ASSERT_TRUE(user);
    EXPECT_EQ(user->userID, 57);
    EXPECT_EQ(user->chips, 4321);
    EXPECT_EQ(requestsTo("/auth/"), 0u);
    // The remembered kind serves the run: sign-out and the invite reach its manager.
    EXPECT_EQ(AppInfo::loginOption, Constants::GUEST_LOGIN_OPTION);
    EXPECT_TRUE(DeviceSpecificFactory::hasPushNotifier());
}

TEST_F(PreLoadingTest, ARememberedKindWithoutAPlayerRecordGoesToTheLoginScreen) {
    remember(Constants::FB_LOGIN_OPTION);
    // Only the player record goes; the remembered kind stays in the profile. The kind alone is
    // thus not enough to reach the lobby.
    LocalStorage::getInstance().clearLocalUserData(LocalStorage::USER_INFO_ITEM);
    startFramework(true);
    loadUntilProbe();
    answerProbe();
    EXPECT_EQ(viewManager->currentScreenId(), ScreenIds::LoginScreenView);
    EXPECT_FALSE(MainModel::getInstance().userInfo);
}

TEST_F(PreLoadingTest, AFailedProbeShowsTheConnectionMessageAndGoesNoFurther) {
    for (bool security : {false, true}) {
        SCOPED_TRACE(security ? "security error" : "I/O error");
        // The second pass starts over with a new framework and a new client. The new client knows
        // no requests, so loadUntilProbe() waits for this pass's probe and does not find the one
        // that failed before.
        context.reset();
        viewManager.reset();
        settle();
        http = std::make_unique<rt::FakeHttpClient>(loop());
        startFramework(true);
        loadUntilProbe();
        const auto probe = *http->findLast("probe.test");
        security ? http->failSecurity(probe) : http->failIO(probe);
        frames(10, 20);
        auto* screen = preLoading();
        ASSERT_TRUE(screen);
        EXPECT_TRUE(screen->isShowingNoInternetMsg());
        EXPECT_EQ(screen->noConnectionLabel()->text(), PreLoadingScreenView::NO_INTERNET_TEXT);
    }
}

TEST_F(PreLoadingTest, ALoadThatStopsOnAnErrorShowsTheLoadErrorMessageAndGoesNoFurther) {
    // A package whose login sheet folder holds a document of a kind the queue does not know.
    testutil::TempDir package("hc-package");
    package.write("assets/themes/defaultTheme/login/480_800/zz_stray.xml", "<mainscreen/>");
    rt::PackageFile::setApplicationDirectory(package.path());
    rt::TraceCapture traces;
    startFramework(true);
    // A fixed number of frames is run because loadUntilProbe() would fail here: the load stops
    // before a probe is sent.
    frames(200, 20);
    auto* screen = preLoading();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->isShowingLoadErrorMsg());
    EXPECT_EQ(screen->loadErrorLabel()->text(), PreLoadingScreenView::LOAD_ERROR_TEXT);
    EXPECT_FALSE(screen->isShowingNoInternetMsg());
    // Nothing is loading any more, so the loading text is gone; start-up went no further.
    EXPECT_FALSE(screen->loadingText()->parent());
    EXPECT_FALSE(http->findLast("probe.test"));
    EXPECT_EQ(viewManager->currentScreenId(), ScreenIds::PreLoadingScreenView);
    EXPECT_TRUE(
        traces.contains("start-up stops here: the start-up assets cannot be loaded: "
                        "'app:/assets/themes/defaultTheme/login/480_800/zz_stray.xml': "
                        "XML contents not recognized: mainscreen"));
    // The application directory is set for the whole process, so the tests that follow need the
    // real package back.
    rt::PackageFile::setApplicationDirectory(HC_PACKAGE_DIR);
}

TEST_F(PreLoadingTest, WithSoundSwitchedOffNothingIsRegisteredAndAllIsMuted) {
    auto settings = LocalStorage::getInstance().usersettings();
    settings.isSoundOn = false;
    LocalStorage::getInstance().setUsersettings(settings);
    // The sound director is shared between tests; music still playing from an earlier one would
    // spoil the isPlaying() check below.
    SoundDirector::getInstance().stopAllSounds();
    startFramework(true);
    loadUntilProbe();
    EXPECT_TRUE(SoundDirector::getInstance().isMuted());
    EXPECT_FALSE(SoundDirector::getInstance().isPlaying(SoundDirector::BG_SCORE));
    settings.isSoundOn = true;
    LocalStorage::getInstance().setUsersettings(settings);
}

TEST_F(PreLoadingTest, TheLoadingScreenWithNothingToLoadShowsTheRecordedScreen) {
    startFramework();
    signIn(5000);
    MainModel::getInstance().setNextView(ScreenIds::LobbyScreenVw);
    // An empty sheet list is what leaves the loading screen with nothing to load. The view to go
    // on to has to be in the model before the screen is set.
    IterativeAssetManager::getInstance().currentSpriteSheet.clear();
    rt::ScreenRegistry& screens = viewManager->screens();
    screens.add<LoadingScreenVw>(ScreenIds::LoadingScreenVw);
    ASSERT_TRUE(viewManager->setScreen(ScreenIds::LoadingScreenVw));
    frames(20, 20);
    EXPECT_EQ(viewManager->currentScreenId(), ScreenIds::LobbyScreenVw);
}

// The cases sit on both sides of two band edges: 24 still gives the text of 0 while 25 changes it,
// and 74 and 75 differ again. The blanks at the start or end of a text belong to it.
TEST(LoadingScreenTexts, TheBandTextFollowsTheWholePercentage) {
    struct Case {
        int percent;
        const char* text;
    };
    for (const Case& c :
         {Case{0, " Waiting for Don Tazmere's permission..."},
          Case{24, " Waiting for Don Tazmere's permission..."},
          Case{25, "Granted! Loading your gold and chips..."}, Case{74, "Starting the game engine... "},
          Case{75, "Invite friends to your table for a game..."}}) {
        EXPECT_EQ(LoadingScreenVw::bandText(c.percent), c.text) << c.percent;
    }
}

}  // namespace
