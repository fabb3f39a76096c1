#pragma once
// A one-line text entry: a background skin per state (normal, disabled, focused), a text editor from
// the toolkit's factory inside the padding, and a prompt shown while the input is empty and not
// focused. A tap focuses it (when enabled and editable); a touch that begins anywhere else on the
// stage takes the focus away. Dispatches "change" for every change of the text, "enter" on Return,
// "focusIn" and "focusOut". The maximum number of characters counts code points (see TextEditor).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Signal.h"
#include "display/TextFormat.h"
#include "ui/Control.h"
#include "ui/Padding.h"
#include "ui/Skin.h"

namespace rt {

class TextEditor;
class TextRenderer;
class TouchEvent;

class TextInput : public Control {
public:
    using KindSelf = TextInput;
    using KindBase = Control;
    using TextEditorFactory = std::function<std::shared_ptr<TextEditor>()>;
    using TextRendererFactory = std::function<std::shared_ptr<TextRenderer>()>;

    static constexpr const char* DEFAULT_CHILD_STYLE_NAME_TEXT_EDITOR = "rt-text-input-text-editor";
    static constexpr const char* DEFAULT_CHILD_STYLE_NAME_PROMPT = "rt-text-input-prompt";

    TextInput();
    ~TextInput() override;

    const std::string& text() const { return _text; }
    void setText(const std::string& text);
    const std::string& prompt() const { return _prompt; }
    void setPrompt(const std::string& prompt);
    // 0: no limit. Counted in code points; applies to typing, not to setText.
    size_t maxChars() const { return _maxChars; }
    void setMaxChars(size_t count);
    bool displayAsPassword() const { return _password; }
    void setDisplayAsPassword(bool on);
    bool isEditable() const { return _editable; }
    void setIsEditable(bool on);
    void setIsEnabled(bool on) override;

    const Padding& padding() const { return _padding; }
    void setPadding(const Padding& p);

    void setBackgroundSkin(std::shared_ptr<DisplayObject> skin);
    void setBackgroundDisabledSkin(std::shared_ptr<DisplayObject> skin);
    void setBackgroundFocusedSkin(std::shared_ptr<DisplayObject> skin);
    DisplayObject* currentBackgroundSkin() const { return _shownSkin.get(); }

    // Formats handed to the editor and the prompt (unset: theirs stay).
    const std::optional<TextFormat>& textEditorFormat() const { return _editorFormat; }
    void setTextEditorFormat(const std::optional<TextFormat>& format);
    void setTextEditorDisabledFormat(const std::optional<TextFormat>& format);
    const std::optional<TextFormat>& promptFormat() const { return _promptFormat; }
    void setPromptFormat(const std::optional<TextFormat>& format);

    // Factories of this input's own (empty: the toolkit's); they take effect before the first validation.
    void setTextEditorFactory(TextEditorFactory factory);
    void setPromptFactory(TextRendererFactory factory);
    // Null until the first validation.
    TextEditor* textEditor() const { return _editor.get(); }
    TextRenderer* promptRenderer() const { return _promptRenderer.get(); }

    bool hasFocus() const;
    void setFocus();
    void clearFocus();

    // The input itself is the target of every touch on it: its background changes with the focus.
    DisplayObject* hitTest(const Point& local) override;
    void dispose() override;

protected:
    void initialize() override;
    void draw() override;

private:
    void onTouch(TouchEvent& e);
    void onEditorChange(Event& e);
    void onEditorEnter(Event& e);
    void onEditorFocusIn(Event& e);
    void onEditorFocusOut(Event& e);
    void onStageTouch(TouchEvent& e);
    void watchStage(bool on);
    void pushEditorProperties();
    void refreshSkin();

    std::string _text;
    std::string _prompt;
    size_t _maxChars = 0;
    bool _password = false;
    bool _editable = true;
    Padding _padding;
    std::optional<Skin> _skin;
    std::optional<Skin> _disabledSkin;
    std::optional<Skin> _focusedSkin;
    std::shared_ptr<DisplayObject> _shownSkin;
    Skin _shownSkinInfo;
    std::optional<TextFormat> _editorFormat;
    std::optional<TextFormat> _editorDisabledFormat;
    std::optional<TextFormat> _promptFormat;
    TextEditorFactory _editorFactory;
    TextRendererFactory _promptFactory;
    std::shared_ptr<TextEditor> _editor;
    std::shared_ptr<TextRenderer> _promptRenderer;
    std::weak_ptr<DisplayObject> _watchedStage;
    ListenerId _stageListener = 0;
};

}  // namespace rt
