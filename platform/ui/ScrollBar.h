#pragma once
// A simple scroll bar: a thumb (a button) that shows where the page lies within the range and
// drags it, with no track and no arrow buttons. The thumb's length along the bar is its share of
// page / (range + page), never less than the thumb's own size. Every change of the value
// dispatches "change".
#include <functional>
#include <memory>
#include <string>

#include "ui/Control.h"
#include "ui/Padding.h"

namespace rt {

class TouchEvent;
class UiButton;

class ScrollBar : public Control {
public:
    using KindSelf = ScrollBar;
    using KindBase = Control;
    using ThumbFactory = std::function<std::shared_ptr<UiButton>()>;

    static constexpr const char* DEFAULT_CHILD_STYLE_NAME_THUMB = "rt-simple-scroll-bar-thumb";

    enum class Direction { Horizontal, Vertical };

    explicit ScrollBar(Direction direction = Direction::Vertical);
    ~ScrollBar() override;

    Direction direction() const { return _direction; }
    void setDirection(Direction d);
    double minimum() const { return _minimum; }
    void setMinimum(double v);
    double maximum() const { return _maximum; }
    void setMaximum(double v);
    // Kept within minimum..maximum.
    double value() const { return _value; }
    void setValue(double v);
    // The visible part, in the units of the range.
    double page() const { return _page; }
    void setPage(double v);
    const Padding& padding() const { return _padding; }
    void setPadding(const Padding& p);

    // A factory of the thumb and a style name replacing the default one; before the first validation.
    void setThumbFactory(ThumbFactory factory);
    void setCustomThumbStyleName(const std::string& name);
    // Null until the first validation.
    UiButton* thumb() const { return _thumb.get(); }

    // The built-in thumb: a small grey quad skin.
    static std::shared_ptr<UiButton> defaultThumb();

protected:
    void initialize() override;
    void draw() override;

private:
    void onThumbTouch(TouchEvent& e);
    void onRemovedFromStage(Event& e);
    double trackLength() const;
    double thumbLength() const;

    Direction _direction;
    double _minimum = 0;
    double _maximum = 0;
    double _value = 0;
    double _page = 0;
    Padding _padding;
    ThumbFactory _thumbFactory;
    std::string _thumbStyleName = DEFAULT_CHILD_STYLE_NAME_THUMB;
    std::shared_ptr<UiButton> _thumb;
    double _thumbNaturalW = 0;
    double _thumbNaturalH = 0;
    int _dragId = -1;
    double _dragStart = 0;
    double _dragStartValue = 0;
};

}  // namespace rt
