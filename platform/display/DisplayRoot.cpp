/*
 * Connects the stage to the loop. The constructor registers a frame callback that advances the
 * stage, in seconds, while the engine is started and the loop is active. The newest instance
 * becomes the current one, and its destructor makes the previous one current again.
 */
#include "display/DisplayRoot.h"

#include "core/Loop.h"
#include "display/Events.h"

namespace rt {
namespace {
DisplayRoot* currentRoot = nullptr;
}

DisplayRoot::DisplayRoot(Loop& loop, double stageWidth, double stageHeight)
    : _loop(loop),
      _stage(std::make_shared<Stage>(stageWidth, stageHeight)),
      _viewport(0, 0, stageWidth, stageHeight) {
    _previous = currentRoot;
    currentRoot = this;
    _frameId = _loop.onFrame([this](double dtMs) { onFrame(dtMs); });
}

DisplayRoot::~DisplayRoot() {
    // The callback captures this, so it must be gone before the members are destroyed.
    _loop.removeFrame(_frameId);
    if (currentRoot == this) currentRoot = _previous;
}

DisplayRoot* DisplayRoot::current() {
    return currentRoot;
}

double DisplayRoot::contentScaleFactor() const {
    double w = _stage->stageWidth();
    return w > 0 && _viewport.width > 0 ? _viewport.width / w : 1;
}

void DisplayRoot::setRoot(std::shared_ptr<DisplayObject> root) {
    if (_root && _root != root) _root->removeFromParent();
    _root = std::move(root);
    if (!_root) return;
    _stage->addChild(_root);
    dispatchEventWith(Events::ROOT_CREATED);
}

Point DisplayRoot::windowToStage(double px, double py) const {
    if (_viewport.width <= 0 || _viewport.height <= 0) return {px, py};
    // With a viewport at x 100, 1600 wide, and an 800-point stage, pixel 900 becomes (900 - 100) *
    // 800 / 1600 = 400.
    return {(px - _viewport.x) * _stage->stageWidth() / _viewport.width,
            (py - _viewport.y) * _stage->stageHeight() / _viewport.height};
}

void DisplayRoot::notifyContextCreated() {
    ++_contextCount;
    dispatchEventWith(Events::CONTEXT_CREATED);
}

void DisplayRoot::onFrame(double dtMs) {
    if (!_started || !_loop.isActive()) return;
    _stage->advanceTime(dtMs / 1000.0);
}

}  // namespace rt
