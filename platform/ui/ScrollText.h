#pragma once
// A block of text, wrapped to the view's width, that scrolls vertically when it is taller than the
// view. Padding surrounds the text inside the scrolled area's frame.
#include <memory>
#include <optional>
#include <string>

#include "display/TextFormat.h"
#include "ui/ScrollContainer.h"

namespace rt {

class TextRenderer;

class ScrollText : public ScrollContainer {
public:
    using KindSelf = ScrollText;
    using KindBase = ScrollContainer;

    static constexpr const char* DEFAULT_CHILD_STYLE_NAME_TEXT = "rt-scroll-text-text";

    ScrollText();
    ~ScrollText() override;

    const std::string& text() const { return _text; }
    void setText(const std::string& text);
    const std::optional<TextFormat>& textFormat() const { return _format; }
    void setTextFormat(const std::optional<TextFormat>& format);
    void setDisabledTextFormat(const std::optional<TextFormat>& format);
    // Null until the first validation.
    TextRenderer* textRenderer() const { return _renderer.get(); }

    // The whole box takes touches, so the text can be dragged from anywhere on it.
    DisplayObject* hitTest(const Point& local) override;

protected:
    void initialize() override;
    void draw() override;
    Point measureContent() override;
    void layoutContent(double viewWidth, double viewHeight) override;

private:
    std::string _text;
    std::optional<TextFormat> _format;
    std::optional<TextFormat> _disabledFormat;
    std::shared_ptr<TextRenderer> _renderer;
};

}  // namespace rt
