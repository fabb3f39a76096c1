/*
 * Checks the small value types that navigation passes around: screen ids with their sprite sheet
 * folders, and the navigation and menu events with their payloads. No context or loop is needed,
 * as each test builds its values and reads them back.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "core/Trace.h"
#include "events/MenuEvent.h"
#include "events/NavigationEvent.h"
#include "views/ScreenIds.h"

namespace {

TEST(ScreenIds, EachScreenNamesItsSpriteSheetFolder) {
    struct Row {
        rt::ScreenId screen;
        std::string folder;
    };
    const std::vector<Row> table = {
        {ScreenIds::PreLoadingScreenView, ""},  {ScreenIds::LoginScreenView, "login/"},
        {ScreenIds::LobbyScreenVw, "station/"}, {ScreenIds::GameRoomVw, "game/"},
        {ScreenIds::LoadingScreenVw, ""},       {ScreenIds::IntermediateView, ""},
        {rt::ScreenId("Unknown"), ""},
    };
    for (const auto& row : table) {
        // Streaming the id names the failing row, which a loop over a table would otherwise hide.
        EXPECT_EQ(ScreenIds::getSpriteSheetName(row.screen), row.folder) << row.screen;
    }
    EXPECT_EQ(ScreenIds::LobbyScreenVw.name(), "LobbyScreenVw");
}

TEST(NavigationEvent, CarriesItsDataAsTheEventsDataAndDoesNotBubbleByDefault) {
    // The second argument is the event's result flag, not its bubbling. Bubbling is a fourth
    // argument, left out here.
    NavigationEvent e(NavigationEvent::CHANGE_VIEW, true, ScreenIds::GameRoomVw);
    EXPECT_EQ(e.type(), "change_view");
    EXPECT_TRUE(e.result());
    EXPECT_FALSE(e.bubbles());
    // Asserted because the next line dereferences the pointer.
    ASSERT_NE(e.dataAs<rt::ScreenId>(), nullptr);
    EXPECT_EQ(*e.dataAs<rt::ScreenId>(), ScreenIds::GameRoomVw);
    EXPECT_EQ(std::any_cast<rt::ScreenId>(e.dataObject()), ScreenIds::GameRoomVw);
    e.additionalInfo = 3;
    EXPECT_EQ(std::any_cast<int>(e.additionalInfo), 3);
    EXPECT_EQ(NavigationEvent::CHANGE_ROOM, "change_room");
    EXPECT_EQ(NavigationEvent::ADD_VIEW, "add_view");
}

TEST(MenuEvent, TracesTheTypeOfItsUserDataOnlyWhenGiven) {
    rt::TraceCapture traces;
    MenuEvent plain(MenuEvent::JOIN_BUDDY);
    EXPECT_TRUE(traces.lines().empty());
    MenuEvent withData(MenuEvent::JOIN_BUDDY, MenuEvent::UserData{{"type", "Join"}, {"joinedRoomID", "9"}});
    // The capture has been running since before the first event, so exactly one line also proves
    // that the event without data traced nothing.
    EXPECT_EQ(traces.lines(), (std::vector<std::string>{"USER DATA Join"}));
    EXPECT_FALSE(withData.bubbles());
    EXPECT_EQ(withData.userData->at("joinedRoomID"), "9");
}

}  // namespace
