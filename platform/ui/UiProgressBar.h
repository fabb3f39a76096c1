#pragma once
// The toolkit's progress bar: a background skin and a fill skin that covers the share of the value
// between minimum and maximum (never less than the fill skin's own length), horizontally from the
// left or vertically from the bottom, inside the padding. Disabled skins stand in while disabled.
// Named apart from the game's own ProgressBar.
#include <memory>
#include <optional>

#include "ui/Control.h"
#include "ui/Padding.h"
#include "ui/Skin.h"

namespace rt {

class UiProgressBar : public Control {
public:
    using KindSelf = UiProgressBar;
    using KindBase = Control;

    enum class Direction { Horizontal, Vertical };

    UiProgressBar();
    ~UiProgressBar() override;

    Direction direction() const { return _direction; }
    void setDirection(Direction d);
    double minimum() const { return _minimum; }
    void setMinimum(double v);
    double maximum() const { return _maximum; }
    void setMaximum(double v);
    // Kept within minimum..maximum.
    double value() const { return _value; }
    void setValue(double v);
    // The filled share, 0..1.
    double ratio() const;

    const Padding& padding() const { return _padding; }
    void setPadding(const Padding& p);
    void setBackgroundSkin(std::shared_ptr<DisplayObject> skin);
    void setBackgroundDisabledSkin(std::shared_ptr<DisplayObject> skin);
    void setFillSkin(std::shared_ptr<DisplayObject> skin);
    void setFillDisabledSkin(std::shared_ptr<DisplayObject> skin);
    DisplayObject* currentBackgroundSkin() const { return _shownBackground.get(); }
    DisplayObject* currentFillSkin() const { return _shownFill.get(); }

    void dispose() override;

protected:
    void draw() override;

private:
    void show(std::shared_ptr<DisplayObject>& shown, const std::optional<Skin>& normal,
              const std::optional<Skin>& disabled, Skin& info, int index);

    Direction _direction = Direction::Horizontal;
    double _minimum = 0;
    double _maximum = 1;
    double _value = 0;
    Padding _padding;
    std::optional<Skin> _background;
    std::optional<Skin> _backgroundDisabled;
    std::optional<Skin> _fill;
    std::optional<Skin> _fillDisabled;
    std::shared_ptr<DisplayObject> _shownBackground;
    std::shared_ptr<DisplayObject> _shownFill;
    Skin _backgroundInfo;
    Skin _fillInfo;
};

}  // namespace rt
