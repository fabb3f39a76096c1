/*
 * Holds the text being edited and turns the stage's focus, text and key events into changes of it.
 * Typing passes through insertText and deleting through deleteBackward; both end in changeText, as
 * setText does, so there is a single place that stores, invalidates and dispatches. The focus flag
 * follows the stage's focusIn and focusOut events and gates the input handlers. Subclasses draw
 * what displayedText and currentFormat return.
 */
#include "ui/TextEditor.h"

#include "display/Keyboard.h"
#include "display/KeyboardEvent.h"
#include "display/Stage.h"
#include "display/TextInputEvent.h"
#include "ui/UiEvents.h"
#include "ui/Utf8.h"

namespace rt {

TextEditor::TextEditor() {
    _format.hAlign = HAlign::Left;
    _format.vAlign = VAlign::Center;
    addEventListener(Events::TEXT_INPUT, this, &TextEditor::onTextInput);
    addEventListener(Events::KEY_DOWN, this, &TextEditor::onKeyDown);
    addEventListener(Events::FOCUS_IN, this, &TextEditor::onFocusIn);
    addEventListener(Events::FOCUS_OUT, this, &TextEditor::onFocusOut);
    addEventListener(Events::REMOVED_FROM_STAGE, this, &TextEditor::onRemovedFromStage);
}

TextEditor::~TextEditor() = default;

void TextEditor::setText(const std::string& text) {
    changeText(Utf8::sanitize(text));
}

void TextEditor::changeText(std::string text) {
    // Setting the same text again stays silent, so listeners that write the text back do not loop.
    if (text == _text) return;
    _text = std::move(text);
    invalidate(INVALIDATION_DATA);
    dispatchEventWith(UiEvents::CHANGE);
}

void TextEditor::setDisplayAsPassword(bool on) {
    if (_password == on) return;
    _password = on;
    invalidate(INVALIDATION_DATA);
}

void TextEditor::setIsEditable(bool on) {
    if (_editable == on) return;
    _editable = on;
    // A read-only editor would otherwise keep the focus and the platform's text input.
    if (!on) clearFocus();
    invalidate(INVALIDATION_STATE);
}

void TextEditor::setIsEnabled(bool on) {
    if (!on) clearFocus();
    Control::setIsEnabled(on);
}

void TextEditor::setTextFormat(const TextFormat& format) {
    if (_format == format) return;
    _format = format;
    invalidate(INVALIDATION_STYLES);
}

void TextEditor::setDisabledTextFormat(const std::optional<TextFormat>& format) {
    if (_disabledFormat == format) return;
    _disabledFormat = format;
    invalidate(INVALIDATION_STYLES);
}

void TextEditor::setFocus() {
    Stage* s = stage();
    if (!s || !isEnabled() || !_editable) return;
    s->setFocus(this);
}

void TextEditor::clearFocus() {
    Stage* s = stage();
    // Checks the owner first, so that calling this on an unfocused editor does not take the focus
    // from another object. _hasFocus is left to onFocusOut.
    if (s && s->focus() == this) s->setFocus(nullptr);
}

void TextEditor::insertText(std::string_view typed) {
    std::string clean = Utf8::withoutControlCharacters(Utf8::sanitize(typed));
    if (_maxChars > 0) {
        size_t used = Utf8::countCodePoints(_text);
        // setText ignores the limit, so the text may already be longer than allowed. Returning
        // here also keeps the unsigned subtraction below from wrapping around, as 5 - 8 would.
        if (used >= _maxChars) return;
        // Only the part that fits is kept: with a limit of 5 and "abc" present, typing "wxyz"
        // gives "abcwx".
        clean = Utf8::truncate(clean, _maxChars - used);
    }
    if (clean.empty()) return;
    changeText(_text + clean);
}

void TextEditor::deleteBackward() {
    changeText(Utf8::dropLast(_text));
}

std::string TextEditor::displayedText() const {
    if (!_password) return _text;
    std::string masked;
    // Counts code points, not bytes, so an "é" stored in two bytes shows one mask.
    for (size_t i = Utf8::countCodePoints(_text); i > 0; --i) masked += PASSWORD_MASK;
    return masked;
}

const TextFormat& TextEditor::currentFormat() const {
    // Without a disabled format, a disabled editor keeps the normal one.
    if (!isEnabled() && _disabledFormat) return *_disabledFormat;
    return _format;
}

void TextEditor::onTextInput(TextInputEvent& e) {
    if (!_hasFocus || !_editable || !isEnabled()) return;
    insertText(e.text());
}

void TextEditor::onKeyDown(KeyboardEvent& e) {
    if (!_hasFocus) return;
    if (e.keyCode() == Keyboard::BACKSPACE && _editable && isEnabled()) {
        deleteBackward();
    } else if (e.keyCode() == Keyboard::ENTER) {
        dispatchEventWith(UiEvents::ENTER);
    }
}

void TextEditor::onFocusIn(Event&) {
    // Set here and not in setFocus, so the flag is also right when other code gives this editor
    // the stage's focus directly.
    _hasFocus = true;
    if (Stage* s = stage()) s->requestTextInput(true);
    invalidate(INVALIDATION_STATE);
}

void TextEditor::onFocusOut(Event&) {
    // A focus loss without a matching gain must not switch off text input that this editor did not
    // request.
    if (!_hasFocus) return;
    _hasFocus = false;
    if (Stage* s = stage()) s->requestTextInput(false);
    invalidate(INVALIDATION_STATE);
}

void TextEditor::onRemovedFromStage(Event&) {
    // The stage forgets a focus that left it without telling anyone; letting go here keeps the
    // platform's text input from staying on for an editor nobody sees.
    clearFocus();
}

}  // namespace rt
