/*
 * Checks the display tree: child order, reparenting, the events sent on entering and leaving the
 * stage, bounds, sizes, coordinate conversion and disposal. Containers own their children through
 * shared pointers, while a child's link back to its parent is a plain pointer that has to be
 * cleared on removal. The geometry tests use round sizes, so that the expected boxes can be worked
 * out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "display/Events.h"
#include "display/Quad.h"
#include "display/Sprite.h"
#include "display/Stage.h"

namespace {

using rt::DisplayObject;
using rt::Quad;
using rt::Sprite;

std::shared_ptr<Quad> named(const std::string& name, double w = 10, double h = 10) {
    auto q = std::make_shared<Quad>(w, h);
    q->setName(name);
    return q;
}

// Lists the names in child order, index 0 first, so that a whole arrangement can be compared at
// once.
std::vector<std::string> namesOf(const rt::DisplayObjectContainer& c) {
    std::vector<std::string> out;
    for (const auto& child : c.children()) out.push_back(child->name());
    return out;
}

TEST(DisplayList, ChildOrderOperations) {
    Sprite s;
    auto a = s.addChild(named("a"));
    auto b = s.addChild(named("b"));
    s.addChildAt(named("c"), 0);
    EXPECT_EQ(namesOf(s), (std::vector<std::string>{"c", "a", "b"}));
    // The index is the place where the child ends up: taking a out of c, a, b leaves c, b, and
    // position 2 is then the end.
    s.setChildIndex(a.get(), 2);
    EXPECT_EQ(namesOf(s), (std::vector<std::string>{"c", "b", "a"}));
    s.swapChildren(a.get(), s.getChildByName("c").get());
    EXPECT_EQ(namesOf(s), (std::vector<std::string>{"a", "b", "c"}));
    // Adding a child that is already there moves it to the index instead of duplicating it.
    s.addChildAt(a, 2);
    EXPECT_EQ(namesOf(s), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(s.getChildIndex(b.get()), 0);
    // Reading past the end gives null, while inserting past the end throws, as does inserting
    // null.
    EXPECT_EQ(s.getChildAt(5), nullptr);
    EXPECT_THROW(s.addChildAt(named("x"), 9), std::out_of_range);
    EXPECT_THROW(s.addChildAt(nullptr, 0), std::invalid_argument);

    auto removed = s.removeChildAt(0);
    EXPECT_EQ(removed, b);
    EXPECT_EQ(b->parent(), nullptr);
    s.removeChildren();
    EXPECT_EQ(s.numChildren(), 0);
}

TEST(DisplayList, ReparentingAndCycles) {
    auto outer = std::make_shared<Sprite>();
    auto inner = outer->addChild(std::make_shared<Sprite>());
    auto other = std::make_shared<Sprite>();
    auto q = inner->addChild(named("q"));
    // Adding to a new parent takes the child out of the old one first, so it is never listed in
    // two containers.
    other->addChild(q);
    EXPECT_EQ(q->parent(), other.get());
    EXPECT_EQ(inner->numChildren(), 0);
    // The outer sprite already contains the inner one, so this would close a loop in the tree.
    // Adding a sprite to itself is refused for the same reason.
    EXPECT_THROW(inner->addChild(outer), std::invalid_argument);
    EXPECT_THROW(outer->addChild(outer), std::invalid_argument);
    EXPECT_TRUE(outer->contains(inner.get()));
    EXPECT_FALSE(inner->contains(outer.get()));
}

TEST(DisplayList, StageEventsReachTheWholeSubtreeOnce) {
    rt::Stage stage(480, 800);
    auto branch = std::make_shared<Sprite>();
    auto leaf = branch->addChild(named("leaf"));
    std::vector<std::string> log;
    // The casts give both entries the same type, which a braced list in a range-based for needs.
    for (auto* o : {static_cast<DisplayObject*>(branch.get()), static_cast<DisplayObject*>(leaf.get())}) {
        for (const char* type : {rt::Events::ADDED, rt::Events::ADDED_TO_STAGE, rt::Events::REMOVED,
                                 rt::Events::REMOVED_FROM_STAGE}) {
            o->addEventListener(type, [&log, o, type](rt::Event& e) {
                // Added/removed bubble: only record them where they start.
                if (e.target() == o) log.push_back((o->name().empty() ? "branch" : o->name()) + ":" + type);
            });
        }
    }
    stage.addChild(branch);
    // Only the object that was added gets "added". The stage event goes to the whole subtree,
    // parent before child.
    EXPECT_EQ(log, (std::vector<std::string>{"branch:added", "branch:addedToStage", "leaf:addedToStage"}));
    log.clear();
    bool onStageDuringRemoval = false;
    leaf->addEventListener(rt::Events::REMOVED_FROM_STAGE,
                           [&](rt::Event&) { onStageDuringRemoval = leaf->stage(); });
    branch->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"branch:removed", "branch:removedFromStage",
                                             "leaf:removedFromStage"}));
    // The removal event is sent before the link to the stage is cut, so a listener can still reach
    // the stage through the object that is leaving.
    EXPECT_TRUE(onStageDuringRemoval);
    EXPECT_EQ(leaf->stage(), nullptr);
    // Adding to a container that is off the stage sends no stage events.
    log.clear();
    auto offStage = std::make_shared<Sprite>();
    offStage->addChild(branch);
    EXPECT_EQ(log, (std::vector<std::string>{"branch:added"}));
}

TEST(DisplayList, ListenerChangingTheTreeDuringStageEvents) {
    rt::Stage stage(480, 800);
    auto branch = std::make_shared<Sprite>();
    auto first = branch->addChild(named("first"));
    auto second = branch->addChild(named("second"));
    int secondAdded = 0;
    // The first child removes its sibling when it arrives: the sibling, no longer on stage, hears nothing.
    first->addEventListener(rt::Events::ADDED_TO_STAGE, [&](rt::Event&) { second->removeFromParent(); });
    second->addEventListener(rt::Events::ADDED_TO_STAGE, [&](rt::Event&) { ++secondAdded; });
    stage.addChild(branch);
    EXPECT_EQ(secondAdded, 0);
    EXPECT_EQ(branch->numChildren(), 1);

    // A listener that removes the object itself while it is being removed does not break the removal.
    int removedEvents = 0;
    first->addEventListener(rt::Events::REMOVED_FROM_STAGE, [&](rt::Event&) {
        ++removedEvents;
        first->removeFromParent();
    });
    branch->removeFromParent();
    // The listener's own removal takes place inside the outer one and must not send the event a
    // second time.
    EXPECT_EQ(removedEvents, 1);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(branch->parent(), nullptr);
}

TEST(DisplayList, BoundsFollowScalePivotAndFlip) {
    auto parent = std::make_shared<Sprite>();
    auto q = parent->addChild(std::make_shared<Quad>(100, 50));
    q->setPosition(10, 20);
    q->setPivotX(50);
    q->setPivotY(25);
    q->setScaleX(2);
    // The left edge is 10 + 2 * (0 - 50) = -90 and the width 2 * 100 = 200. Vertically the scale
    // is 1, so the top is 20 - 25 = -5.
    EXPECT_EQ(q->bounds(), rt::Rectangle(-90, -5, 200, 50));
    q->setScaleX(-2);  // flipped about the pivot: same box
    EXPECT_EQ(q->bounds(), rt::Rectangle(-90, -5, 200, 50));
    q->setScaleX(1);
    q->setPivotX(0);
    q->setPivotY(0);
    q->setRotation(std::acos(-1.0) / 2);  // 90 degrees clockwise (y down)
    // A quarter turn maps (x, y) to (-y, x), so the 100 x 50 quad covers -50 to 0 across and 0 to
    // 100 down. Moved by (10, 20), that is -40 to 10 and 20 to 120.
    rt::Rectangle r = q->bounds();
    EXPECT_NEAR(r.x, -40, 1e-9);
    EXPECT_NEAR(r.y, 20, 1e-9);
    EXPECT_NEAR(r.width, 50, 1e-9);
    EXPECT_NEAR(r.height, 100, 1e-9);

    parent->addChild(std::make_shared<Quad>(5, 5))->setPosition(-100, -100);
    // The box joins both children: the small quad at -100 sets the left edge, and the rotated one
    // sets the right edge at 10 and the bottom at 120.
    rt::Rectangle all = parent->getBounds(parent.get());
    EXPECT_NEAR(all.x, -100, 1e-9);
    EXPECT_NEAR(all.right(), 10, 1e-9);
    EXPECT_NEAR(all.bottom(), 120, 1e-9);
}

TEST(DisplayList, SettingWidthAndHeightScales) {
    auto parent = std::make_shared<Sprite>();
    auto q = parent->addChild(std::make_shared<Quad>(40, 20));
    q->setWidth(100);
    q->setHeight(10);
    // The scale comes from the size wanted over the unscaled size: 100 / 40 = 2.5, and 10 / 20 =
    // 0.5 for the height.
    EXPECT_DOUBLE_EQ(q->scaleX(), 2.5);
    EXPECT_DOUBLE_EQ(q->scaleY(), 0.5);
    EXPECT_DOUBLE_EQ(q->width(), 100);
    q->setScaleX(-1);  // the flip survives a new width
    q->setWidth(80);
    // 80 / 40 = 2, with the sign of the old scale kept.
    EXPECT_DOUBLE_EQ(q->scaleX(), -2);
    q->setScaleY(0);  // a collapsed object starts from scale 1
    q->setHeight(40);
    // At scale 0 the height is 0 and gives no ratio to work from. Starting again from 1 the quad
    // is 20 high, and 40 / 20 = 2.
    EXPECT_DOUBLE_EQ(q->scaleY(), 2);
    // A container scales with its content.
    parent->setWidth(parent->width() * 2);
    EXPECT_DOUBLE_EQ(parent->scaleX(), 2);
}

TEST(DisplayList, LocalGlobalRoundTrip) {
    rt::Stage stage(480, 800);
    auto outer = stage.addChild(std::make_shared<Sprite>());
    outer->setPosition(100, 50);
    outer->setScale(2);
    auto inner = outer->addChild(std::make_shared<Sprite>());
    inner->setPosition(10, 10);
    inner->setRotation(0.3);
    // The point passes through a rotation and two offsets as well as a scale, so the way back is
    // compared with a tolerance and not exactly.
    rt::Point g = inner->localToGlobal({5, 7});
    rt::Point back = inner->globalToLocal(g);
    EXPECT_NEAR(back.x, 5, 1e-9);
    EXPECT_NEAR(back.y, 7, 1e-9);
    // The local origin lands on the sprite's own position; the scale of 2 does not move it.
    EXPECT_EQ(outer->localToGlobal({0, 0}), rt::Point(100, 50));
    // The root is the topmost object below the stage, not the stage itself.
    EXPECT_EQ(inner->root(), outer.get());
    EXPECT_EQ(inner->stage(), &stage);
}

TEST(DisplayList, DisposeIsIdempotentAndReachesChildren) {
    auto parent = std::make_shared<Sprite>();
    auto child = parent->addChild(named("c"));
    int calls = 0;
    child->addEventListener("ping", [&](rt::Event&) { ++calls; });
    parent->dispose();
    // A second call must do nothing, since a child can be reached both through its parent and
    // directly.
    parent->dispose();
    EXPECT_TRUE(child->isDisposed());
    // Dispatching on a disposed object is allowed and finds no listeners.
    child->dispatchEventWith("ping");
    EXPECT_EQ(calls, 0);  // listeners dropped

    auto holder = std::make_shared<Sprite>();
    std::weak_ptr<Quad> weak;
    {
        // The local pointer ends with this block, which leaves the holder as the quad's only
        // lasting owner.
        auto q = holder->addChild(named("gone"));
        weak = q;
    }
    weak.lock()->removeFromParent(true);  // the last reference goes inside the call
    // The pointer made by lock() is gone at the end of the statement above, so nothing owns the
    // quad any more.
    EXPECT_TRUE(weak.expired());
}

}  // namespace
