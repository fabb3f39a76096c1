/*
 * Holds an object's placement and derives its matrices, bounds, size and hit tests from it. No
 * matrix is cached: every query is computed from the current fields, climbing the _parent chain
 * where needed, so a setter has nothing to invalidate. Subclasses supply localBounds() or override
 * getBounds(), and width, height and alignPivotToCenter() follow from that. The parent link is a
 * plain pointer that the container must keep in step with its own list.
 */
#include "display/DisplayObject.h"

#include <atomic>
#include <cmath>

#include "display/DisplayObjectContainer.h"
#include "display/Stage.h"

namespace rt {

namespace {
// Atomic, so objects created and destroyed on different threads do not lose a count.
std::atomic<size_t> liveObjects{0};
}

DisplayObject::DisplayObject() { ++liveObjects; }
DisplayObject::~DisplayObject() { --liveObjects; }

size_t DisplayObject::liveCount() { return liveObjects; }

void DisplayObject::setX(double v) {
    _x = v;
}
void DisplayObject::setY(double v) {
    _y = v;
}
void DisplayObject::setPosition(double px, double py) {
    _x = px;
    _y = py;
}
void DisplayObject::setScaleX(double v) {
    _scaleX = v;
}
void DisplayObject::setScaleY(double v) {
    _scaleY = v;
}
void DisplayObject::setScale(double v) {
    _scaleX = _scaleY = v;
}
void DisplayObject::setPivotX(double v) {
    _pivotX = v;
}
void DisplayObject::setPivotY(double v) {
    _pivotY = v;
}
void DisplayObject::setRotation(double radians) {
    // Kept within -pi..pi so tweens of the angle take the expected way round.
    constexpr double pi = 3.14159265358979323846;
    while (radians < -pi) radians += 2 * pi;
    while (radians > pi) radians -= 2 * pi;
    // An angle of 4.712 (270 degrees) is stored as 4.712 - 6.283 = -1.571; exactly -pi and pi both
    // stay as given.
    _rotation = radians;
}
void DisplayObject::setAlpha(double a) {
    _alpha = a < 0 ? 0 : (a > 1 ? 1 : a);
}

// x and y are left alone, so the picture shifts: with local bounds 0, 0, 100, 40 and a pivot at 0,
// 0, the new pivot is 50, 20 and an unscaled object moves 50 left and 20 up.
void DisplayObject::alignPivotToCenter() {
    Rectangle b = getBounds(this);
    _pivotX = b.x + b.width / 2;
    _pivotY = b.y + b.height / 2;
}

double DisplayObject::width() const {
    return getBounds(parent_object()).width;
}
double DisplayObject::height() const {
    return getBounds(parent_object()).height;
}

void DisplayObject::setWidth(double w) {
    if (_scaleX == 0) _scaleX = 1;  // a collapsed object has no width to scale from
    double actual = width();
    // Multiplying keeps the sign, so a flipped object stays flipped. A width of 50 at scale 0.5
    // set to 200 gives 0.5 * 4 = 2. Empty bounds leave the scale alone, as no factor could widen
    // them.
    if (actual != 0) _scaleX *= w / actual;
}

void DisplayObject::setHeight(double h) {
    if (_scaleY == 0) _scaleY = 1;
    double actual = height();
    if (actual != 0) _scaleY *= h / actual;
}

// Defined here because converting to the base pointer needs the full container class, which the
// header only declares.
const DisplayObject* DisplayObject::parent_object() const {
    return _parent;
}

Stage* DisplayObject::stage() const {
    const DisplayObject* top = this;
    while (top->_parent) top = top->_parent;
    // The top of a detached tree is some other object, and the cast then gives null.
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(top));
}

DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->_parent) {
        // Looks two levels up, to stop one below the top: for stage > game > panel, a call on the
        // panel climbs to the game and returns it. The stage itself has no parent and yields null.
        if (!o->_parent->_parent)
            return dynamic_cast<Stage*>(o->_parent) ? const_cast<DisplayObject*>(o) : nullptr;
        o = o->_parent;
    }
    return nullptr;
}

EventDispatcher* DisplayObject::bubbleParent() const {
    return _parent;
}

Matrix DisplayObject::transformationMatrix() const {
    double c = 1, s = 0;
    if (_rotation != 0) {
        c = std::cos(_rotation);
        s = std::sin(_rotation);
    }
    Matrix m{_scaleX * c, _scaleX * s, -_scaleY * s, _scaleY * c, 0, 0};
    // Chosen so that the pivot lands exactly on x, y: with scale 2, pivotX 10 and x 100, tx is 80,
    // and local 10 maps to 20 + 80 = 100.
    m.tx = _x - (m.a * _pivotX + m.c * _pivotY);
    m.ty = _y - (m.b * _pivotX + m.d * _pivotY);
    return m;
}

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const {
    if (targetSpace == this) return Matrix::identity();
    if (targetSpace && targetSpace == _parent) return transformationMatrix();
    Matrix toGlobal;
    bool reached = false;
    // Matrices are appended from the inside out, and this order matters. The loop stops before the
    // target's own matrix, since coordinates inside the target are wanted; a null target lets it
    // run to the top.
    for (const DisplayObject* o = this; o; o = o->_parent) {
        if (o == targetSpace) {
            reached = true;
            break;
        }
        toGlobal = toGlobal.then(o->transformationMatrix());
    }
    if (reached || !targetSpace) return toGlobal;
    // targetSpace is not an ancestor: go through the global space.
    Matrix targetToGlobal;
    for (const DisplayObject* o = targetSpace; o; o = o->_parent)
        targetToGlobal = targetToGlobal.then(o->transformationMatrix());
    // Up to the top, then down into the target. This is meaningful when both objects share the
    // same top.
    return toGlobal.then(targetToGlobal.inverted());
}

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    return getTransformationMatrix(targetSpace).transformBounds(localBounds());
}

Point DisplayObject::localToGlobal(const Point& local) const {
    return getTransformationMatrix(nullptr).transform(local);
}

Point DisplayObject::globalToLocal(const Point& global) const {
    return getTransformationMatrix(nullptr).inverted().transform(global);
}

DisplayObject* DisplayObject::hitTest(const Point& local) {
    if (!_visible || !_touchable) return nullptr;
    return localBounds().contains(local) ? this : nullptr;
}

void DisplayObject::removeFromParent(bool dispose) {
    if (_parent) {
        auto keep = _parent->removeChild(this, dispose);  // keeps this alive until the call returns
        return;
    }
    if (dispose) this->dispose();
}

void DisplayObject::dispose() {
    if (_disposed) return;
    _disposed = true;
    removeEventListeners();
}

// Goes through the setters, so their rules hold for tweens too: an alpha of 1.5 is stored as 1,
// and width reaches a subclass's override.
bool DisplayObject::setProperty(const std::string& n, double v) {
    if (n == "x")
        setX(v);
    else if (n == "y")
        setY(v);
    else if (n == "scaleX")
        setScaleX(v);
    else if (n == "scaleY")
        setScaleY(v);
    else if (n == "scale")
        setScale(v);
    else if (n == "rotation")
        setRotation(v);
    else if (n == "alpha")
        setAlpha(v);
    else if (n == "width")
        setWidth(v);
    else if (n == "height")
        setHeight(v);
    else if (n == "pivotX")
        setPivotX(v);
    else if (n == "pivotY")
        setPivotY(v);
    else
        return false;
    return true;
}

std::optional<double> DisplayObject::getProperty(const std::string& n) const {
    if (n == "x") return _x;
    if (n == "y") return _y;
    // When the two scales differ, "scale" reports the horizontal one.
    if (n == "scaleX" || n == "scale") return _scaleX;
    if (n == "scaleY") return _scaleY;
    if (n == "rotation") return _rotation;
    if (n == "alpha") return _alpha;
    if (n == "width") return width();
    if (n == "height") return height();
    if (n == "pivotX") return _pivotX;
    if (n == "pivotY") return _pivotY;
    return std::nullopt;
}

void DisplayObject::render(RenderSupport&) {}

// Alpha is not considered: a fully transparent object still counts as visible.
bool DisplayObject::isVisibleOnScreen() const {
    for (const DisplayObject* o = this; o; o = o->_parent) {
        if (!o->_visible) return false;
    }
    return stage() != nullptr;
}

// Sets just the back pointer; the caller must update the child list to match.
void DisplayObject::setParent(DisplayObjectContainer* parent) {
    _parent = parent;
}

void DisplayObject::broadcastEvent(Event& event) {
    dispatchEvent(event);
}

}  // namespace rt
