/*
 * Checks the toolkit's own text renderer and stage text editor with a real font face, where sizes
 * depend on the face and most expectations are therefore bounds, not exact numbers. The fixture
 * installs the face and restores the default factories before a test builds a control, and clears
 * the font registry afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "UiTestSupport.h"
#include "display/FontRegistry.h"
#include "display/RenderSupport.h"
#include "display/TextField.h"
#include "ui/Label.h"
#include "ui/StageTextEditor.h"
#include "ui/TextFieldTextRenderer.h"
#include "ui/TextInput.h"
#include "ui/Toolkit.h"

namespace {

// The built-in text renderer and editor draw with the display list's text fields, so these tests
// need a TrueType face; they use one of the system's when it is there.
class DefaultRenderers : public uitest::UiTest {
protected:
    void SetUp() override {
        const char* face = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        // GTEST_SKIP returns from SetUp, so the lines below and the test body do not run; TearDown
        // still does.
        if (!std::filesystem::exists(face)) GTEST_SKIP() << "no TrueType face to draw with";
        rt::FontRegistry::instance().setFallbackFace(face);
        rt::Toolkit::resetFactories();
    }
    void TearDown() override { rt::FontRegistry::instance().clear(); }
};

TEST_F(DefaultRenderers, LabelMeasuresRealText) {
    rt::Label shortLabel("Hi");
    rt::Label longLabel("Hi there, welcome aboard");
    for (auto* l : {&shortLabel, &longLabel}) l->setTextFormat(rt::TextFormat("Any", 24, 0xFFFFFF));
    shortLabel.validate();
    EXPECT_NE(dynamic_cast<rt::TextFieldTextRenderer*>(shortLabel.textRenderer()), nullptr);
    EXPECT_GT(shortLabel.width(), 0);
    // The long text has 24 characters against 2, so a factor of 3 leaves ample slack for the
    // varying widths of a proportional face.
    EXPECT_GT(longLabel.width(), shortLabel.width() * 3);
    EXPECT_GT(shortLabel.height(), 20);
    longLabel.setWordWrap(true);
    longLabel.setWidth(120);
    // More than one and a half times the one-line height can only come from a second line.
    EXPECT_GT(longLabel.height(), shortLabel.height() * 1.5);
}

TEST_F(DefaultRenderers, TextInputTypesIntoTheStageEditorAndDraws) {
    auto input = std::make_shared<rt::TextInput>();
    input->setBackgroundSkin(skin(264, 60));
    input->setPadding(rt::Padding(10, 14, 10, 14));
    input->setTextEditorFormat(rt::TextFormat("Any", 24, 0xE5E5E5));
    stage.addChild(input);
    // dispatchTextInput names no target, so the input must hold the focus before the text is sent.
    input->setFocus();
    stage.dispatchTextInput("Guest");
    input->validate();
    auto* editor = dynamic_cast<rt::StageTextEditor*>(input->textEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->textField().text(), "Guest");
    EXPECT_TRUE(editor->caret().visible());
    EXPECT_GT(editor->caret().x(), 0);
    rt::RenderSupport support;
    stage.render(support);
    EXPECT_GE(support.numQuads(), 3u);  // background, text, caret
}

}  // namespace
