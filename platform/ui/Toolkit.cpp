/*
 * Keeps one program-wide set of factories and a shared texture, and turns the factories into new
 * objects on demand. The setters replace an entry in that set and the create calls read it when
 * they run, so a new factory affects later products and leaves earlier ones as they were.
 */
#include "ui/Toolkit.h"

#include "display/Quad.h"
#include "display/Texture.h"
#include "ui/StageTextEditor.h"
#include "ui/TextFieldTextRenderer.h"

namespace rt {
namespace {

struct Factories {
    Toolkit::TextRendererFactory textRenderer = &Toolkit::defaultTextRenderer;
    Toolkit::TextEditorFactory textEditor = &Toolkit::defaultTextEditor;
    Toolkit::OverlayFactory overlay = &Toolkit::defaultPopUpOverlay;
    std::shared_ptr<Texture> drillDown;
};

// The set is built on the first call, so static initializers in other files can use the toolkit
// without depending on their order.
Factories& factories() {
    static Factories f;
    return f;
}

constexpr double kOverlaySize = 100;
constexpr double kOverlayAlpha = 0.5;

}  // namespace

const Toolkit::TextRendererFactory& Toolkit::textRendererFactory() {
    return factories().textRenderer;
}
void Toolkit::setTextRendererFactory(TextRendererFactory factory) {
    factories().textRenderer = std::move(factory);
}
const Toolkit::TextEditorFactory& Toolkit::textEditorFactory() {
    return factories().textEditor;
}
void Toolkit::setTextEditorFactory(TextEditorFactory factory) {
    factories().textEditor = std::move(factory);
}
const Toolkit::OverlayFactory& Toolkit::popUpOverlayFactory() {
    return factories().overlay;
}
void Toolkit::setPopUpOverlayFactory(OverlayFactory factory) {
    factories().overlay = std::move(factory);
}
const std::shared_ptr<Texture>& Toolkit::drillDownAccessoryTexture() {
    return factories().drillDown;
}
void Toolkit::setDrillDownAccessoryTexture(std::shared_ptr<Texture> texture) {
    factories().drillDown = std::move(texture);
}
void Toolkit::resetFactories() {
    // Assigning a default-built set runs the member initializers again. References handed out by
    // the getters stay valid and show the new content.
    factories() = Factories{};
}

std::shared_ptr<TextRenderer> Toolkit::createTextRenderer() {
    const auto& f = factories().textRenderer;
    // The test comes first because calling an empty std::function throws. A null product takes the
    // same way out as an empty factory, so callers get an object either way.
    auto made = f ? f() : nullptr;
    return made ? made : defaultTextRenderer();
}

std::shared_ptr<TextEditor> Toolkit::createTextEditor() {
    const auto& f = factories().textEditor;
    auto made = f ? f() : nullptr;
    return made ? made : defaultTextEditor();
}

std::shared_ptr<DisplayObject> Toolkit::createPopUpOverlay() {
    const auto& f = factories().overlay;
    auto made = f ? f() : nullptr;
    return made ? made : defaultPopUpOverlay();
}

std::shared_ptr<TextRenderer> Toolkit::defaultTextRenderer() {
    return std::make_shared<TextFieldTextRenderer>();
}

std::shared_ptr<TextEditor> Toolkit::defaultTextEditor() {
    return std::make_shared<StageTextEditor>();
}

std::shared_ptr<DisplayObject> Toolkit::defaultPopUpOverlay() {
    auto quad = std::make_shared<Quad>(kOverlaySize, kOverlaySize, 0x000000);
    quad->setAlpha(kOverlayAlpha);
    return quad;
}

}  // namespace rt
