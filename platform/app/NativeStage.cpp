/*
 * Announces the screen's size to listeners, storing a changed size first so that stageWidth()
 * already agrees.
 */
#include "app/NativeStage.h"

#include "display/ResizeEvent.h"

namespace rt {

void NativeStage::resize(int width, int height) {
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    announceSize();
}

void NativeStage::announceSize() {
    ResizeEvent e(_width, _height);
    dispatchEvent(e);
}

}  // namespace rt
