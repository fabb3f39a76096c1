#pragma once
// A value between a minimum and a maximum chosen by dragging a thumb along a track. The track is two
// buttons: the minimum track from the start to the thumb's centre and the maximum track from there
// to the end. A touch on a track moves the thumb there and drags on; the value follows the thumb,
// snapped to minimum + n x step (step 0: not snapped) and kept within the limits. While the slider
// has the stage's focus the arrow keys step it (Left / Down less, Right / Up more). Every change of
// the value dispatches "change".
#include <functional>
#include <memory>

#include "ui/Control.h"

namespace rt {

class KeyboardEvent;
class Touch;
class TouchEvent;
class UiButton;

class Slider : public Control {
public:
    using KindSelf = Slider;
    using KindBase = Control;
    using ButtonFactory = std::function<std::shared_ptr<UiButton>()>;

    static constexpr const char* DEFAULT_CHILD_STYLE_NAME_THUMB = "rt-slider-thumb";
    static constexpr const char* DEFAULT_CHILD_STYLE_NAME_MINIMUM_TRACK = "rt-slider-minimum-track";
    static constexpr const char* DEFAULT_CHILD_STYLE_NAME_MAXIMUM_TRACK = "rt-slider-maximum-track";

    enum class Direction { Horizontal, Vertical };

    Slider();
    ~Slider() override;

    double value() const { return _value; }
    void setValue(double v);
    double minimum() const { return _minimum; }
    void setMinimum(double v);
    double maximum() const { return _maximum; }
    void setMaximum(double v);
    double step() const { return _step; }
    void setStep(double v);
    // How far the arrow keys move it (0: one step, or a hundredth of the range without a step).
    double page() const { return _page; }
    void setPage(double v) { _page = v; }
    Direction direction() const { return _direction; }
    void setDirection(Direction d);
    bool isDragging() const { return _touchId >= 0; }

    // Before the first validation.
    void setThumbFactory(ButtonFactory factory);
    void setMinimumTrackFactory(ButtonFactory factory);
    void setMaximumTrackFactory(ButtonFactory factory);
    // Null until the first validation.
    UiButton* thumb() const { return _thumb.get(); }
    UiButton* minimumTrack() const { return _minTrack.get(); }
    UiButton* maximumTrack() const { return _maxTrack.get(); }

    void setIsEnabled(bool on) override;

protected:
    void initialize() override;
    void draw() override;

private:
    void onTouch(TouchEvent& e);
    void onKey(KeyboardEvent& e);
    void onRemovedFromStage(Event& e);
    double snap(double v) const;
    double valueAt(const Touch& touch) const;
    std::shared_ptr<UiButton> make(const ButtonFactory& factory, const char* styleName);

    double _value = 0;
    double _minimum = 0;
    double _maximum = 1;
    double _step = 0;
    double _page = 0;
    Direction _direction = Direction::Horizontal;
    ButtonFactory _thumbFactory;
    ButtonFactory _minTrackFactory;
    ButtonFactory _maxTrackFactory;
    std::shared_ptr<UiButton> _thumb;
    std::shared_ptr<UiButton> _minTrack;
    std::shared_ptr<UiButton> _maxTrack;
    int _touchId = -1;
    // Where on the thumb the drag took hold, along the track.
    double _grabOffset = 0;
};

}  // namespace rt
