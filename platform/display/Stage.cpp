/*
 * The root of the display tree, which feeds touches, keys, text input and frame ticks to the
 * objects below it. Touches are tracked by id from Began to Ended and go to the object hit at the
 * start, while hovering is hit-tested again on every update. Keys and text go to the focus object,
 * or to the stage when there is none. Listeners may change the tree or drop objects while they
 * run, so targets are held and rechecked around the dispatches.
 */
#include "display/Stage.h"

#include "core/Loop.h"
#include "display/EnterFrameEvent.h"
#include "display/Events.h"
#include "display/ResizeEvent.h"
#include "display/TextInputEvent.h"
#include "display/TouchEvent.h"

namespace rt {
namespace {

constexpr double kMultiTapTimeMs = 300;
constexpr double kMultiTapDistance = 40;

// Gathers listeners depth first, a parent before its children. The strong references keep the
// objects alive while earlier listeners run.
void collectListening(const std::shared_ptr<DisplayObject>& o, const std::string& type,
                      std::vector<std::shared_ptr<DisplayObject>>& out) {
    if (o->hasEventListener(type)) out.push_back(o);
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(o.get())) {
        for (const auto& child : c->children()) collectListening(child, type, out);
    }
}

// Gives null for an object that no shared_ptr owns, such as a stage created on the stack, so
// callers must not read null as destroyed.
std::shared_ptr<DisplayObject> holdOf(DisplayObject* o) {
    if (!o) return nullptr;
    return o->weak_from_this().lock();
}

}  // namespace

Stage::Stage(double width, double height, std::uint32_t color)
    : _stageWidth(width), _stageHeight(height), _color(color) {}

Stage::~Stage() = default;

void Stage::setStageSize(double width, double height) {
    // An unchanged size sends no event. Otherwise the new size is stored first, so listeners
    // already read it from the stage.
    if (width == _stageWidth && height == _stageHeight) return;
    _stageWidth = width;
    _stageHeight = height;
    ResizeEvent e(width, height);
    dispatchEvent(e);
}

Rectangle Stage::getBounds(const DisplayObject* targetSpace) const {
    return getTransformationMatrix(targetSpace).transformBounds({0, 0, _stageWidth, _stageHeight});
}

// Children are tried first; a point that misses them but lies on the stage hits the stage itself.
// At width 100, x = 100 is already outside.
DisplayObject* Stage::hitTest(const Point& local) {
    if (!visible() || !touchable()) return nullptr;
    if (auto* hit = DisplayObjectContainer::hitTest(local)) return hit;
    return Rectangle(0, 0, _stageWidth, _stageHeight).contains(local) ? this : nullptr;
}

// Describes all current touches to listeners, as copies. A finger other than the changed one is
// reported as stationary, whatever its last phase was; hovers stay hovers.
std::vector<Touch> Stage::touchSnapshot(int changedId) const {
    std::vector<Touch> out;
    out.reserve(_touches.size());
    for (const auto& [id, touch] : _touches) {
        Touch copy = touch;
        if (id != changedId && copy.phase() != TouchPhase::Hover) copy.setPhase(TouchPhase::Stationary);
        out.push_back(copy);
    }
    return out;
}

void Stage::dispatchTouches(const std::vector<DisplayObject*>& targets, const std::vector<Touch>& touches) {
    // Targets are resolved before any listener runs; one that a listener destroys is skipped.
    std::vector<std::shared_ptr<DisplayObject>> held;
    std::vector<DisplayObject*> raw;
    for (auto* t : targets) {
        if (!t) continue;
        held.push_back(holdOf(t));
        raw.push_back(t);
    }
    // A listener may destroy the stage itself. The weak pointer can tell only if a shared_ptr
    // owned the stage to begin with, so stageShared is taken before the loop.
    auto stageAlive = weak_from_this();
    bool stageShared = !stageAlive.expired();
    for (size_t i = 0; i < raw.size(); ++i) {
        // Without a shared owner the target cannot be held, so it is skipped unless it is this
        // stage.
        if (held[i] == nullptr && raw[i] != this) continue;
        if (held[i] && held[i]->isDisposed()) continue;
        TouchEvent e(touches);
        raw[i]->dispatchEvent(e);
        if (stageShared && stageAlive.expired()) return;
    }
}

void Stage::processTouch(int id, TouchPhase phase, double x, double y, double timestampMs) {
    // A negative timestamp means now, by the current loop's clock, or 0 without a loop.
    if (timestampMs < 0) timestampMs = Loop::current() ? Loop::current()->now() : 0;
    std::vector<DisplayObject*> targets;
    auto it = _touches.find(id);
    switch (phase) {
        case TouchPhase::Began: {
            Touch t(id);
            t.setPosition(x, y);
            t.setPosition(x, y);
            // Compared with the previous press, not the first of the series: presses at 0, 250 and
            // 500 ms in one place count 1, 2, 3, and another at 801 ms starts again at 1. The
            // touch id plays no part.
            bool repeat = timestampMs - _lastTap.time <= kMultiTapTimeMs &&
                          Point::distance({x, y}, {_lastTap.x, _lastTap.y}) <= kMultiTapDistance;
            _lastTap.count = repeat ? _lastTap.count + 1 : 1;
            _lastTap.time = timestampMs;
            _lastTap.x = x;
            _lastTap.y = y;
            t.setTapCount(_lastTap.count);
            t.setPhase(TouchPhase::Began);
            t.setTimestamp(timestampMs);
            t.setTarget(hitTest({x, y}));
            _touches[id] = t;
            targets.push_back(t.target());
            break;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
        case TouchPhase::Ended: {
            // Ignores a finger whose Began was not seen, and a pointer that is merely hovering.
            if (it == _touches.end() || it->second.phase() == TouchPhase::Hover) return;
            it->second.setPosition(x, y);
            it->second.setPhase(phase);
            it->second.setTimestamp(timestampMs);
            // No new hit test: the object pressed keeps receiving the touch when the finger slides
            // off it.
            targets.push_back(it->second.target());
            break;
        }
        case TouchPhase::Hover: {
            if (it != _touches.end() && it->second.phase() != TouchPhase::Hover) return;  // down: not a hover
            DisplayObject* previous = it != _touches.end() ? it->second.target() : nullptr;
            Touch t(id);
            if (it != _touches.end()) t = it->second;
            t.setPosition(x, y);
            t.setPhase(TouchPhase::Hover);
            t.setTimestamp(timestampMs);
            t.setTarget(hitTest({x, y}));
            _touches[id] = t;
            targets.push_back(t.target());
            // The object the pointer left hears of it too: the event's touch no longer targets it.
            if (previous && previous != t.target()) targets.push_back(previous);
            break;
        }
    }
    // The snapshot comes before the erase so that listeners still see the ended touch; the erase
    // comes before the dispatch so that numActiveTouches() no longer counts it.
    std::vector<Touch> touches = touchSnapshot(id);
    if (phase == TouchPhase::Ended) _touches.erase(id);
    dispatchTouches(targets, touches);
}

void Stage::cancelTouches() {
    // The ids are copied first because processTouch erases from _touches and its listeners may
    // change the map further; hence also the new lookup for each id.
    std::vector<int> ids;
    for (const auto& [id, t] : _touches) {
        if (t.phase() != TouchPhase::Hover) ids.push_back(id);
    }
    for (int id : ids) {
        auto it = _touches.find(id);
        if (it == _touches.end()) continue;
        // Marked before processTouch, whose snapshot copies the touch along with this flag.
        it->second.setCancelled(true);
        processTouch(id, TouchPhase::Ended, it->second.globalX(), it->second.globalY());
    }
}

size_t Stage::numActiveTouches() const {
    size_t n = 0;
    for (const auto& [id, t] : _touches) n += t.phase() != TouchPhase::Hover;
    return n;
}

// Checked on each read, not cleared when an object leaves: focus is null while the object is off
// this stage, and returns if it comes back. _focusWeak tells an expired owner from an object that
// had no shared owner.
DisplayObject* Stage::focus() const {
    DisplayObject* f = _focusRaw;
    if (!f) return nullptr;
    if (_focusWeak && _focus.expired()) return nullptr;
    return f->stage() == this ? f : nullptr;
}

void Stage::setFocus(DisplayObject* object) {
    DisplayObject* old = focus();
    if (old == object) return;
    // Both are held: a focus-out listener may take either off the stage and drop it.
    auto oldHeld = holdOf(old);
    auto objectHeld = holdOf(object);
    const bool onStage = object && object->stage() == this;
    // The new focus is stored before either event goes out, so a focus-out listener that calls
    // focus() sees the new object.
    _focusRaw = object;
    _focus = object ? object->weak_from_this() : std::weak_ptr<DisplayObject>();
    _focusWeak = object && !_focus.expired();
    if (old) old->dispatchEventWith(Events::FOCUS_OUT, false);
    // Not when a focus-out listener moved the focus on or took the object off the stage meanwhile.
    const bool stillFocused = _focusRaw == object && (!onStage || object->stage() == this);
    // An object set while off the stage gets this event too, although focus() stays null until it
    // is added.
    if (object && stillFocused) object->dispatchEventWith(Events::FOCUS_IN, false);
}

bool Stage::dispatchKey(KeyboardEvent& event) {
    DisplayObject* target = focus();
    // Keeps the target alive should one of its listeners remove it; the result is that of
    // dispatchEvent.
    auto held = holdOf(target);
    if (!target) target = this;
    return target->dispatchEvent(event);
}

bool Stage::dispatchKey(const std::string& type, std::uint32_t keyCode, std::uint32_t charCode) {
    KeyboardEvent e(type, keyCode, charCode);
    return dispatchKey(e);
}

void Stage::dispatchTextInput(const std::string& text) {
    DisplayObject* target = focus();
    auto held = holdOf(target);
    if (!target) target = this;
    TextInputEvent e(text);
    target->dispatchEvent(e);
}

void Stage::requestTextInput(bool on) {
    // Stored before the handler runs.
    _textInput = on;
    if (_textInputHandler) _textInputHandler(on);
}

void Stage::advanceTime(double passedTimeSec) {
    static const std::string kEnterFrame = Events::ENTER_FRAME;  // one string for the whole tree walk
    // Runs every frame: the list of listeners reuses its buffer (a nested call starts an empty one).
    std::vector<std::shared_ptr<DisplayObject>> listening;
    listening.swap(_frameListenerScratch);
    if (hasEventListener(kEnterFrame)) {
        EnterFrameEvent e(passedTimeSec);
        dispatchEvent(e);
    }
    // Collected after the stage's own listeners have run, so objects they add take part in this
    // frame. Those added by the listeners below wait for the next one.
    for (const auto& c : children()) collectListening(c, kEnterFrame, listening);
    for (const auto& o : listening) {
        // An earlier listener may have taken this object off the stage.
        if (o->stage() != this) continue;
        EnterFrameEvent e(passedTimeSec);
        o->dispatchEvent(e);
    }
    // Drops the references but keeps the storage, so no object is held until the next frame.
    listening.clear();
    _frameListenerScratch.swap(listening);
}

}  // namespace rt
