#pragma once
// A line (or, with word wrap, a block) of text drawn by a text renderer from the toolkit's factory.
// Formats set on the label win over the renderer's own; padding surrounds the text.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "display/TextFormat.h"
#include "ui/Control.h"
#include "ui/Padding.h"

namespace rt {

class TextRenderer;

class Label : public Control {
public:
    using KindSelf = Label;
    using KindBase = Control;
    using TextRendererFactory = std::function<std::shared_ptr<TextRenderer>()>;

    // The style name of the label's text renderer.
    static constexpr const char* DEFAULT_CHILD_STYLE_NAME_TEXT_RENDERER = "rt-label-text-renderer";

    explicit Label(std::string text = {});
    ~Label() override;

    const std::string& text() const { return _text; }
    void setText(const std::string& text);
    const std::optional<TextFormat>& textFormat() const { return _format; }
    void setTextFormat(const std::optional<TextFormat>& format);
    const std::optional<TextFormat>& disabledTextFormat() const { return _disabledFormat; }
    void setDisabledTextFormat(const std::optional<TextFormat>& format);
    bool wordWrap() const { return _wordWrap; }
    void setWordWrap(bool on);
    const Padding& padding() const { return _padding; }
    void setPadding(const Padding& p);

    // A factory of this label's own (empty: the toolkit's); takes effect before the first validation.
    void setTextRendererFactory(TextRendererFactory factory);
    // The renderer (null until the first validation).
    TextRenderer* textRenderer() const { return _renderer.get(); }

protected:
    void initialize() override;
    void draw() override;

private:
    std::string _text;
    std::optional<TextFormat> _format;
    std::optional<TextFormat> _disabledFormat;
    bool _wordWrap = false;
    Padding _padding;
    TextRendererFactory _factory;
    std::shared_ptr<TextRenderer> _renderer;
};

}  // namespace rt
