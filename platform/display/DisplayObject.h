#pragma once
// The base of everything on the display list. Objects are held by std::shared_ptr (make them with
// std::make_shared): a container owns its children, parent() is a plain back pointer.
//
// The transform applies, in order: -pivot, scale (negative flips), rotation (radians), then x/y.
// Setting width or height changes the scale so the bounds in the parent's space get that size
// (subclasses with a box of their own -- text fields, sliced and tiled images -- resize the box).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/Event.h"
#include "display/Matrix.h"
#include "display/Point.h"
#include "display/Rectangle.h"

namespace rt {

class DisplayObjectContainer;
class RenderSupport;
class Stage;

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;
    // Display objects alive in the process (benchmarks: the views of a finished hand must go).
    static size_t liveCount();

    double x() const { return _x; }
    double y() const { return _y; }
    void setX(double v);
    void setY(double v);
    void setPosition(double px, double py);
    double scaleX() const { return _scaleX; }
    double scaleY() const { return _scaleY; }
    void setScaleX(double v);
    void setScaleY(double v);
    // Both scales at once.
    void setScale(double v);
    double pivotX() const { return _pivotX; }
    double pivotY() const { return _pivotY; }
    void setPivotX(double v);
    void setPivotY(double v);
    // Puts the pivot at the centre of the local bounds.
    void alignPivotToCenter();
    double rotation() const { return _rotation; }
    void setRotation(double radians);

    virtual double width() const;
    virtual double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    double alpha() const { return _alpha; }
    void setAlpha(double a);
    bool visible() const { return _visible; }
    void setVisible(bool v) { _visible = v; }
    bool touchable() const { return _touchable; }
    void setTouchable(bool t) { _touchable = t; }
    const std::string& name() const { return _name; }
    void setName(std::string n) { _name = std::move(n); }

    DisplayObjectContainer* parent() const { return _parent; }
    // The stage this object is on, or null.
    Stage* stage() const;
    // The stage's child that this object lies under (the game's root object), or null off the stage.
    DisplayObject* root() const;
    // The next object up a bubbling chain: the parent.
    EventDispatcher* bubbleParent() const override;

    // Local -> parent.
    Matrix transformationMatrix() const;
    // Local -> targetSpace (null: the top of this object's tree, the stage when it is on one).
    Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
    // Bounds in targetSpace (null: the top of the tree).
    virtual Rectangle getBounds(const DisplayObject* targetSpace) const;
    // Bounds in the parent's space.
    Rectangle bounds() const { return getBounds(parent_object()); }
    Point localToGlobal(const Point& local) const;
    Point globalToLocal(const Point& global) const;

    // The object under a local point that takes touches: null when this one is invisible or not
    // touchable. Alpha does not matter (a transparent quad still takes touches).
    virtual DisplayObject* hitTest(const Point& local);

    // Removes this object from its parent (which drops the parent's reference) and disposes it when asked.
    void removeFromParent(bool dispose = false);
    // Drops every listener and resource; safe to call more than once.
    virtual void dispose();
    bool isDisposed() const { return _disposed; }

    // Named numeric properties for tweens: "x", "y", "scaleX", "scaleY", "scale", "rotation", "alpha",
    // "width", "height", "pivotX", "pivotY"; subclasses add theirs. False / nullopt for unknown names.
    virtual bool setProperty(const std::string& name, double value);
    virtual std::optional<double> getProperty(const std::string& name) const;

    // Appends what this object draws (called only for visible objects with alpha > 0).
    virtual void render(RenderSupport& support);

    // Whether the object is on the stage and it and every ancestor are visible.
    bool isVisibleOnScreen() const;

    // Container internals.
    void setParent(DisplayObjectContainer* parent);
    // Sends an event to this object and, for containers, every descendant (a snapshot taken first).
    virtual void broadcastEvent(Event& event);

protected:
    // The rectangle the object occupies in its own space (leaves); containers override getBounds.
    virtual Rectangle localBounds() const { return {}; }
    std::shared_ptr<const void> lifeline() override { return weak_from_this().lock(); }

private:
    const DisplayObject* parent_object() const;

    double _x = 0, _y = 0;
    double _scaleX = 1, _scaleY = 1;
    double _pivotX = 0, _pivotY = 0;
    double _rotation = 0;
    double _alpha = 1;
    bool _visible = true;
    bool _touchable = true;
    bool _disposed = false;
    std::string _name;
    DisplayObjectContainer* _parent = nullptr;
    // Where the object is in a removal from the stage: 0 none, 1 to be told, 2 told.
    std::uint8_t _stageNote = 0;
    friend class DisplayObjectContainer;
};

}  // namespace rt
