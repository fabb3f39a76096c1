/*
 * Checks how two singletons turn XML layout files into places on the screen: MainElementsInfo for
 * the main screen and ElementsInfo for the card table. A test writes a layout into the fixture's
 * temporary directory, asks for the instance, and compares either the raw file numbers or the
 * numbers scaled for a given screen. Order matters: the packaged settings and the file must be in
 * place before getInstance() builds the object, and the screen must be set before a scaled place
 * is asked for. Unreadable files, the asynchronous reload, seat numbering and unset scale factors
 * are covered too.
 */
#include <gtest/gtest.h>

#include <string>

#include "KitFixture.h"
#include "app/ConfigSettings.h"
#include "core/Trace.h"
#include "models/MainModel.h"
#include "utils/ElementsInfo.h"
#include "utils/LayoutScale.h"
#include "utils/MainElementsInfo.h"

namespace {

// The 480_800 folder matches the deviceFolderName that PackageFixture::SetUp sets; the two have to
// change together or the file is not found.
const std::string kMainScreenFile = "assets/themes/defaultTheme/main/480_800/common/mainscreen.xml";
// The gaps are deliberate test data: fbbtn has no x, onlyokbtn has no y, and the play-now button
// has no element, so the tests can see what a missing number reads as.
const std::string kMainScreen = R"(<mainscreen><theme>
  <login>
    <loginBg x="0" y="70"/>
    <nametext x="90" y="320" width="300" height="56"/>
    <gendertoggle x="90" y="320" width="200" height="40"/>
    <container x="1" y="2" width="3" height="4" fontsize="22"/>
    <fbbtn y="560"/>
  </login>
  <station>
    <welcomeMeg x="24" y="100"/>
    <backBtn x="14" y="22"/>
  </station>
  <setting x="7" y="92"><soundbtn x="24" y="44"/></setting>
  <FreeChipsVw><likeUs x="50" y="100"/></FreeChipsVw>
  <ChipsStore><chipset2 x="10" y="236"/><ChipsItem><buyBtn x="322" y="36"/></ChipsItem></ChipsStore>
  <genericpopup><okbtn x="44" y="200"/><onlyokbtn x="145"/></genericpopup>
</theme></mainscreen>)";

// Built from the three parts the fixture sets up: the 3CP path setting, the device folder and the
// file name setting.
const std::string kGameScreenFile = "layouts/3CP/480_800/table.xml";
const std::string kGameScreen = R"(<gamescreen><theme>
  <Dealer><panel y="0"/><card width="80" height="112"/><card1 x="105" y="172"/></Dealer>
  <avatarprofilepic width="90" height="100"/>
  <payOut y="316"><totalValue x="200" y="100"/></payOut>
  <AccessoriesStore>
    <itemsContainer x="8" y="104" width="464" height="592"/>
    <AccessoriesStoreItem x="118" y="148"><cost x="11" y="100"/></AccessoriesStoreItem>
  </AccessoriesStore>
</theme></gamescreen>)";

// Both info classes are singletons that outlive a test, so the fixture drops them before and after
// it. The next getInstance() then builds from the settings and files of the running test instead
// of those of an earlier one.
struct Layouts : kit::PackageFixture {
    void SetUp() override {
        kit::PackageFixture::SetUp();
        auto& settings = ConfigSettings::getInstance();
        settings.setValue(ElementsInfo::THREE_CP_PATH_ID, "layouts/3CP/");
        settings.setValue(ElementsInfo::TP_PATH_ID, "layouts/TP/");
        settings.setValue(ElementsInfo::FILE_NAME_ID, "table.xml");
        MainElementsInfo::resetInstance();
        ElementsInfo::resetInstance();
    }
    void TearDown() override {
        auto& settings = ConfigSettings::getInstance();
        // ConfigSettings is shared by the whole test program, so values left behind would reach
        // tests outside this fixture.
        for (const auto& id :
             {ElementsInfo::THREE_CP_PATH_ID, ElementsInfo::TP_PATH_ID, ElementsInfo::FILE_NAME_ID}) {
            settings.clearValue(id);
        }
        MainElementsInfo::resetInstance();
        ElementsInfo::resetInstance();
        // The reload test leaves this flag true, which would steer a later reload to the 3CP file.
        MainModel::getInstance().is3CP = false;
        kit::PackageFixture::TearDown();
    }
};

using Elements = std::vector<double>;

// Field names do not follow element names here: loginPos holds the loginBg element, while the
// loginBg field holds container, with its font size as a fifth value, and loginText comes from
// nametext.
TEST_F(Layouts, MainScreenPlacesAreCopiedWhenTheHolderIsMade) {
    write(kMainScreenFile, kMainScreen);
    // The places are copied while the instance is being built, so the file has to be written
    // before this call.
    const MainElementsInfo& info = MainElementsInfo::getInstance();
    ASSERT_TRUE(info.isLoaded());
    const MainScreenElements& e = info.uiElements();
    EXPECT_EQ(e.loginPos, (Elements{0, 70}));
    EXPECT_EQ(e.loginText, (Elements{90, 320, 300, 56}));
    EXPECT_EQ(e.loginBg, (Elements{1, 2, 3, 4, 22}));
    EXPECT_EQ(e.fbbtnPos, (Elements{0, 560}));     // a missing attribute reads as 0
    EXPECT_EQ(e.playNowbtnPos, (Elements{0, 0}));  // so does a missing element
    // The greeting and the lobby background share one element.
    EXPECT_EQ(e.welcomeMeg, (Elements{24, 100}));
    EXPECT_EQ(e.lobbyBgPos, e.welcomeMeg);
    EXPECT_EQ(e.settingsVwPos, (Elements{7, 92}));  // the section's own attributes
    EXPECT_EQ(e.settingsSoundBtnPos, (Elements{24, 44}));
    EXPECT_TRUE(e.teenpattibtnPos.empty());  // never filled
    EXPECT_EQ(&info.getMainScreenElementsInfo(), &e);
    // The popup reads its section straight from the document.
    EXPECT_EQ(info.value("genericpopup/okbtn", "y"), 200);
    EXPECT_EQ(info.value("genericpopup/onlyokbtn", "x"), 145);
    EXPECT_EQ(info.value("genericpopup/onlyokbtn", "y"), 0);
}

// Traced at 720x1280: place() gives the back button 14 * 1.5 = 21 and 22 * 1.6 = 35.2;
// placeByAxisScale() gives the price button 322 * 1.6 = 515.2 and 36 * 1.5 = 54;
// sizeByContentScale() divides, so 200 / (2/3) = 300. The y-only rule sets x to 0 whatever the
// file says, and a pack row lands at 236 * 1.6 = 377.6.
TEST_F(Layouts, MainScreenPlacesScaleByTheirRules) {
    write(kMainScreenFile, kMainScreen);
    // One set of raw places serves both screens, because scaling happens on lookup and leaves the
    // stored numbers alone.
    const MainScreenElements& e = MainElementsInfo::getInstance().uiElements();
    struct Case {
        int width, height;
        rt::Point back, lobbyBg, likeUs, packRow, buyButton, nameSize, skinSize;
    };
    const Case cases[] = {
        // Every factor is 1: the file's numbers are screen pixels.
        {480, 800, {14, 22}, {0, 100}, {0, 100}, {0, 236}, {322, 36}, {300, 56}, {200, 40}},
        // Width ratio 1.5, height ratio 1.6, X_SCALE 1.6, Y_SCALE 1.5, contentScaleFactor 2/3.
        {720, 1280, {21, 35.2}, {0, 160}, {0, 160}, {0, 377.6}, {515.2, 54}, {450, 89.6}, {300, 60}},
    };
    for (const Case& c : cases) {
        kit::setScreen(c.width, c.height);
        // Fetched again after setScreen() so that it reflects the screen of this case.
        LayoutScale scale = LayoutScale::current();
        // Products such as 22 * 1.6 are not exact in binary floating point, hence a tolerance
        // instead of equality.
        auto near = [&](rt::Point got, rt::Point want, const char* what) {
            EXPECT_NEAR(got.x, want.x, 1e-9) << what << " at " << c.width;
            EXPECT_NEAR(got.y, want.y, 1e-9) << what << " at " << c.width;
        };
        near(scale.place(e.backButtonPos), c.back, "back button");
        near(scale.placeYOnly(e.lobbyBgPos), c.lobbyBg, "lobby background (y only)");
        near(scale.placeYOnly(e.freeChipsLikeUsPos), c.likeUs, "like-us row (y only)");
        near(scale.placeYOnly(e.chipsset2Pos), c.packRow, "pack row (y only)");
        near(scale.placeByAxisScale(e.chipsItemBuyPos), c.buyButton, "price button in a pack row");
        near(scale.size(e.loginText), c.nameSize, "name input");
        near(scale.sizeByContentScale(e.loginToggle), c.skinSize, "name input skins");
    }
    // A field the file never fills stands at the origin.
    EXPECT_EQ(LayoutScale::current().place(e.menuBasePos), rt::Point(0, 0));
}

TEST_F(Layouts, AnUnreadableMainScreenFileGivesZerosAndATrace) {
    // The null entry stands for a file that does not exist and has to come first, since the
    // truncated file of the second pass stays on disk. The cast gives both list entries one type,
    // without which the loop would not compile.
    for (const char* content : {static_cast<const char*>(nullptr), "<mainscreen><theme>"}) {
        if (content) write(kMainScreenFile, content);
        // The capture starts before the instance is rebuilt because the message is traced during
        // that build.
        rt::TraceCapture trace;
        MainElementsInfo::resetInstance();
        const MainElementsInfo& info = MainElementsInfo::getInstance();
        EXPECT_FALSE(info.isLoaded());
        EXPECT_TRUE(trace.contains("MainElementsInfo : Message = " + kMainScreenFile + " could not be read"));
        EXPECT_EQ(info.uiElements().backButtonPos, (Elements{0, 0}));
        // An unreadable file still yields the usual number of values, five here because of the
        // font size, so code that indexes them stays within range.
        EXPECT_EQ(info.uiElements().loginBg, (Elements{0, 0, 0, 0, 0}));
        EXPECT_TRUE(info.element("genericpopup/okbtn").empty());
        EXPECT_EQ(info.value("genericpopup/okbtn", "x"), 0);
    }
}

// The path is the setting for the game kind, then the device folder, then the file name.
// layoutPath() without an argument takes the 3CP setting, and false takes the TP one.
TEST_F(Layouts, TableFileIsNamedByThePackagedSettings) {
    EXPECT_EQ(ElementsInfo::layoutPath(), "layouts/3CP/480_800/table.xml");
    EXPECT_EQ(ElementsInfo::layoutPath(false), "layouts/TP/480_800/table.xml");
    write(kGameScreenFile, kGameScreen);
    ElementsInfo& info = ElementsInfo::getInstance();
    ASSERT_TRUE(info.isLoaded());
    EXPECT_EQ(info.value("Dealer/card1", "x"), 105);
    EXPECT_EQ(info.value("Dealer/panel", "x"), 0);
    EXPECT_EQ(info.value("Dealer/nothing", "y"), 0);
    EXPECT_TRUE(info.getGameScreenElementsInfo().globaltimerPos.empty());
    EXPECT_TRUE(info.getGameScreenElementsInfo().turnpanel.raisebtnPos.empty());
}

// The 960x1280 case separates rules that agree at 720x1280. The table avatar is 100 * 2 = 200 by
// width ratio, but the picture side is 100 / 0.625 = 160 by content scale; the two picture
// requests split the same way, 90 * 2 = 180 against 90 * 1.6 = 144. Grid steps use the width ratio
// on both axes, so 148 becomes 296.
TEST_F(Layouts, TablePlacesScaleByTheirRules) {
    write(kGameScreenFile, kGameScreen);
    const ElementsInfo& info = ElementsInfo::getInstance();
    struct Case {
        int width, height;
        rt::Point card1, cardSize, iosCardSize, payoutTotal, gridStep, containerSize;
        double avatarSide, pictureSide;
        rt::Point avatarRequest, inviteRequest;
    };
    const Case cases[] = {
        {480,
         800,
         {105, 172},
         {80, 112},
         {80, 112},
         {200, 100},
         {118, 148},
         {464, 592},
         100,
         100,
         {90, 100},
         {90, 100}},
        // The payout texts spread by X_SCALE 1.6 and Y_SCALE 1.5, the table's controls by 1.5 and 1.6;
        // the grid's rows step by the width ratio.
        {720,
         1280,
         {157.5, 275.2},
         {120, 179.2},
         {120, 112},
         {320, 150},
         {177, 222},
         {696, 947.2},
         150,
         150,
         {135, 150},
         {135, 150}},
        // Wider than the design: contentScaleFactor follows the height (1 / 1.6), unlike the width ratio 2.
        {960,
         1280,
         {210, 275.2},
         {160, 179.2},
         {160, 112},
         {400, 160},
         {236, 296},
         {928, 947.2},
         200,
         160,
         {180, 200},
         {144, 160}},
    };
    for (const Case& c : cases) {
        kit::setScreen(c.width, c.height);
        auto near = [&](rt::Point got, rt::Point want, const char* what) {
            EXPECT_NEAR(got.x, want.x, 1e-9) << what << " at " << c.width;
            EXPECT_NEAR(got.y, want.y, 1e-9) << what << " at " << c.width;
        };
        near(info.place("Dealer/card1"), c.card1, "dealer card 1");
        EXPECT_NEAR(info.x("Dealer/card1"), c.card1.x, 1e-9);
        EXPECT_NEAR(info.y("Dealer/card1"), c.card1.y, 1e-9);
        near(info.cardSize("Dealer/card", false), c.cardSize, "card size");
        // With the iOS flag the width still scales but the height keeps the file's 112.
        near(info.cardSize("Dealer/card", true), c.iosCardSize, "card size on iOS");
        near(info.payoutPlace("payOut/totalValue"), c.payoutTotal, "payout total");
        near(info.accessoriesGridStep(), c.gridStep, "accessories grid step");
        near(info.size("AccessoriesStore/itemsContainer"), c.containerSize, "items container");
        EXPECT_NEAR(info.tableAvatarSide(), c.avatarSide, 1e-9) << c.width;
        EXPECT_NEAR(info.pictureSide(), c.pictureSide, 1e-9) << c.width;
        near(info.tableAvatarRequestSize(), c.avatarRequest, "table picture request");
        near(info.invitePictureRequestSize(), c.inviteRequest, "invite picture request");
    }
}

TEST_F(Layouts, AnUnreadableTableFileGivesZerosAndATrace) {
    {
        rt::TraceCapture trace;
        ElementsInfo& info = ElementsInfo::getInstance();  // no file written
        EXPECT_FALSE(info.isLoaded());
        EXPECT_TRUE(
            trace.contains("ElementsInfo : Message = layouts/3CP/480_800/table.xml could not be read"));
        // With real scale factors in force, the zeros below can come only from the missing layout
        // and not from an unset screen.
        kit::setScreen(720, 1280);
        EXPECT_EQ(info.place("Dealer/card1"), rt::Point(0, 0));
        EXPECT_EQ(info.pictureSide(), 0);
    }
    {
        // The elements are left unclosed, so the file exists but does not parse; it reports the
        // same message as a missing one.
        write(kGameScreenFile, "<gamescreen><theme><Dealer>");
        ElementsInfo::resetInstance();
        rt::TraceCapture trace;
        EXPECT_FALSE(ElementsInfo::getInstance().isLoaded());
        EXPECT_EQ(ElementsInfo::getInstance().value("Dealer/card1", "x"), 0);
        EXPECT_TRUE(trace.contains("could not be read"));
    }
    {
        // Without a file name there is no path to try, so the message names the settings instead
        // of a file.
        ConfigSettings::getInstance().clearValue(ElementsInfo::FILE_NAME_ID);
        ElementsInfo::resetInstance();
        rt::TraceCapture trace;
        EXPECT_FALSE(ElementsInfo::getInstance().isLoaded());
        EXPECT_TRUE(trace.contains(
            "ElementsInfo : Message = the packaged settings do not name the table layout file"));
    }
}

// The first load takes the 3CP file, while a reload picks its file from MainModel's is3CP. The two
// files give card1 different x values, 105 and 7, which shows which one was read.
TEST_F(Layouts, ReloadReadsTheFileOfTheGameKind) {
    write(kGameScreenFile, kGameScreen);
    write("layouts/TP/480_800/table.xml",
          R"(<gamescreen><theme><Dealer><card1 x="7"/></Dealer></theme></gamescreen>)");
    ElementsInfo& info = ElementsInfo::getInstance();
    ASSERT_EQ(info.value("Dealer/card1", "x"), 105);

    int calls = 0;
    MainModel::getInstance().is3CP = false;
    info.unloadAndLoadXmlFile([&] { ++calls; });
    // Until the loop has run, lookups answer from an empty document, so callers have to wait for
    // the callback before placing anything.
    EXPECT_EQ(info.value("Dealer/card1", "x"), 0);  // dropped at once
    frames();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(info.value("Dealer/card1", "x"), 7);

    MainModel::getInstance().is3CP = true;
    info.unloadAndLoadXmlFile([&] { ++calls; });
    frames();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(info.value("Dealer/card1", "x"), 105);

    // A file that cannot be read still ends the reload, with an empty document.
    remove(kGameScreenFile);
    rt::TraceCapture trace;
    // The callback runs on failure too, so it signals the end of the reload and not its success;
    // isLoaded() tells the two apart.
    info.unloadAndLoadXmlFile([&] { ++calls; });
    frames();
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(info.isLoaded());
    EXPECT_TRUE(trace.contains("could not be read"));
}

// With own seat 2, seat 5 gives s = 4 and index 3, while seats 2 and 1 both give index 0. The way
// back takes index 2 and own seat 3 to s = 5 and seat 4. Because two seats share index 0, one
// helper does not exactly undo the other.
TEST(SeatHelpers, RotateSeatsAroundTheOwnSeat) {
    struct Case {
        int32_t seat, own, index;
    };
    // getIndexForSeatId: s = seat + 1 - own; 0 when s is 1, s when smaller, s - 1 when larger.
    const Case forSeat[] = {{0, 0, 0}, {1, 0, 1}, {3, 0, 3}, {2, 2, 0}, {1, 2, 0}, {0, 2, -1}, {5, 2, 3}};
    for (const Case& c : forSeat)
        EXPECT_EQ(ElementsInfo::getIndexForSeatId(c.seat, c.own), c.index) << c.seat << "," << c.own;
    // getSeatIdOnSeatIndex: s = own + index; s when below 1, else s - 1.
    const Case forIndex[] = {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, -1}, {4, 3, 2}, {-1, 2, -3}};
    for (const Case& c : forIndex)
        EXPECT_EQ(ElementsInfo::getSeatIdOnSeatIndex(c.index, c.own), c.seat) << c.index << "," << c.own;
}

// Before start-up has set the screen the factors are NaN and the sizes 0. Ratios then read as 0,
// but the content scale reads as 1 because it is a divisor: 100 / 1 stays 100.
TEST(LayoutScaleFactors, UnsetFactorsStayFinite) {
    kit::unsetScreen();
    LayoutScale scale = LayoutScale::current();
    EXPECT_EQ(scale.widthRatio(), 0);
    EXPECT_EQ(scale.xScale(), 0);
    EXPECT_EQ(scale.contentScaleFactor(), 1);
    EXPECT_EQ(scale.byContentScale(100), 100);
}

}  // namespace
