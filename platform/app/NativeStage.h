#pragma once
// The device's screen as the runtime's native stage: its size in pixels and "resize" (a ResizeEvent).
// As a phone's runtime does, the shell announces the size once the application's window is shown and
// again whenever the window is laid out anew; the desktop window shows the screen's picture at any
// window size, so the screen itself keeps its size. Start-up fits the GPU stage and viewport into it
// and follows its resizes.
#include "core/Event.h"

namespace rt {

class NativeStage : public EventDispatcher {
public:
    NativeStage(int width, int height) : _width(width), _height(height) {}

    int stageWidth() const { return _width; }
    int stageHeight() const { return _height; }
    int fullScreenWidth() const { return _width; }
    int fullScreenHeight() const { return _height; }
    // Records the new size and dispatches "resize" when it differs.
    void resize(int width, int height);
    // Dispatches "resize" with the size in force.
    void announceSize();

private:
    int _width;
    int _height;
};

}  // namespace rt
