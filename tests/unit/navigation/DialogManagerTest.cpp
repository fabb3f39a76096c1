/*
 * Drives the static DialogManager queue over the PopUpManager singleton and checks what is on the
 * stage after each call. The head of the queue is shown while the others wait for deletePopUp to
 * take it away. Listeners on the quads record each showing, which tells a pop-up dropped while
 * waiting from one shown and closed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/DialogManager.h"
#include "display/Events.h"
#include "display/Quad.h"
#include "display/Stage.h"
#include "ui/PopUpManager.h"

namespace {

// The quads are built before shown exists. That works because popUp just stores this in a
// listener, and the list is first touched when a quad gets a parent.
struct DialogManagerTest : ::testing::Test {
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(480, 800);
    std::shared_ptr<rt::Quad> a = popUp("a"), b = popUp("b"), c = popUp("c");
    std::vector<std::string> shown;

    void SetUp() override { manager().setRoot(stage); }
    void TearDown() override {
        // Both managers outlive the fixture, so a pop-up left queued would carry a listener
        // pointing at a dead fixture into the next test.
        DialogManager::deleteAll();
        manager().removeAllPopUps();
        manager().setRoot(nullptr);
    }

    static rt::PopUpManager& manager() { return rt::PopUpManager::instance(); }
    std::shared_ptr<rt::Quad> popUp(const std::string& name) {
        auto q = std::make_shared<rt::Quad>(100, 50, 0xffffff);
        q->setName(name);
        auto* raw = q.get();
        // The capture is a raw pointer because the quad owns this listener; a shared_ptr would
        // form a cycle and keep the quad alive.
        q->addEventListener(rt::Events::ADDED, [this, raw](rt::Event& e) {
            if (e.target() == raw) shown.push_back(raw->name());
        });
        return q;
    }
    static bool modal(const rt::DisplayObject& p) { return manager().overlayOf(&p) != nullptr; }
};

TEST_F(DialogManagerTest, QueuedPopUpsAreShownOneAtATimeInOrder) {
    DialogManager::createPopUp(a);
    DialogManager::createPopUp(b);
    EXPECT_TRUE(DialogManager::containsPopUp(a.get()));
    EXPECT_FALSE(DialogManager::containsPopUp(b.get()));
    EXPECT_EQ(manager().numPopUps(), 1u);
    EXPECT_FALSE(DialogManager::canProcess());
    EXPECT_TRUE(DialogManager::isLastPopUp());
    // Centred on the stage.
    EXPECT_DOUBLE_EQ(a->getBounds(stage.get()).x, 190);
    // A 100 by 50 quad on a 480 by 800 stage: (480 - 100) / 2 = 190 and (800 - 50) / 2 = 375.
    EXPECT_DOUBLE_EQ(a->getBounds(stage.get()).y, 375);

    EXPECT_TRUE(DialogManager::deletePopUp(a.get()));
    EXPECT_FALSE(DialogManager::containsPopUp(a.get()));
    EXPECT_TRUE(DialogManager::containsPopUp(b.get()));
    EXPECT_EQ(a->parent(), nullptr);

    EXPECT_TRUE(DialogManager::deletePopUp(b.get()));
    EXPECT_EQ(manager().numPopUps(), 0u);
    EXPECT_TRUE(DialogManager::canProcess());
    EXPECT_FALSE(DialogManager::isLastPopUp());
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "b"}));
}

TEST_F(DialogManagerTest, EachPopUpKeepsTheModalFlagItWasQueuedWith) {
    DialogManager::createPopUp(a, true);
    DialogManager::createPopUp(b, false);
    DialogManager::createPopUp(c, true);
    EXPECT_TRUE(modal(*a));
    ASSERT_TRUE(DialogManager::deletePopUp(a.get()));
    // Asserted first, because a b that was not up at all could pass the next check for the wrong
    // reason.
    ASSERT_TRUE(DialogManager::containsPopUp(b.get()));
    EXPECT_FALSE(modal(*b)) << "the later createPopUp's flag must not leak onto it";
    ASSERT_TRUE(DialogManager::deletePopUp(b.get()));
    ASSERT_TRUE(DialogManager::containsPopUp(c.get()));
    EXPECT_TRUE(modal(*c));
}

TEST_F(DialogManagerTest, DeletingAWaitingPopUpDropsItUnshownAndLeavesTheHeadUp) {
    DialogManager::createPopUp(a);
    DialogManager::createPopUp(b);
    DialogManager::createPopUp(c);
    EXPECT_TRUE(DialogManager::deletePopUp(b.get()));
    EXPECT_TRUE(DialogManager::containsPopUp(a.get()));
    // The length counts the shown head as well: three queued, less b, leaves a and c.
    EXPECT_EQ(DialogManager::queueLength(), 2u);
    ASSERT_TRUE(DialogManager::deletePopUp(a.get()));
    EXPECT_TRUE(DialogManager::containsPopUp(c.get()));
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "c"}));
}

TEST_F(DialogManagerTest, DeletingAPopUpThatIsNotQueuedAnswersFalseAndChangesNothing) {
    EXPECT_FALSE(DialogManager::deletePopUp(a.get()));  // empty queue
    DialogManager::createPopUp(a);
    DialogManager::createPopUp(b);
    EXPECT_FALSE(DialogManager::deletePopUp(c.get()));
    EXPECT_FALSE(DialogManager::deletePopUp(nullptr));
    EXPECT_TRUE(DialogManager::containsPopUp(a.get()));
    EXPECT_EQ(DialogManager::queueLength(), 2u);
    EXPECT_FALSE(DialogManager::canProcess());
}

TEST_F(DialogManagerTest, DeleteAllClosesTheShownOneAndDropsTheWaiting) {
    DialogManager::createPopUp(a);
    DialogManager::createPopUp(b);
    DialogManager::createPopUp(c);
    DialogManager::deleteAll();
    EXPECT_EQ(manager().numPopUps(), 0u);
    EXPECT_EQ(DialogManager::queueLength(), 0u);
    EXPECT_TRUE(DialogManager::canProcess());
    EXPECT_FALSE(DialogManager::isLastPopUp());
    // Closing them one at a time with deletePopUp would have shown b and then c on the way.
    EXPECT_EQ(shown, (std::vector<std::string>{"a"}));
    // The queue works again from idle.
    DialogManager::createPopUp(c);
    EXPECT_TRUE(DialogManager::containsPopUp(c.get()));
}

TEST_F(DialogManagerTest, HeadTakenAwayByOtherMeansStillAdvancesTheQueue) {
    DialogManager::createPopUp(a);
    DialogManager::createPopUp(b);
    // This bypasses DialogManager: a is off the stage but still heads the queue. containsPopUp
    // answers for what is showing, while deletePopUp still finds a and moves on to b.
    a->removeFromParent();
    EXPECT_FALSE(DialogManager::containsPopUp(a.get()));
    EXPECT_TRUE(DialogManager::deletePopUp(a.get()));
    EXPECT_TRUE(DialogManager::containsPopUp(b.get()));
}

}  // namespace
