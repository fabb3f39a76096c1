#pragma once
// An on / off switch: a track with a thumb that sits at the left while off and at the right while
// on, the on text shown left of the thumb and the off text right of it. A tap toggles it; a drag of
// the thumb moves it along the track and sets the switch by the side it is let go on; while the
// switch has the stage's focus, Space toggles it. Every change dispatches "change".
//
// The track and the thumb are buttons with style names a theme can register for, so they show their
// down skins while pressed.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "display/TextFormat.h"
#include "ui/Control.h"
#include "ui/Padding.h"

namespace rt {

class KeyboardEvent;
class TextRenderer;
class TouchEvent;
class UiButton;

class ToggleSwitch : public Control {
public:
    using KindSelf = ToggleSwitch;
    using KindBase = Control;
    using ButtonFactory = std::function<std::shared_ptr<UiButton>()>;

    static constexpr const char* DEFAULT_CHILD_STYLE_NAME_ON_TRACK = "rt-toggle-switch-on-track";
    static constexpr const char* DEFAULT_CHILD_STYLE_NAME_THUMB = "rt-toggle-switch-thumb";
    static constexpr const char* DEFAULT_CHILD_STYLE_NAME_ON_LABEL = "rt-toggle-switch-on-label";
    static constexpr const char* DEFAULT_CHILD_STYLE_NAME_OFF_LABEL = "rt-toggle-switch-off-label";

    ToggleSwitch();
    ~ToggleSwitch() override;

    bool isSelected() const { return _selected; }
    void setIsSelected(bool on);
    const std::string& onText() const { return _onText; }
    void setOnText(const std::string& text);
    const std::string& offText() const { return _offText; }
    void setOffText(const std::string& text);

    void setOnLabelFormat(std::optional<TextFormat> format);
    void setOffLabelFormat(std::optional<TextFormat> format);
    void setDisabledLabelFormat(std::optional<TextFormat> format);
    // Space between the track's edges and the thumb.
    const Padding& padding() const { return _padding; }
    void setPadding(const Padding& p);

    // Before the first validation.
    void setOnTrackFactory(ButtonFactory factory);
    void setThumbFactory(ButtonFactory factory);
    // Null until the first validation.
    UiButton* onTrack() const { return _track.get(); }
    UiButton* thumb() const { return _thumb.get(); }
    TextRenderer* onLabel() const { return _onLabel.get(); }
    TextRenderer* offLabel() const { return _offLabel.get(); }

    void setIsEnabled(bool on) override;

protected:
    void initialize() override;
    void draw() override;

private:
    void onTouch(TouchEvent& e);
    void onKey(KeyboardEvent& e);
    void onRemovedFromStage(Event& e);
    double thumbTravel() const;
    void placeThumb(double x);

    bool _selected = false;
    std::string _onText = "ON";
    std::string _offText = "OFF";
    std::optional<TextFormat> _onFormat;
    std::optional<TextFormat> _offFormat;
    std::optional<TextFormat> _disabledFormat;
    Padding _padding;
    ButtonFactory _trackFactory;
    ButtonFactory _thumbFactory;
    std::shared_ptr<UiButton> _track;
    std::shared_ptr<UiButton> _thumb;
    std::shared_ptr<TextRenderer> _onLabel;
    std::shared_ptr<TextRenderer> _offLabel;
    int _touchId = -1;
    bool _dragging = false;
    double _touchStartX = 0;
    double _thumbStartX = 0;
};

}  // namespace rt
