#pragma once
// What a control draws its text with. Labels, buttons, headers and the rest make theirs through the
// toolkit's text renderer factory (Toolkit), so a theme or a test can swap the way text is drawn
// and measured. A renderer is a control of its own and can be styled by kind and style name.
#include <optional>
#include <string>

#include "display/Point.h"
#include "display/TextFormat.h"
#include "ui/Control.h"

namespace rt {

class TextRenderer : public Control {
public:
    using KindSelf = TextRenderer;
    using KindBase = Control;

    TextRenderer();
    ~TextRenderer() override;

    const std::string& text() const { return _text; }
    void setText(const std::string& text);
    // The format while enabled; the disabled one, when set, while disabled.
    const TextFormat& textFormat() const { return _format; }
    void setTextFormat(const TextFormat& format);
    const std::optional<TextFormat>& disabledTextFormat() const { return _disabledFormat; }
    void setDisabledTextFormat(const std::optional<TextFormat>& format);
    bool wordWrap() const { return _wordWrap; }
    void setWordWrap(bool on);

    // The size the text needs when it may be at most maxWidth wide (infinity: no limit).
    virtual Point measureText(double maxWidth) = 0;

protected:
    // The format in force for the enabled state.
    const TextFormat& currentFormat() const;

private:
    std::string _text;
    TextFormat _format;
    std::optional<TextFormat> _disabledFormat;
    bool _wordWrap = false;
};

}  // namespace rt
