#pragma once
// What a text input types into: one line of text that takes the stage's key and text focus, receives
// the text the platform delivers ("textInput" events: SDL text input on the desktop) and the
// Backspace and Return keys. The maximum number of characters counts code points, so typed or pasted
// text is cut at a code point boundary and never splits a multi-byte character. Text that is not
// well-formed UTF-8, and control characters, are dropped. Dispatches "change" whenever the text
// changes and "enter" on Return; the stage dispatches "focusIn" and "focusOut" on it.
//
// The text input makes its editor through the toolkit's text editor factory; subclasses decide how
// the text is shown (StageTextEditor is the default).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "display/Point.h"
#include "display/TextFormat.h"
#include "ui/Control.h"

namespace rt {

class KeyboardEvent;
class TextInputEvent;

class TextEditor : public Control {
public:
    using KindSelf = TextEditor;
    using KindBase = Control;

    // What a password shows in place of each character.
    static constexpr const char* PASSWORD_MASK = "*";

    TextEditor();
    ~TextEditor() override;

    const std::string& text() const { return _text; }
    // Any well-formed text (the limit applies to typing only).
    void setText(const std::string& text);
    // 0: no limit.
    size_t maxChars() const { return _maxChars; }
    void setMaxChars(size_t count) { _maxChars = count; }
    bool displayAsPassword() const { return _password; }
    void setDisplayAsPassword(bool on);
    bool isEditable() const { return _editable; }
    void setIsEditable(bool on);
    void setIsEnabled(bool on) override;

    const TextFormat& textFormat() const { return _format; }
    void setTextFormat(const TextFormat& format);
    const std::optional<TextFormat>& disabledTextFormat() const { return _disabledFormat; }
    void setDisabledTextFormat(const std::optional<TextFormat>& format);

    bool hasFocus() const { return _hasFocus; }
    // Takes the stage's focus and asks for text input (only on the stage, enabled and editable).
    void setFocus();
    void clearFocus();

    // Typing, as the platform delivers it: appended within the limit.
    void insertText(std::string_view typed);
    void deleteBackward();

    // The size one line of the text (or of a typical line when empty) needs.
    virtual Point measureText(double maxWidth) = 0;

protected:
    // The text as shown: the text itself, or one mask per character for a password.
    std::string displayedText() const;
    const TextFormat& currentFormat() const;

private:
    void onTextInput(TextInputEvent& e);
    void onKeyDown(KeyboardEvent& e);
    void onFocusIn(Event& e);
    void onFocusOut(Event& e);
    void onRemovedFromStage(Event& e);
    void changeText(std::string text);

    std::string _text;
    size_t _maxChars = 0;
    bool _password = false;
    bool _editable = true;
    bool _hasFocus = false;
    TextFormat _format;
    std::optional<TextFormat> _disabledFormat;
};

}  // namespace rt
