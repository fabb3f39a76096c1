#pragma once
// A display object with ordered children (the first is drawn first, the last is topmost). Adding a
// child dispatches "added" on it (bubbling) and, when the container is on the stage, "addedToStage" to
// the child's whole subtree; removing dispatches "removed" and "removedFromStage" while the child is
// still in place. Listeners may change the tree during these events: every traversal works on a
// snapshot and re-checks membership.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/DisplayObject.h"

namespace rt {

class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer();
    ~DisplayObjectContainer() override;

    template <class T>
    std::shared_ptr<T> addChild(std::shared_ptr<T> child) {
        addChildAt(child, numChildren());
        return child;
    }
    // Index 0..numChildren(); a child of another container moves here; one already here moves to index.
    // Throws std::out_of_range for a bad index and std::invalid_argument for null, itself or an ancestor.
    virtual DisplayObject* addChildAt(std::shared_ptr<DisplayObject> child, int index);
    // Returns the removed child (null when it is not a child of this container).
    std::shared_ptr<DisplayObject> removeChild(DisplayObject* child, bool dispose = false);
    virtual std::shared_ptr<DisplayObject> removeChildAt(int index, bool dispose = false);
    // Removes children beginIndex..endIndex inclusive (endIndex < 0: to the last).
    void removeChildren(int beginIndex = 0, int endIndex = -1, bool dispose = false);

    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    std::shared_ptr<DisplayObject> getChildByName(const std::string& name) const;
    // Depth-first search of the whole subtree.
    DisplayObject* findByName(const std::string& name) const;
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(DisplayObject* child, int index);
    void swapChildren(DisplayObject* a, DisplayObject* b);
    void swapChildrenAt(int a, int b);
    void sortChildren(const std::function<bool(const DisplayObject&, const DisplayObject&)>& less);
    int numChildren() const { return static_cast<int>(_children.size()); }
    // Whether child is this container or lies anywhere inside it.
    bool contains(const DisplayObject* child) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return _children; }

    // Drawing and touches limited to a local rectangle (none by default).
    const std::optional<Rectangle>& clipRect() const { return _clipRect; }
    void setClipRect(std::optional<Rectangle> rect) { _clipRect = rect; }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(const Point& local) override;
    void render(RenderSupport& support) override;
    // Disposes every child as well.
    void dispose() override;
    void broadcastEvent(Event& event) override;

private:
    static void broadcastRemoved(const std::shared_ptr<DisplayObject>& object);

    std::vector<std::shared_ptr<DisplayObject>> _children;
    std::optional<Rectangle> _clipRect;
    // Children whose removal events are being dispatched: removing one again only detaches it.
    std::vector<const DisplayObject*> _removing;
};

}  // namespace rt
