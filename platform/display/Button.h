#pragma once
// A button with up, down and disabled pictures and an optional label. A touch that begins on it shows
// the down state (and shrinks it a little); one that ends over it dispatches "triggered" (bubbling).
// Moving the touch away shows the up state again and the release there triggers nothing.
#include <memory>
#include <optional>
#include <string>

#include "display/DisplayObjectContainer.h"
#include "display/TextFormat.h"
#include "display/Texture.h"

namespace rt {

class Image;
class TextField;
class TouchEvent;

class Button : public DisplayObjectContainer {
public:
    enum class State { Up, Down, Disabled };

    explicit Button(std::shared_ptr<Texture> upState, std::string text = {},
                    std::shared_ptr<Texture> downState = {}, std::shared_ptr<Texture> disabledState = {});
    ~Button() override;

    bool enabled() const { return _enabled; }
    void setEnabled(bool on);
    State state() const { return _state; }

    const std::string& text() const { return _text; }
    void setText(std::string text);
    const TextFormat& textFormat() const { return _format; }
    void setTextFormat(const TextFormat& format);
    // The label's box inside the button (default: the whole button).
    Rectangle textBounds() const;
    void setTextBounds(const Rectangle& r);

    const std::shared_ptr<Texture>& upState() const { return _up; }
    void setUpState(std::shared_ptr<Texture> t);
    const std::shared_ptr<Texture>& downState() const { return _down; }
    void setDownState(std::shared_ptr<Texture> t);
    const std::shared_ptr<Texture>& disabledState() const { return _disabled; }
    void setDisabledState(std::shared_ptr<Texture> t);

    // The scale of the content while pressed (0.9); the alpha while disabled without a disabled picture.
    double scaleWhenDown() const { return _scaleWhenDown; }
    void setScaleWhenDown(double s) {
        _scaleWhenDown = s;
        refresh();
    }
    double alphaWhenDisabled() const { return _alphaWhenDisabled; }
    void setAlphaWhenDisabled(double a) {
        _alphaWhenDisabled = a;
        refresh();
    }

    // The button's size is its up picture's unless set.
    void setWidth(double w) override;
    void setHeight(double h) override;

    // The label field (created on first use).
    TextField& label();

    DisplayObject* hitTest(const Point& local) override;
    // The button's own box, also while the pressed state shrinks its content.
    Rectangle getBounds(const DisplayObject* targetSpace) const override;

private:
    void onTouch(TouchEvent& e);
    void setState(State s);
    void refresh();

    std::shared_ptr<Texture> _up, _down, _disabled;
    std::string _text;
    TextFormat _format;
    std::optional<Rectangle> _textBounds;
    std::shared_ptr<DisplayObjectContainer> _contents;
    std::shared_ptr<Image> _body;
    std::shared_ptr<TextField> _label;
    State _state = State::Up;
    bool _enabled = true;
    double _scaleWhenDown = 0.9;
    double _alphaWhenDisabled = 0.5;
    double _w;
    double _h;
};

}  // namespace rt
