#pragma once
// The default text editor: the text (or its password mask) in a text field, with a caret at its end
// while the editor has the focus. Typing arrives through the stage's text input.
#include <memory>

#include "ui/TextEditor.h"

namespace rt {

class Quad;
class TextField;

class StageTextEditor : public TextEditor {
public:
    using KindSelf = StageTextEditor;
    using KindBase = TextEditor;

    StageTextEditor();
    ~StageTextEditor() override;

    Point measureText(double maxWidth) override;
    TextField& textField() { return *_field; }
    // The caret is shown only while the editor has the focus.
    const Quad& caret() const { return *_caret; }

protected:
    void draw() override;

private:
    void layoutCaret();

    std::shared_ptr<TextField> _field;
    std::shared_ptr<Quad> _caret;
};

}  // namespace rt
