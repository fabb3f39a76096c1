#pragma once
// A screen made of a panel: a header, scrolled content and the screen's reference density (the
// density its sizes were designed for; dpiScale() relates the device's to it).
#include "ui/Panel.h"

namespace rt {

class PanelScreen : public Panel {
public:
    using KindSelf = PanelScreen;
    using KindBase = Panel;

    static constexpr const char* DEFAULT_CHILD_STYLE_NAME_HEADER = "rt-panel-screen-header";
    static constexpr int DEFAULT_ORIGINAL_DPI = 168;

    PanelScreen();
    ~PanelScreen() override;

    int originalDPI() const { return _originalDPI; }
    void setOriginalDPI(int dpi);
    // Device density / reference density.
    double dpiScale() const;

protected:
    const char* defaultHeaderStyleName() const override { return DEFAULT_CHILD_STYLE_NAME_HEADER; }

private:
    int _originalDPI = DEFAULT_ORIGINAL_DPI;
};

}  // namespace rt
