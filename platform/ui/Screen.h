#pragma once
// A plain screen: a control that takes the size of what it holds (or the size it is given) and
// knows the density its sizes were designed for.
#include "ui/Control.h"

namespace rt {

class Screen : public Control {
public:
    using KindSelf = Screen;
    using KindBase = Control;

    static constexpr int DEFAULT_ORIGINAL_DPI = 168;

    Screen();
    ~Screen() override;

    int originalDPI() const { return _originalDPI; }
    void setOriginalDPI(int dpi);
    // Device density / reference density.
    double dpiScale() const;

protected:
    void draw() override;

private:
    void onChildrenChanged(Event& e);

    int _originalDPI = DEFAULT_ORIGINAL_DPI;
};

}  // namespace rt
