#pragma once
// The table's pieces over the real packaged art: one manual-clock loop for the test program (the
// game's singletons read files on the loop that was current when they started), the packaged sheets,
// faces, texts, font sizes and table layout loaded once, a 480 x 800 screen, a signed-in player in a
// 100-chip room, and a display root to put the pieces on.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/Constants.h"
#include "core/Clock.h"
#include "core/Loop.h"
#include "data/MemorySecureStore.h"
#include "display/DisplayRoot.h"
#include "display/Stage.h"
#include "models/MainModel.h"
#include "models/UserInfo.h"
#include "models/localstorage/LocalStorage.h"
#include "render/Renderer.h"
#include "support/PackagedPieces.h"
#include "ui/PopUpManager.h"
#include "ui/Toolkit.h"
#include "utils/AppTheme.h"
#include "utils/ElementsInfo.h"
#include "views/game/GameRoomVw.h"
#include "views/game/tableview/VadedArurOdiduTableVw.h"

namespace tabletest {

// One loop, display root and offscreen renderer for the program: textures need the rendering
// context, and the game's singletons keep what they loaded on it.
struct SharedStage {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::Loop loop{clock};
    std::unique_ptr<rt::DisplayRoot> display;
    std::unique_ptr<rt::Renderer> renderer;
    std::string error;

    SharedStage() {
        loop.makeCurrent();
        display = std::make_unique<rt::DisplayRoot>(loop, 480, 800);
        renderer = rt::Renderer::createOffscreen(480, 800, &error);
        if (renderer) display->notifyContextCreated();
    }

    static SharedStage& get() {
        static SharedStage shared;
        shared.loop.makeCurrent();
        return shared;
    }
};

// The start-up figures of a screen of that size against the 480 x 800 design.
inline void setScreen(int width, int height) {
    Constants::screenWidth = Constants::stageWidth = width;
    Constants::screenHeight = Constants::stageHeight = height;
    const double wr = width / 480.0;
    const double hr = height / 800.0;
    Constants::X_SCALE = std::max(wr, hr);
    Constants::Y_SCALE = std::min(wr, hr);
    Constants::contentScaleFactor = std::max(1 / wr, 1 / hr);
}

// Loads what the pieces read from the package, once per program; false when the package is absent.
inline bool loadPackageOnce(rt::Loop& loop, std::string* error) {
    static int state = 0;  // 0 not tried, 1 loaded, 2 failed
    static std::string lastError;
    if (state == 0) {
        state = 2;
        if (!SharedStage::get().renderer) {
            lastError = "no offscreen renderer: " + SharedStage::get().error;
        } else {
            lastError = testutil::loadPackagedPieces(loop);
            if (lastError.empty()) {
                ElementsInfo::resetInstance();
                if (ElementsInfo::getInstance().isLoaded())
                    state = 1;
                else
                    lastError = "the packaged table layout did not load";
            }
        }
    }
    if (error) *error = lastError;
    return state == 1;
}

class TableFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setScreen(480, 800);
        std::string error;
        if (!loadPackageOnce(loop(), &error)) GTEST_SKIP() << error;
        stage().removeChildren(0, -1, true);
        // What the table remembers stays with the test.
        LocalStorage::getInstance().setStore(std::make_shared<rt::MemorySecureStore>());
        signIn(1000);
        Constants::roomMinAnte = 100;
        Constants::Fold_Count = 0;
    }

    void TearDown() override {
        rt::PopUpManager::instance().removeAllPopUps(true);
        rt::Toolkit::resetFactories();
        MainModel::getInstance().userInfo.reset();
        if (auto& theme = MainModel::getInstance().CurrentTheme) theme->dispose();
        MainModel::getInstance().CurrentTheme.reset();
        stage().removeChildren(0, -1, true);
        LocalStorage::getInstance().setStore(std::make_shared<rt::MemorySecureStore>());
    }

    rt::Loop& loop() { return SharedStage::get().loop; }
    rt::DisplayRoot& display() { return *SharedStage::get().display; }
    rt::Renderer& renderer() { return *SharedStage::get().renderer; }
    rt::Stage& stage() { return *display().stage(); }

    std::shared_ptr<UserInfo> signIn(int32_t chips) {
        user = std::make_shared<UserInfo>("1000123", 42, "Ada", chips);
        MainModel::getInstance().userInfo = user;
        return user;
    }

    std::shared_ptr<UserInfo> user;
};

// The same with a game room, opened and left as the room's screen and mediator do.
class RoomFixture : public TableFixture {
protected:
    // A new room screen on the stage, built as the view manager builds it.
    void openRoom() {
        room = std::make_shared<GameRoomVw>();
        stage().addChild(room);
        room->postConstruct();
        table = std::dynamic_pointer_cast<VadedArurOdiduTableVw>(room->_tableView);
        ASSERT_NE(table, nullptr);
    }

    // What the room's mediator does on leaving.
    void leaveRoom() {
        if (room && room->_tableView) room->_tableView->dispose();
        if (room) {
            room->_tableView.reset();
            room->removeFromParent();
        }
        room.reset();
        table.reset();
    }

    std::shared_ptr<GameRoomVw> room;
    std::shared_ptr<VadedArurOdiduTableVw> table;
};

}  // namespace tabletest
