// The whole game at the screen sizes of common phones and tablets, played as a new player would: at
// each size the stage is the whole screen, every named object of the login screen, the lobby and its
// overlays, the table in each phase, the stores and the popups is drawn inside it, and no screen whose
// picture reaches the screen's edges shows a black band or bar there. The screenshots of every size
// are kept for review in the build's screenshots/sizes/<size> folder. The controls of the guest-name
// popup and the settings panel stay on their panel's picture.
//
// The table's rounds are left to time out where a slow machine could miss a press: the ante round
// sends its minimum ante by itself, the first play round folds by itself.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "Picture.h"
#include "support/TempDir.h"

namespace {

using e2e::GameProcess;
using e2e::Picture;

struct ScreenSize {
    int width, height;
    std::string text() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// The edges of a screenshot that its mockup fills with its picture.
enum Edges : unsigned { NONE = 0, TOP = 1, BOTTOM = 2, LEFT = 4, RIGHT = 8, ALL = 15 };

// One screen of the journey: the commands that lead to it from the one before, the names that show
// it is that screen, and the edges its picture reaches.
struct Screen {
    const char* name;
    const char* commands;
    std::vector<std::string> names;
    unsigned edges;
};

const std::vector<Screen>& journey() {
    static const std::vector<Screen> screens = {
        {"login", "waitfor GuestLoginBtn 300\nwait 1\n", {"fbLoginBtn", "GuestLoginBtn"}, ALL},
        {"guest_name",
         "tap GuestLoginBtn\nwaitfor RegisterGuestUser 20\nwait 1\n",
         {"RegisterGuestUser", "loginText", "loginButton"},
         ALL},
        {"lobby",
         "tap loginText\ntype Tazmere\ntap loginButton\nwaitfor play3CardBtn 120\nwait 2\n",
         {"welcomeMeg", "play3CardBtn", "selectRoomBtn", "storeBtn", "settingBtn", "inviteBtn"},
         ALL},
        {"settings",
         "tap LobbyScreenVw/settingBtn\nwaitfor settingsVw 10\nwait 1\n",
         {"settingsVw", "settingsVw/settingBtn", "exit", "versionText"},
         ALL},
        {"rooms",
         "tap settingsVw/settingBtn\nwait 1\ntap selectRoomBtn\nwaitfor roomSelectionVw 10\nwait 1\n",
         {"roomSelectionVw/returnBtn", "room1", "room2", "room3", "room4"},
         NONE},
        {"chips_store",
         "tap roomSelectionVw/returnBtn\nwait 1\ntap storeBtn\nwaitfor chipsStore 10\nwait 1\n",
         {"chipsStore/returnBtn", "chipsItem1/BuyBtn", "chipsItem2/BuyBtn", "chipsItem3/BuyBtn",
          "chipsItem4/BuyBtn", "freeChips"},
         NONE},
        {"free_chips",
         "tap chipsStore/freeChips\nwaitfor freeChipsVw 10\nwait 1\n",
         {"freeChipsVw/returnBtn", "likeUsItem/actionBtn", "watchVideoItem/actionBtn",
          "downloadMirthvaleItem/actionBtn", "downloadBramboItem/actionBtn"},
         NONE},
        {"interstitial",
         "tap freeChipsVw/returnBtn\nwaitfor chipsStore 10\nwait 1\ntap chipsStore/returnBtn\nwait 1\n"
         "key back\nwaitfor interstitialAd 10\n",
         {"interstitialAd", "interstitialAd/interstitialCloseBtn"},
         NONE},
        {"exit_popup", "waitfor exitPopup 10\nwait 4\n", {"exitPopup/Ok", "exitPopup/Cancel"}, ALL},
        {"table_start",
         "tap exitPopup/Cancel\nwait 1\ntap play3CardBtn\nwaitfor _countDownView 60\nwait 0.5\n",
         {"GameRoomVw/returnBtn", "_tableView", "_countDownView", "_dealerprofilePanel", "_dealerImg",
          "_playerprofilePanel", "faceBg", "_tableView/storeBtn", "_symbolsOnTable"},
         TOP | BOTTOM},
        {"chips_box",
         "tap faceBg\nwaitfor playChipsVw 10\nwait 0.5\n",
         {"playChipsVw", "playChipsVw/Bg", "playChipsVw/buyButton"},
         TOP | BOTTOM},
        {"table_ante",
         "tap playChipsVw/Bg\nwaitfor _panelContainer/_submitButton 60\nwait 1.5\n",
         {"_anteRoundPanel", "_panelContainer/_submitButton", "_anteBetStepper", "_pairPlusStepper"},
         TOP | BOTTOM},
        {"accessories",
         "tap _tableView/storeBtn\nwaitfor ascesStore 10\nwait 1\n",
         {"ascesStore/returnBtn", "itemsContainer/cola", "itemsContainer/champagne"},
         NONE},
        {"table_play",
         "tap ascesStore/returnBtn\nwaitfor _panelContainer/_playBtn 60\nwait 1.5\n",
         {"_playRoundPanel", "_panelContainer/_playBtn", "_panelContainer/_foldBtn", "_oldcountDownView",
          "playerCard1", "playerCard3", "closeDealerCard1", "closeDealerCard3"},
         TOP | BOTTOM},
        {"table_fold",
         "waitfor _3CpSettlementPopup 60\nwait 1.5\n",
         {"_3CpSettlementPopup", "totalValue", "payOutText", "foldedCard1", "foldedCard3"},
         TOP | BOTTOM},
        {"table_payout",
         "waitfor _panelContainer/_playBtn 120\nwait 1.5\ntap _panelContainer/_playBtn\n"
         "waitfor _3CpSettlementPopup 60\nwait 1.5\n",
         {"_3CpSettlementPopup", "totalValue", "dealerCard1", "dealerCard3", "playerCard1", "playerCard3",
          "_dealerStatus"},
         TOP | BOTTOM},
        {"leave_popup",
         "tap GameRoomVw/returnBtn\nwaitfor _confirmationPopup 10\nwait 4\n",
         {"_confirmationPopup/Ok", "_confirmationPopup/Cancel"},
         TOP | BOTTOM},
    };
    return screens;
}

struct Placed {
    std::string path;
    bool drawn = false;
    double x = 0, y = 0, width = 0, height = 0;
};

struct Layout {
    double stageWidth = 0, stageHeight = 0;
    std::vector<Placed> objects;

    static Layout read(const std::filesystem::path& file) {
        Layout l;
        std::ifstream in(file);
        const auto json = nlohmann::json::parse(in, nullptr, false);
        if (json.is_discarded() || !json.is_object()) return l;
        l.stageWidth = json["stage"][0].get<double>();
        l.stageHeight = json["stage"][1].get<double>();
        for (const auto& o : json["objects"]) {
            Placed p;
            p.path = o["path"].get<std::string>();
            if (o["drawn"].is_array()) {
                p.drawn = true;
                p.x = o["drawn"][0].get<double>();
                p.y = o["drawn"][1].get<double>();
                p.width = o["drawn"][2].get<double>();
                p.height = o["drawn"][3].get<double>();
            }
            l.objects.push_back(p);
        }
        return l;
    }
    // The object shown of that path (or of one ending in it), if any.
    const Placed* find(const std::string& name) const {
        for (const auto& o : objects) {
            const auto& p = o.path;
            if (p == name ||
                (p.size() > name.size() && p.compare(p.size() - name.size(), name.size(), name) == 0 &&
                 p[p.size() - name.size() - 1] == '/'))
                return &o;
        }
        return nullptr;
    }
    bool has(const std::string& name) const { return find(name) != nullptr; }
};

// Controls that stand on a panel's picture, on every screen shape: a tablet's width ratio must not
// spread them past the picture's edge.
struct OnPanel {
    const char* screen;
    std::string panel;
    std::vector<std::string> names;
};

const std::vector<OnPanel>& onPanels() {
    static const std::vector<OnPanel> panels = {
        {"guest_name", "RegisterGuestUser/welcome_screen", {"loginText", "loginButton"}},
        {"settings", "settingsVw/dealerprofile", {"settingsVw/settingBtn", "exit", "versionText"}},
    };
    return panels;
}

class ScreenSizes : public ::testing::TestWithParam<ScreenSize> {
protected:
    std::filesystem::path file(const std::string& name) const { return dir.path() / name; }

    std::string script() const {
        std::ostringstream s;
        for (const auto& screen : journey()) {
            s << screen.commands << "layout " << file(std::string(screen.name) + ".json").string() << "\n"
              << "screenshot " << shot(screen.name).string() << "\n";
        }
        s << "tap _confirmationPopup/Ok\nwaitfor LobbyScreenVw 30\nquit 7\n";
        return s.str();
    }
    std::filesystem::path shot(const std::string& name) const {
        return e2e::screenshotPath(name + ".png", "sizes/" + GetParam().text());
    }

    testutil::TempDir dir{"hc-sizes-e2e"};
};

TEST_P(ScreenSizes, EveryScreenFillsTheScreenAndKeepsItsObjectsOnIt) {
    const ScreenSize size = GetParam();
    GameProcess::write(file("device.json"), R"({"ads": {"loadMs": 100, "showMs": 3000, "answer": "close"}})");
    GameProcess::write(file("script"), script());
    const auto outcome =
        GameProcess::run({"--service-url", "embedded", "--headless", "--time-scale", "10", "--screen",
                          size.text(), "--data-dir", (dir.path() / "data").string(), "--device",
                          file("device.json").string(), "--script", file("script").string()},
                         file("log"), std::chrono::seconds(170));
    ASSERT_TRUE(outcome.finished) << outcome.log;
    ASSERT_EQ(outcome.exitCode, 7) << outcome.log;

    for (const auto& screen : journey()) {
        SCOPED_TRACE(std::string(screen.name) + " at " + size.text());
        const Layout layout = Layout::read(file(std::string(screen.name) + ".json"));
        // The stage is the whole screen: nothing is drawn offset into a letter box.
        EXPECT_EQ(layout.stageWidth, size.width);
        EXPECT_EQ(layout.stageHeight, size.height);
        for (const auto& name : screen.names) EXPECT_TRUE(layout.has(name)) << name << " is not shown";
        for (const auto& o : layout.objects) {
            if (!o.drawn) continue;
            // A pixel's leeway for edges that fall between pixels.
            EXPECT_TRUE(o.x >= -1 && o.y >= -1 && o.x + o.width <= size.width + 1 &&
                        o.y + o.height <= size.height + 1)
                << o.path << " is drawn at " << o.x << ", " << o.y << " " << o.width << " x " << o.height;
        }

        for (const auto& on : onPanels()) {
            if (std::string(on.screen) != screen.name) continue;
            const Placed* panel = layout.find(on.panel);
            ASSERT_TRUE(panel && panel->drawn) << on.panel << " is not shown";
            for (const auto& name : on.names) {
                const Placed* o = layout.find(name);
                ASSERT_TRUE(o && o->drawn) << name << " is not shown";
                EXPECT_TRUE(o->x >= panel->x - 1 && o->x + o->width <= panel->x + panel->width + 1)
                    << name << " spans " << o->x << " to " << o->x + o->width << ", its panel " << panel->x
                    << " to " << panel->x + panel->width;
            }
        }

        const Picture picture = Picture::load(shot(screen.name));
        ASSERT_EQ(picture.width, size.width) << IMG_GetError();
        ASSERT_EQ(picture.height, size.height);
        struct Edge {
            unsigned which;
            const char* name;
            bool row;
            int at;
        };
        const Edge edges[] = {{TOP, "top", true, 0},
                              {BOTTOM, "bottom", true, size.height - 1},
                              {LEFT, "left", false, 0},
                              {RIGHT, "right", false, size.width - 1}};
        for (const auto& e : edges) {
            if (!(screen.edges & e.which)) continue;
            EXPECT_GT(picture.litShare(e.row, e.at), 0.1) << "a black band along the " << e.name << " edge";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenSizes,
                         ::testing::Values(ScreenSize{480, 800}, ScreenSize{720, 1280}, ScreenSize{768, 1024},
                                           ScreenSize{800, 1280}, ScreenSize{1080, 1920},
                                           ScreenSize{1536, 2048}),
                         [](const ::testing::TestParamInfo<ScreenSize>& param) {
                             return param.param.text();
                         });

}  // namespace
