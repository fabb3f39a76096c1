#pragma once
// The game room: a black background, the Three Card Poker table and the room's back button above it.
// A new room, with a new table, is built each time the lobby sends the player to a room; it lives
// until its mediator shows the lobby again.
#include <any>
#include <memory>
#include <string>

#include "views/CommonView.h"

namespace rt {
class Button;
class Quad;
}  // namespace rt
class TableVw;

class GameRoomVw : public CommonView {
public:
    static inline const std::string CLASS_NAME = "GameRoomVw";
    // Seconds of the first hand's start countdown.
    static constexpr int32_t START_COUNTDOWN_SECONDS = 5;

    explicit GameRoomVw(const std::any& params = {});
    ~GameRoomVw() override;

    // The folder of the room's texture atlases under the theme root.
    static std::string getSpriteSheetName();

    // Builds the background, the table and the back button and starts the first hand's countdown.
    void postConstruct() override;
    void toggleAdVisible() override {}
    // Nothing calls it: the view manager takes screens off without disposing them.
    void preDestroy();

    std::shared_ptr<rt::Button> returnBtn;
    // Set to null by the mediator when the player leaves.
    std::shared_ptr<TableVw> _tableView;

protected:
    virtual void showAd() {}

private:
    void drawScreenElements();
    void createTableVw();

    std::shared_ptr<rt::Quad> _background;
};
