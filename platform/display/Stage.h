#pragma once
// The top of the display list. Its size is the coordinate space of the game (the design space); the
// viewport maps it onto window pixels. Input enters here: touches (from the mouse, fingers or the
// automation driver) are hit-tested topmost-first over visible, touchable objects and dispatched as
// "touch" events on their targets; keys and text go to the focus object, bubbling up to the stage.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "display/KeyboardEvent.h"
#include "display/Sprite.h"
#include "display/Touch.h"

namespace rt {

class Stage : public DisplayObjectContainer {
public:
    Stage(double width, double height, std::uint32_t color = 0x000000);
    ~Stage() override;

    double stageWidth() const { return _stageWidth; }
    double stageHeight() const { return _stageHeight; }
    // Changes the size and dispatches "resize" (a ResizeEvent) on the stage when it differs.
    void setStageSize(double width, double height);
    void setStageWidth(double w) { setStageSize(w, _stageHeight); }
    void setStageHeight(double h) { setStageSize(_stageWidth, h); }
    std::uint32_t color() const { return _color; }
    void setColor(std::uint32_t rgb) { _color = rgb; }

    // The stage ignores position, scale and size: it is the global space.
    double width() const override { return _stageWidth; }
    double height() const override { return _stageHeight; }
    void setWidth(double) override {}
    void setHeight(double) override {}
    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    // The topmost touchable object at a stage point, or the stage itself when the point is on no child.
    DisplayObject* hitTest(const Point& local) override;

    // One change of one touch, in stage coordinates. timestampMs < 0 reads the current loop's clock.
    // Began: hit test, tap count (a second began within 300 ms and 40 points of the last tap counts up).
    // Moved / Ended: the target of the began. Hover: hit test; the previous hover target is told too.
    void processTouch(int id, TouchPhase phase, double x, double y, double timestampMs = -1);
    // Ends every open touch (window lost the mouse, application deactivated).
    void cancelTouches();
    // Touches that are down (not hovering).
    size_t numActiveTouches() const;

    // The object that receives key and text events first (null: the stage). Cleared when it leaves
    // the stage. Dispatches "focusOut" / "focusIn" on the old / new object.
    void setFocus(DisplayObject* object);
    DisplayObject* focus() const;
    // Dispatches a key event; returns false when a listener prevented the default action.
    bool dispatchKey(KeyboardEvent& event);
    bool dispatchKey(const std::string& type, std::uint32_t keyCode, std::uint32_t charCode = 0);
    void dispatchTextInput(const std::string& text);

    // Text input on or off (an on-screen keyboard on a device, SDL text input on the desktop): the shell
    // installs the handler.
    void requestTextInput(bool on);
    bool textInputRequested() const { return _textInput; }
    void setTextInputHandler(std::function<void(bool)> handler) { _textInputHandler = std::move(handler); }

    // Broadcasts "enterFrame" to every object on the stage that listens for it.
    void advanceTime(double passedTimeSec);

private:
    void dispatchTouches(const std::vector<DisplayObject*>& targets, const std::vector<Touch>& touches);
    std::vector<Touch> touchSnapshot(int changedId) const;

    double _stageWidth;
    double _stageHeight;
    std::uint32_t _color;
    std::map<int, Touch> _touches;
    struct LastTap {
        double time = -1e9;
        double x = 0, y = 0;
        int count = 0;
    } _lastTap;
    std::weak_ptr<DisplayObject> _focus;
    DisplayObject* _focusRaw = nullptr;
    bool _focusWeak = false;
    bool _textInput = false;
    std::function<void(bool)> _textInputHandler;
    std::vector<std::shared_ptr<DisplayObject>> _frameListenerScratch;  // reused by advanceTime()
};

}  // namespace rt
