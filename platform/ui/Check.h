#pragma once
// A check box: a toggle button whose icon shows whether it is selected. A tap toggles it; while it
// has the stage's focus, Space toggles it too.
#include "ui/ToggleButton.h"

namespace rt {

class KeyboardEvent;

class Check : public ToggleButton {
public:
    using KindSelf = Check;
    using KindBase = ToggleButton;

    explicit Check(std::string label = {});
    ~Check() override;

protected:
    void onTap() override;

private:
    void onKey(KeyboardEvent& e);
};

}  // namespace rt
