#pragma once
// The window as the runtime's native stage: its size in pixels and "resize" (a ResizeEvent) whenever
// it changes. Start-up fits the GPU stage and viewport into it and follows its resizes.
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

private:
    int _width;
    int _height;
};

}  // namespace rt
