#pragma once
// The GPU display engine's state that the application's start-up sets up: the stage, the viewport (the
// window rectangle in pixels the stage is drawn into), the root object, started/stopped, and the flags
// of the engine that start-up switches. Content scale factor = viewport width / stage width: how many
// window pixels one stage point covers.
//
// The one DisplayRoot that exists is DisplayRoot::current(); the renderer and the shell attach to it.
#include <functional>
#include <memory>

#include "core/Event.h"
#include "core/Signal.h"
#include "display/Stage.h"
#include "display/Viewport.h"

namespace rt {

class Loop;

class DisplayRoot : public EventDispatcher {
public:
    // The stage gets stageWidth x stageHeight; the viewport starts as the same size at (0, 0).
    DisplayRoot(Loop& loop, double stageWidth, double stageHeight);
    ~DisplayRoot() override;

    static DisplayRoot* current();

    Loop& loop() const { return _loop; }
    const std::shared_ptr<Stage>& stage() const { return _stage; }
    const Viewport& viewport() const { return _viewport; }
    void setViewport(const Viewport& v) { _viewport = v; }
    double contentScaleFactor() const;

    // Adds the root as the stage's child (replacing an earlier root) and dispatches "rootCreated".
    void setRoot(std::shared_ptr<DisplayObject> root);
    const std::shared_ptr<DisplayObject>& root() const { return _root; }

    // Started from construction. A stopped engine neither broadcasts "enterFrame" nor draws; the loop's
    // animation clock is the shell's to pause (Loop::setActive).
    void start() { _started = true; }
    void stop() { _started = false; }
    bool isStarted() const { return _started; }

    // Pixels of the screen's picture -> stage points through the viewport.
    Point windowToStage(double px, double py) const;

    // The renderer announces its rendering context here (at start and after a lost one): the event
    // "contextCreated" is dispatched on this object.
    void notifyContextCreated();
    int contextCount() const { return _contextCount; }

    // Engine flags that start-up sets; they change nothing on the desktop but are kept as set.
    bool multiTouchEnabled = false;
    bool simulateMultitouch = false;
    bool handleLostContext = true;
    bool showStats = false;
    bool enableErrorChecking = false;
    bool antiAliasing = false;

private:
    void onFrame(double dtMs);

    Loop& _loop;
    std::shared_ptr<Stage> _stage;
    std::shared_ptr<DisplayObject> _root;
    Viewport _viewport;
    bool _started = true;
    int _contextCount = 0;
    ListenerId _frameId = 0;
    DisplayRoot* _previous = nullptr;
};

}  // namespace rt
