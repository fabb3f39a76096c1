#pragma once
// The toolkit's button: a skin, an optional icon and a label chosen per touch state (up, down,
// hover, disabled), laid out with padding and a gap between icon and label. A touch that begins on
// it shows "down"; released over it, the button dispatches "triggered" (not bubbling). A touch that
// a scrolling container above takes over for a drag leaves it untriggered. The touch area may be
// larger than the skin (minTouchWidth / minTouchHeight).
//
// Named apart from the display list's Button, which is a plain texture button.
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "display/TextFormat.h"
#include "ui/ButtonState.h"
#include "ui/Control.h"
#include "ui/Padding.h"
#include "ui/Skin.h"
#include "ui/StateValues.h"

namespace rt {

class TextRenderer;
class Touch;
class TouchEvent;

class UiButton : public Control {
public:
    using KindSelf = UiButton;
    using KindBase = Control;
    using TextRendererFactory = std::function<std::shared_ptr<TextRenderer>()>;

    static constexpr const char* DEFAULT_CHILD_STYLE_NAME_LABEL = "rt-button-label";
    // Style names a theme may give buttons of particular roles.
    static constexpr const char* ALTERNATE_STYLE_NAME_CALL_TO_ACTION_BUTTON = "rt-call-to-action-button";
    static constexpr const char* ALTERNATE_STYLE_NAME_QUIET_BUTTON = "rt-quiet-button";
    static constexpr const char* ALTERNATE_STYLE_NAME_DANGER_BUTTON = "rt-danger-button";
    static constexpr const char* ALTERNATE_STYLE_NAME_BACK_BUTTON = "rt-back-button";
    static constexpr const char* ALTERNATE_STYLE_NAME_FORWARD_BUTTON = "rt-forward-button";

    // A gap that pushes the icon to the far edge of the content box.
    static constexpr double LARGEST_GAP = std::numeric_limits<double>::infinity();

    enum class IconPosition { Left, Right, Top, Bottom };
    enum class HorizontalAlign { Left, Center, Right };
    enum class VerticalAlign { Top, Middle, Bottom };

    explicit UiButton(std::string label = {});
    ~UiButton() override;

    const std::string& label() const { return _label; }
    void setLabel(const std::string& label);
    ButtonState currentState() const;

    // Skins by state (null removes one). The default skin stands in for any state without one.
    void setDefaultSkin(std::shared_ptr<DisplayObject> skin);
    void setUpSkin(std::shared_ptr<DisplayObject> skin);
    void setDownSkin(std::shared_ptr<DisplayObject> skin);
    void setHoverSkin(std::shared_ptr<DisplayObject> skin);
    void setDisabledSkin(std::shared_ptr<DisplayObject> skin);
    // The skin shown now (after validation), or null.
    DisplayObject* currentSkin() const { return _shownSkin.get(); }

    void setDefaultLabelFormat(std::optional<TextFormat> format);
    void setUpLabelFormat(std::optional<TextFormat> format);
    void setDownLabelFormat(std::optional<TextFormat> format);
    void setHoverLabelFormat(std::optional<TextFormat> format);
    void setDisabledLabelFormat(std::optional<TextFormat> format);
    // The label format in force for the current state, or null.
    const TextFormat* currentLabelFormat() const;

    void setDefaultIcon(std::shared_ptr<DisplayObject> icon);
    void setUpIcon(std::shared_ptr<DisplayObject> icon);
    void setDownIcon(std::shared_ptr<DisplayObject> icon);
    void setHoverIcon(std::shared_ptr<DisplayObject> icon);
    void setDisabledIcon(std::shared_ptr<DisplayObject> icon);
    DisplayObject* currentIcon() const { return _shownIcon.get(); }

    const Padding& padding() const { return _padding; }
    void setPadding(const Padding& p);
    void setPaddingTop(double v);
    void setPaddingRight(double v);
    void setPaddingBottom(double v);
    void setPaddingLeft(double v);
    double gap() const { return _gap; }
    void setGap(double v);
    IconPosition iconPosition() const { return _iconPosition; }
    void setIconPosition(IconPosition p);
    HorizontalAlign horizontalAlign() const { return _hAlign; }
    void setHorizontalAlign(HorizontalAlign a);
    VerticalAlign verticalAlign() const { return _vAlign; }
    void setVerticalAlign(VerticalAlign a);

    void setLabelFactory(TextRendererFactory factory);
    // The label's renderer (null until the first validation).
    TextRenderer* labelRenderer() const { return _labelRenderer.get(); }

    void setIsEnabled(bool on) override;
    // The button itself is the target of every touch on it: its skins change under a touch.
    DisplayObject* hitTest(const Point& local) override;
    void dispose() override;

protected:
    void initialize() override;
    void draw() override;
    // Whether the selected-state values apply (toggle buttons).
    virtual bool isSelectedState() const { return false; }
    // Called on a tap, before "triggered" is dispatched.
    virtual void onTap() {}
    // Room kept free at the right edge of the content box for a part a subclass lays out itself.
    void reserveRightRoom(double room);

    StateValues<Skin> _skins;
    StateValues<TextFormat> _labelFormats;
    StateValues<Skin> _icons;

private:
    void onTouch(TouchEvent& e);
    void onRemovedFromStage(Event& e);
    void handleTrackedTouch(const Touch& touch);
    bool isOver(const Touch& touch) const;
    void setState(ButtonState s);
    void refreshSkin();
    void refreshIcon();
    void refreshLabel();
    void measure();
    void layoutContent();

    std::string _label;
    ButtonState _state = ButtonState::Up;
    int _touchId = -1;
    Padding _padding;
    double _gap = 0;
    IconPosition _iconPosition = IconPosition::Left;
    HorizontalAlign _hAlign = HorizontalAlign::Center;
    VerticalAlign _vAlign = VerticalAlign::Middle;
    double _rightRoom = 0;
    TextRendererFactory _labelFactory;
    std::shared_ptr<TextRenderer> _labelRenderer;
    std::shared_ptr<DisplayObject> _shownSkin;
    std::shared_ptr<DisplayObject> _shownIcon;
    Skin _shownSkinInfo;
    Skin _shownIconInfo;
};

}  // namespace rt
