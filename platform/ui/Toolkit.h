#pragma once
// The toolkit's global defaults, which a theme sets once for every control: how text is drawn (the
// text renderer), how text is typed (the text editor), what dims the screen under a modal pop-up
// (the overlay) and the picture of a list item that leads further (the drill-down accessory). A
// control with a factory of its own uses that one instead.
#include <functional>
#include <memory>

namespace rt {

class DisplayObject;
class Texture;
class TextEditor;
class TextRenderer;

class Toolkit {
public:
    using TextRendererFactory = std::function<std::shared_ptr<TextRenderer>()>;
    using TextEditorFactory = std::function<std::shared_ptr<TextEditor>()>;
    using OverlayFactory = std::function<std::shared_ptr<DisplayObject>()>;

    static const TextRendererFactory& textRendererFactory();
    static void setTextRendererFactory(TextRendererFactory factory);
    static const TextEditorFactory& textEditorFactory();
    static void setTextEditorFactory(TextEditorFactory factory);
    static const OverlayFactory& popUpOverlayFactory();
    static void setPopUpOverlayFactory(OverlayFactory factory);
    // The accessory picture of items that lead further (none by default).
    static const std::shared_ptr<Texture>& drillDownAccessoryTexture();
    static void setDrillDownAccessoryTexture(std::shared_ptr<Texture> texture);
    // Puts the three built-in factories back and takes the drill-down picture away.
    static void resetFactories();

    // What the factories in force make; the built-in product when a factory is empty or makes none.
    static std::shared_ptr<TextRenderer> createTextRenderer();
    static std::shared_ptr<TextEditor> createTextEditor();
    static std::shared_ptr<DisplayObject> createPopUpOverlay();

    // The built-in products: a text-field renderer, an editor on the stage's text input, and a black
    // quad at half opacity (the pop-up manager stretches it over the stage).
    static std::shared_ptr<TextRenderer> defaultTextRenderer();
    static std::shared_ptr<TextEditor> defaultTextEditor();
    static std::shared_ptr<DisplayObject> defaultPopUpOverlay();
};

}  // namespace rt
