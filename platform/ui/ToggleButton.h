#pragma once
// A button with a selected state. While selected it shows the selected values of its state (see
// StateValues for the order in which they are looked up). A tap toggles the selection when
// isToggle is on; every change of the selection dispatches "change".
#include "ui/UiButton.h"

namespace rt {

class ToggleButton : public UiButton {
public:
    using KindSelf = ToggleButton;
    using KindBase = UiButton;

    explicit ToggleButton(std::string label = {});
    ~ToggleButton() override;

    bool isSelected() const { return _selected; }
    void setIsSelected(bool on);
    bool isToggle() const { return _toggle; }
    void setIsToggle(bool on) { _toggle = on; }

    void setDefaultSelectedSkin(std::shared_ptr<DisplayObject> skin);
    void setSelectedUpSkin(std::shared_ptr<DisplayObject> skin);
    void setSelectedDownSkin(std::shared_ptr<DisplayObject> skin);
    void setSelectedHoverSkin(std::shared_ptr<DisplayObject> skin);
    void setSelectedDisabledSkin(std::shared_ptr<DisplayObject> skin);

    void setDefaultSelectedLabelFormat(std::optional<TextFormat> format);
    void setSelectedUpLabelFormat(std::optional<TextFormat> format);
    void setSelectedDownLabelFormat(std::optional<TextFormat> format);
    void setSelectedHoverLabelFormat(std::optional<TextFormat> format);
    void setSelectedDisabledLabelFormat(std::optional<TextFormat> format);

    void setDefaultSelectedIcon(std::shared_ptr<DisplayObject> icon);
    void setSelectedUpIcon(std::shared_ptr<DisplayObject> icon);
    void setSelectedDownIcon(std::shared_ptr<DisplayObject> icon);
    void setSelectedHoverIcon(std::shared_ptr<DisplayObject> icon);
    void setSelectedDisabledIcon(std::shared_ptr<DisplayObject> icon);

protected:
    bool isSelectedState() const override { return _selected; }
    void onTap() override;

private:
    void setSelectedSkin(ButtonState state, std::shared_ptr<DisplayObject> skin);
    void setSelectedIcon(ButtonState state, std::shared_ptr<DisplayObject> icon);
    void setSelectedFormat(ButtonState state, std::optional<TextFormat> format);

    bool _selected = false;
    bool _toggle = true;
};

}  // namespace rt
