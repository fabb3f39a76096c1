#pragma once
// The default text renderer: the display list's text field (TrueType faces through the font
// registry, or a registered bitmap font of the format's face name).
#include <memory>

#include "ui/TextRenderer.h"

namespace rt {

class TextField;

class TextFieldTextRenderer : public TextRenderer {
public:
    using KindSelf = TextFieldTextRenderer;
    using KindBase = TextRenderer;

    TextFieldTextRenderer();
    ~TextFieldTextRenderer() override;

    Point measureText(double maxWidth) override;
    // The field that draws the text.
    TextField& textField() { return *_field; }

protected:
    void draw() override;

private:
    void applyFormat();

    std::shared_ptr<TextField> _field;
};

}  // namespace rt
