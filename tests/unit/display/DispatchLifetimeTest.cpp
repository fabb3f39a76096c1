/*
 * Checks event dispatch and focus changes whose listeners remove, destroy or refocus the very
 * objects involved. The tests arrange that the display tree holds the only strong references, and
 * watch the objects through weak pointers. They start each action through a raw pointer, because a
 * shared pointer held by the test would keep the object alive and hide the effect.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/Events.h"
#include "display/Quad.h"
#include "display/Sprite.h"
#include "display/Stage.h"

namespace {

// Listeners that drop the last reference to what is being dispatched: the dispatcher keeps alive
// what it still touches until it is done, and lets it go afterwards.

std::shared_ptr<rt::Sprite> sprite(const std::string& name) {
    auto s = std::make_shared<rt::Sprite>();
    s->setName(name);
    return s;
}

TEST(DispatchLifetime, ABubblingEventOutlivesATargetThatItsListenerDestroys) {
    auto stage = std::make_shared<rt::Stage>(480, 800);
    auto panel = stage->addChild(sprite("panel"));
    // The pointer returned by addChild is dropped at once, which leaves the panel as the button's
    // only owner.
    std::weak_ptr<rt::Sprite> button = panel->addChild(sprite("button"));
    button.lock()->addEventListener("pressed", [&](rt::Event&) { panel->removeChildren(); });
    std::vector<std::string> seen;
    panel->addEventListener("pressed", [&](rt::Event& e) {
        // Reads the target's name only while the button exists; a button freed too early shows up
        // as "gone" instead of a read of dead memory.
        seen.push_back(button.expired() ? "gone" : static_cast<rt::DisplayObject*>(e.target())->name());
    });
    stage->addEventListener(
        "pressed", [&](rt::Event& e) { seen.push_back("stage:" + std::to_string(e.target() != nullptr)); });

    rt::Sprite* raw = button.lock().get();
    raw->dispatchEventWith("pressed", true);
    EXPECT_EQ(seen, (std::vector<std::string>{"button", "stage:1"}));
    EXPECT_TRUE(button.expired());  // let go once the dispatch is over
}

TEST(DispatchLifetime, AContainerDroppedByItsOwnAddedOrRemovedListenerIsSafe) {
    for (const std::string type : {rt::Events::ADDED, rt::Events::REMOVED}) {
        auto stage = std::make_shared<rt::Stage>(480, 800);
        auto screen = stage->addChild(sprite("screen"));
        auto dialog = screen->addChild(sprite("dialog"));
        auto field = sprite("field");
        if (type == rt::Events::REMOVED) dialog->addChild(field);
        std::weak_ptr<rt::Sprite> weakDialog = dialog;
        bool dialogAliveForTheScreen = false;
        // The event starts at the field and bubbles through the dialog to the screen. This
        // listener drops the dialog halfway, before the screen's turn. With REMOVED, taking the
        // dialog away sends the same type once more, so the listener is entered again while it
        // runs.
        dialog->addEventListener(type, [&](rt::Event&) { screen->removeChildren(); });
        screen->addEventListener(type, [&](rt::Event&) { dialogAliveForTheScreen = !weakDialog.expired(); });
        rt::Sprite* raw = dialog.get();
        // From here on only the screen owns the dialog.
        dialog.reset();

        if (type == rt::Events::ADDED) {
            raw->addChild(field);
        } else {
            raw->removeChild(field.get());
        }
        EXPECT_TRUE(dialogAliveForTheScreen) << type;
        EXPECT_TRUE(weakDialog.expired()) << type;
        // The test's own pointer keeps the field alive after the dialog is destroyed. In the ADDED
        // case its parent must therefore have been cleared, or it would point at a dead object.
        EXPECT_EQ(field->parent(), nullptr) << type;
        EXPECT_EQ(field->stage(), nullptr) << type;
        EXPECT_EQ(screen->numChildren(), 0) << type;
    }
}

TEST(DispatchLifetime, AFocusOutListenerMayTakeAwayTheNewFocus) {
    auto stage = std::make_shared<rt::Stage>(480, 800);
    auto nameField = stage->addChild(sprite("nameField"));
    std::weak_ptr<rt::Sprite> dialog = stage->addChild(sprite("dialog"));
    std::weak_ptr<rt::Sprite> okField = dialog.lock()->addChild(sprite("okField"));
    int focusIns = 0;
    okField.lock()->addEventListener(rt::Events::FOCUS_IN, [&](rt::Event&) { ++focusIns; });
    stage->setFocus(nameField.get());
    nameField->addEventListener(rt::Events::FOCUS_OUT,
                                [&](rt::Event&) { dialog.lock()->removeFromParent(); });

    rt::Sprite* raw = okField.lock().get();
    // The old field is told first, and its listener removes the dialog together with the new
    // field. The stage must notice this before it sends FOCUS_IN, and ends with no focus at all.
    stage->setFocus(raw);
    EXPECT_EQ(focusIns, 0);  // it left the stage before it could be told
    EXPECT_EQ(stage->focus(), nullptr);
    EXPECT_TRUE(dialog.expired());
    EXPECT_TRUE(okField.expired());
}

TEST(DispatchLifetime, AFocusOutListenerMayMoveTheFocusOn) {
    auto stage = std::make_shared<rt::Stage>(480, 800);
    auto nameField = stage->addChild(sprite("nameField"));
    auto okField = stage->addChild(sprite("okField"));
    auto chipsField = stage->addChild(sprite("chipsField"));
    std::vector<std::string> focusIns;
    for (const auto& field : {nameField, okField, chipsField}) {
        // The name is copied into the lambda, since the loop's list of fields is gone by the time
        // the listener runs.
        field->addEventListener(rt::Events::FOCUS_IN,
                                [&focusIns, name = field->name()](rt::Event&) { focusIns.push_back(name); });
    }
    stage->setFocus(nameField.get());
    nameField->addEventListener(rt::Events::FOCUS_OUT,
                                [&](rt::Event&) { stage->setFocus(chipsField.get()); });

    // The listener's nested setFocus(chipsField) runs inside this call. The inner choice must win:
    // okField hears nothing, and the outer call must not overwrite the focus when it resumes.
    stage->setFocus(okField.get());
    EXPECT_EQ(focusIns, (std::vector<std::string>{"nameField", "chipsField"}));
    EXPECT_EQ(stage->focus(), chipsField.get());
}

}  // namespace
