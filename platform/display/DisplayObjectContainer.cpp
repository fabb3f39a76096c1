/*
 * Owns an ordered list of children and keeps it in step with their parent pointers while event
 * listeners run. Adding links the child first and then announces it; removing announces it while
 * it is still linked and then unlinks it. Since a listener may add, remove or release objects, the
 * event code walks snapshots of shared pointers, keeps this container alive through lifeline() and
 * checks the child's parent again after dispatching. Drawing goes through the list forwards and
 * hit testing backwards, so the child drawn last is hit first.
 */
#include "display/DisplayObjectContainer.h"

#include <algorithm>
#include <stdexcept>

#include "core/Guard.h"
#include "display/Events.h"
#include "display/RenderSupport.h"
#include "display/Stage.h"

namespace rt {
namespace {

// Lists a parent before its children. The shared pointers keep each object alive even if a
// listener removes it before its turn.
void collectSubtree(const std::shared_ptr<DisplayObject>& object,
                    std::vector<std::shared_ptr<DisplayObject>>& out) {
    out.push_back(object);
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(object.get())) {
        for (const auto& child : c->children()) collectSubtree(child, out);
    }
}

// Sends "addedToStage" to a subtree; an object that a listener has meanwhile taken off the stage is
// skipped.
void broadcastAdded(const std::shared_ptr<DisplayObject>& object) {
    // Objects that a listener adds during the loop are not in this list; their own addChildAt()
    // announces them.
    std::vector<std::shared_ptr<DisplayObject>> all;
    collectSubtree(object, all);
    for (const auto& o : all) {
        if (!o->hasEventListener(Events::ADDED_TO_STAGE) || !o->stage()) continue;
        Event e(Events::ADDED_TO_STAGE, false);
        o->dispatchEvent(e);
    }
}

}  // namespace

// Sends "removedFromStage" to a subtree that is about to leave the stage, each object exactly once even
// when listeners remove parts of it (or the object itself) meanwhile.
void DisplayObjectContainer::broadcastRemoved(const std::shared_ptr<DisplayObject>& object) {
    std::vector<std::shared_ptr<DisplayObject>> all;
    collectSubtree(object, all);
    std::vector<std::shared_ptr<DisplayObject>> mine;  // the ones this call marked
    // Everything is marked before the first event goes out, so a nested removal can see what this
    // call has yet to tell.
    for (const auto& o : all) {
        if (o->_stageNote != 0 || !o->stage()) continue;
        o->_stageNote = 1;
        mine.push_back(o);
    }
    for (const auto& o : all) {
        // If a listener on A removes its child B, the nested call finds B at 1, tells it and sets
        // 2; this loop then passes over B. The mark is set before dispatching so that a nested
        // call cannot tell the same object again.
        if (o->_stageNote != 1) continue;
        o->_stageNote = 2;
        if (!o->hasEventListener(Events::REMOVED_FROM_STAGE)) continue;
        Event e(Events::REMOVED_FROM_STAGE, false);
        o->dispatchEvent(e);
    }
    // Marks set by an outer call are left for that call to clear.
    for (const auto& o : mine) o->_stageNote = 0;
}

DisplayObjectContainer::DisplayObjectContainer() = default;

DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& child : _children) {
        // A child may outlive its container through another shared pointer, and its back pointer
        // would then dangle.
        if (child->parent() == this) child->setParent(nullptr);
    }
}

DisplayObject* DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    // All checks come before any change, so a throw leaves both trees as they were.
    if (!child) throw std::invalid_argument("addChildAt: null child");
    if (child.get() == this) throw std::invalid_argument("addChildAt: a container cannot contain itself");
    if (auto* asContainer = dynamic_cast<DisplayObjectContainer*>(child.get());
        asContainer && asContainer->contains(this)) {
        throw std::invalid_argument("addChildAt: a container cannot contain its ancestor");
    }
    if (index < 0 || index > numChildren()) throw std::out_of_range("addChildAt: invalid child index");
    // A child already here is just reordered, without events. The index may equal the child count,
    // which is one past the last position: with 3 children, 3 becomes 2.
    if (child->parent() == this) {
        setChildIndex(child.get(), std::min(index, numChildren() - 1));
        return child.get();
    }
    // A listener of the events below may drop the last reference to this container.
    auto keep = lifeline();
    child->removeFromParent();
    // Listeners of the removal may have taken children out of this container, leaving the checked
    // index too large.
    index = std::min(index, numChildren());
    _children.insert(_children.begin() + index, child);
    child->setParent(this);
    child->dispatchEventWith(Events::ADDED, true);
    // A listener may have moved the child elsewhere by now, in which case this container must not
    // announce it.
    if (stage() && child->parent() == this) broadcastAdded(child);
    return child.get();
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject* child, bool dispose) {
    int index = getChildIndex(child);
    if (index < 0) return nullptr;
    return removeChildAt(index, dispose);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index, bool dispose) {
    if (index < 0 || index >= numChildren()) throw std::out_of_range("removeChildAt: invalid child index");
    std::shared_ptr<DisplayObject> child = _children[static_cast<size_t>(index)];
    auto keep = lifeline();  // a removal listener may drop the last reference to this container
    // A removal listener may remove the same child again. That inner call sends no second round of
    // events and unlinks the child at once; the outer call then finds the parent changed and skips
    // its own unlinking.
    bool nested = std::find(_removing.begin(), _removing.end(), child.get()) != _removing.end();
    if (!nested) {
        _removing.push_back(child.get());
        guarded("removing a child", [&] {
            // Sent while the child is still linked, because the event bubbles along the parent
            // pointers.
            child->dispatchEventWith(Events::REMOVED, true);
            if (stage() && child->parent() == this) broadcastRemoved(child);
        });
        _removing.erase(std::find(_removing.begin(), _removing.end(), child.get()));
    }
    // A listener may have moved or removed the child already.
    if (child->parent() == this) {
        child->setParent(nullptr);
        // Searched for again, since listeners may have shifted the child from its index.
        auto it = std::find(_children.begin(), _children.end(), child);
        if (it != _children.end()) _children.erase(it);
    }
    if (dispose) child->dispose();
    return child;
}

void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex, bool dispose) {
    if (endIndex < 0 || endIndex >= numChildren()) endIndex = numChildren() - 1;
    beginIndex = std::max(beginIndex, 0);
    // Later children slide down, so the same index is removed each time: for 1 to 3 of 5 children,
    // index 1 is removed three times. The size is checked on every round because listeners may
    // remove children too.
    for (int n = endIndex - beginIndex + 1; n > 0 && beginIndex < numChildren(); --n)
        removeChildAt(beginIndex, dispose);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (const auto& c : _children) {
        if (c->name() == name) return c;
    }
    return nullptr;
}

// Direct children are tried before any deeper level, so a direct match wins over a nested one
// under an earlier sibling.
DisplayObject* DisplayObjectContainer::findByName(const std::string& name) const {
    for (const auto& c : _children) {
        if (c->name() == name) return c.get();
    }
    for (const auto& c : _children) {
        if (auto* cc = dynamic_cast<DisplayObjectContainer*>(c.get())) {
            if (auto* found = cc->findByName(name)) return found;
        }
    }
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < _children.size(); ++i) {
        if (_children[i].get() == child) return static_cast<int>(i);
    }
    return -1;
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    int old = getChildIndex(child);
    if (old < 0) throw std::invalid_argument("setChildIndex: not a child of this container");
    if (index < 0 || index >= numChildren()) throw std::out_of_range("setChildIndex: invalid child index");
    if (old == index) return;
    auto holder = _children[static_cast<size_t>(old)];
    _children.erase(_children.begin() + old);
    // The index is the final position, counted after the erase: moving A to 2 in A, B, C, D gives
    // B, C, A, D.
    _children.insert(_children.begin() + index, holder);
}

void DisplayObjectContainer::swapChildren(DisplayObject* a, DisplayObject* b) {
    int ia = getChildIndex(a), ib = getChildIndex(b);
    if (ia < 0 || ib < 0) throw std::invalid_argument("swapChildren: not a child of this container");
    swapChildrenAt(ia, ib);
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren()) throw std::out_of_range("swapChildrenAt");
    std::swap(_children[static_cast<size_t>(a)], _children[static_cast<size_t>(b)]);
}

void DisplayObjectContainer::sortChildren(
    const std::function<bool(const DisplayObject&, const DisplayObject&)>& less) {
    // Stable, so children that compare equal keep their drawing order.
    std::stable_sort(_children.begin(), _children.end(),
                     [&](const auto& x, const auto& y) { return less(*x, *y); });
}

// Counts the container itself as contained. Climbing from the child visits just its ancestors, not
// the whole subtree.
bool DisplayObjectContainer::contains(const DisplayObject* child) const {
    for (const DisplayObject* o = child; o; o = o->parent()) {
        if (o == this) return true;
    }
    return false;
}

Rectangle DisplayObjectContainer::getBounds(const DisplayObject* targetSpace) const {
    // An empty container still has a place: a zero-size box where its origin falls in the target
    // space.
    if (_children.empty()) {
        Point origin = getTransformationMatrix(targetSpace).transform(0, 0);
        return {origin.x, origin.y, 0, 0};
    }
    // Starts from a real child, so no default rectangle at 0, 0 stretches the union. Invisible
    // children count, and the clip rectangle does not narrow the result.
    Rectangle result = _children.front()->getBounds(targetSpace);
    for (size_t i = 1; i < _children.size(); ++i)
        result = result.unionWith(_children[i]->getBounds(targetSpace));
    return result;
}

DisplayObject* DisplayObjectContainer::hitTest(const Point& local) {
    if (!visible() || !touchable()) return nullptr;
    if (_clipRect && !_clipRect->contains(local)) return nullptr;
    for (auto i = _children.size(); i-- > 0;) {
        auto& child = _children[i];
        if (!child->visible()) continue;
        // The child's matrix leads from child to container, so its inverse brings the point into
        // the child's space.
        Point p = child->transformationMatrix().inverted().transform(local);
        if (auto* hit = child->hitTest(p)) return hit;
    }
    // A point between the children hits nothing; the container does not offer itself.
    return nullptr;
}

void DisplayObjectContainer::render(RenderSupport& support) {
    if (_clipRect) support.pushClip(*_clipRect);
    for (size_t i = 0; i < _children.size(); ++i) {
        DisplayObject& child = *_children[i];
        // A zero scale flattens the child to nothing, so its whole subtree is skipped.
        if (!child.visible() || child.alpha() <= 0 || child.scaleX() == 0 || child.scaleY() == 0) continue;
        support.pushState(child.transformationMatrix(), child.alpha());
        child.render(support);
        support.popState();
    }
    if (_clipRect) support.popClip();
}

void DisplayObjectContainer::dispose() {
    if (isDisposed()) return;
    // Walks a copy, so the loop stays valid if disposing a child changes the list.
    auto children = _children;
    for (auto& c : children) c->dispose();
    DisplayObject::dispose();
}

void DisplayObjectContainer::broadcastEvent(Event& event) {
    // Taken before this object's own listeners run: descendants they add miss the event, while
    // those they remove still get it. One event object is passed to all.
    std::vector<std::shared_ptr<DisplayObject>> all;
    for (const auto& c : _children) collectSubtree(c, all);
    dispatchEvent(event);
    for (const auto& o : all) {
        if (o->hasEventListener(event.type())) o->dispatchEvent(event);
    }
}

}  // namespace rt
