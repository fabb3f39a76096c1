/*
 * Combines a text editor, a prompt and state-dependent background skins into one entry field.
 * Properties are kept in the input and handed to the editor, which is created in initialize; from
 * then on the text changes in the editor first and returns through onEditorChange. Focus belongs
 * to the editor as well, and its events make the input restyle itself, pass the event on and start
 * or stop watching the stage for touches outside. draw picks the skin, measures editor and prompt,
 * and lays both out inside the padding.
 */
#include "ui/TextInput.h"

#include <algorithm>
#include <cmath>

#include "display/Stage.h"
#include "display/TouchEvent.h"
#include "ui/TextEditor.h"
#include "ui/TextRenderer.h"
#include "ui/Toolkit.h"
#include "ui/UiEvents.h"
#include "ui/Utf8.h"

namespace rt {

TextInput::TextInput() {
    addEventListener(Events::TOUCH, this, &TextInput::onTouch);
}

TextInput::~TextInput() {
    // The stage's listener captures this input and must not outlast it.
    watchStage(false);
}

void TextInput::setText(const std::string& text) {
    std::string clean = Utf8::sanitize(text);
    // Before the first validation there is no editor, so the text is stored and announced below;
    // initialize passes it on later.
    if (_editor) {
        _editor->setText(clean);  // its "change" comes back through onEditorChange
        return;
    }
    if (clean == _text) return;
    _text = std::move(clean);
    invalidate(INVALIDATION_DATA);
    dispatchEventWith(UiEvents::CHANGE);
}

void TextInput::setPrompt(const std::string& prompt) {
    if (_prompt == prompt) return;
    _prompt = prompt;
    invalidate(INVALIDATION_DATA);
}

void TextInput::setMaxChars(size_t count) {
    _maxChars = count;
    pushEditorProperties();
}

void TextInput::setDisplayAsPassword(bool on) {
    _password = on;
    pushEditorProperties();
    invalidate(INVALIDATION_DATA);
}

void TextInput::setIsEditable(bool on) {
    _editable = on;
    pushEditorProperties();
    invalidate(INVALIDATION_STATE);
}

void TextInput::setIsEnabled(bool on) {
    // Has to come first, because pushEditorProperties reads isEnabled().
    Control::setIsEnabled(on);
    pushEditorProperties();
}

void TextInput::setPadding(const Padding& p) {
    if (_padding == p) return;
    _padding = p;
    invalidate(INVALIDATION_STYLES);
}

void TextInput::setBackgroundSkin(std::shared_ptr<DisplayObject> skin) {
    _skin = Skin::of(std::move(skin));
    invalidate(INVALIDATION_SKIN);
}

void TextInput::setBackgroundDisabledSkin(std::shared_ptr<DisplayObject> skin) {
    _disabledSkin = Skin::of(std::move(skin));
    invalidate(INVALIDATION_SKIN);
}

void TextInput::setBackgroundFocusedSkin(std::shared_ptr<DisplayObject> skin) {
    _focusedSkin = Skin::of(std::move(skin));
    invalidate(INVALIDATION_SKIN);
}

void TextInput::setTextEditorFormat(const std::optional<TextFormat>& format) {
    _editorFormat = format;
    invalidate(INVALIDATION_STYLES);
}

void TextInput::setTextEditorDisabledFormat(const std::optional<TextFormat>& format) {
    _editorDisabledFormat = format;
    invalidate(INVALIDATION_STYLES);
}

void TextInput::setPromptFormat(const std::optional<TextFormat>& format) {
    _promptFormat = format;
    invalidate(INVALIDATION_STYLES);
}

void TextInput::setTextEditorFactory(TextEditorFactory factory) {
    _editorFactory = std::move(factory);
}
void TextInput::setPromptFactory(TextRendererFactory factory) {
    _promptFactory = std::move(factory);
}

bool TextInput::hasFocus() const {
    return _editor && _editor->hasFocus();
}

void TextInput::setFocus() {
    // The editor is made during the first validation, so validating here lets a new input be
    // focused before its first layout.
    validate();
    if (_editor) _editor->setFocus();
}

void TextInput::clearFocus() {
    if (_editor) _editor->clearFocus();
}

DisplayObject* TextInput::hitTest(const Point& local) {
    // Keeps the inherited decision on whether the point hits, but reports the input in place of
    // the child that was hit.
    return Control::hitTest(local) ? this : nullptr;
}

void TextInput::dispose() {
    if (isDisposed()) return;
    watchStage(false);
    // At most one of the three skins is on display at a time, so all are disposed here without
    // relying on the display tree to reach them.
    for (auto* skin : {&_skin, &_disabledSkin, &_focusedSkin}) {
        if (*skin && (*skin)->object) (*skin)->object->dispose();
    }
    Control::dispose();
}

void TextInput::initialize() {
    _editor = _editorFactory ? _editorFactory() : nullptr;
    // Used when no factory is set and also when the factory returns null.
    if (!_editor) _editor = Toolkit::createTextEditor();
    _editor->setStyleName(DEFAULT_CHILD_STYLE_NAME_TEXT_EDITOR);
    // Set before the change listener is attached, so that handing over the stored text is not
    // announced as a change a second time.
    _editor->setText(_text);
    _editor->addEventListener(UiEvents::CHANGE, this, &TextInput::onEditorChange);
    _editor->addEventListener(UiEvents::ENTER, this, &TextInput::onEditorEnter);
    _editor->addEventListener(UiEvents::FOCUS_IN, this, &TextInput::onEditorFocusIn);
    _editor->addEventListener(UiEvents::FOCUS_OUT, this, &TextInput::onEditorFocusOut);
    pushEditorProperties();
    addChild(_editor);

    _promptRenderer = _promptFactory ? _promptFactory() : nullptr;
    if (!_promptRenderer) _promptRenderer = Toolkit::createTextRenderer();
    _promptRenderer->setStyleName(DEFAULT_CHILD_STYLE_NAME_PROMPT);
    _promptRenderer->setTouchable(false);
    addChild(_promptRenderer);
}

void TextInput::pushEditorProperties() {
    // Setters may run before initialize; their values wait in the fields and are delivered by the
    // call made there.
    if (!_editor) return;
    _editor->setMaxChars(_maxChars);
    _editor->setDisplayAsPassword(_password);
    _editor->setIsEditable(_editable);
    _editor->setIsEnabled(isEnabled());
}

void TextInput::refreshSkin() {
    // The last match wins, so a focused skin goes before a disabled one. A state without a skin of
    // its own falls back to the normal skin, and if that is unset too, null is passed on.
    const std::optional<Skin>* chosen = &_skin;
    if (!isEnabled() && _disabledSkin) chosen = &_disabledSkin;
    if (hasFocus() && _focusedSkin) chosen = &_focusedSkin;
    showSkin(*chosen ? &**chosen : nullptr, _shownSkin, _shownSkinInfo);
}

void TextInput::draw() {
    refreshSkin();
    // An unset format is skipped and not reset, so the editor keeps the last one it was given.
    if (_editorFormat) _editor->setTextFormat(*_editorFormat);
    if (_editorDisabledFormat) _editor->setDisabledTextFormat(_editorDisabledFormat);
    if (_promptFormat) _promptRenderer->setTextFormat(*_promptFormat);
    _promptRenderer->setText(_prompt);
    _promptRenderer->setIsEnabled(isEnabled());
    // Depends on the focus as well as on the text, which is why both focus handlers invalidate the
    // input.
    _promptRenderer->setVisible(!_prompt.empty() && _text.empty() && !hasFocus());

    // An infinite limit asks for the natural size of the line, independent of the input's present
    // width.
    Point typed = _editor->measureText(std::numeric_limits<double>::infinity());
    Point prompt =
        _prompt.empty() ? Point{} : _promptRenderer->measureText(std::numeric_limits<double>::infinity());
    // The prompt counts even while hidden, so the input does not shrink when typing begins. With 8
    // of padding on each side, text of 120, a prompt of 150 and a skin of 100, the width is
    // max(100, 16 + 150) = 166.
    double w = std::max(_shownSkinInfo.width, _padding.horizontal() + std::max(typed.x, prompt.x));
    double h = std::max(_shownSkinInfo.height, _padding.vertical() + std::max(typed.y, prompt.y));
    setSizeInternal(w, h);

    // Read only after setSizeInternal, since a size set from outside may differ from the measured
    // one. The skin fills this final size.
    double aw = actualWidth(), ah = actualHeight();
    if (_shownSkin) {
        _shownSkin->setPosition(0, 0);
        _shownSkin->setWidth(aw);
        _shownSkin->setHeight(ah);
    }
    // An input 200 wide with 16 of padding leaves 184; padding larger than the input leaves 0.
    double innerW = std::max(0.0, aw - _padding.horizontal());
    double innerH = std::max(0.0, ah - _padding.vertical());
    _editor->setPosition(_padding.left, _padding.top);
    _editor->setSize(innerW, innerH);
    // Validated at once so that the children are laid out in the same pass as the input.
    _editor->validate();
    _promptRenderer->setPosition(_padding.left, _padding.top);
    _promptRenderer->setSize(innerW, innerH);
    _promptRenderer->validate();
}

void TextInput::onTouch(TouchEvent& e) {
    if (!isEnabled() || !_editable || hasFocus()) return;
    const Touch* t = e.getTouch(this, TouchPhase::Ended);
    if (!t) return;
    Stage* s = stage();
    // Tests again at the point where the touch ended, so a press that is dragged off the input
    // before release does not focus it.
    DisplayObject* hit = s ? s->hitTest(t->getLocation()) : nullptr;
    if (hit && contains(hit)) setFocus();
}

void TextInput::onEditorChange(Event&) {
    // Copied before dispatching, so that listeners reading text() on the input get the new value.
    // Typing and setText both arrive here.
    _text = _editor->text();
    invalidate(INVALIDATION_DATA);
    dispatchEventWith(UiEvents::CHANGE);
}

void TextInput::onEditorEnter(Event&) {
    dispatchEventWith(UiEvents::ENTER);
}

void TextInput::onEditorFocusIn(Event&) {
    // Touches on the stage matter only while the editor is focused, so the listener lives from
    // focus gain to focus loss.
    watchStage(true);
    invalidate(INVALIDATION_STATE);
    dispatchEventWith(UiEvents::FOCUS_IN);
}

void TextInput::onEditorFocusOut(Event&) {
    watchStage(false);
    invalidate(INVALIDATION_STATE);
    dispatchEventWith(UiEvents::FOCUS_OUT);
}

void TextInput::watchStage(bool on) {
    // Any earlier listener goes first, so repeated calls leave at most one. It is removed from the
    // remembered stage and not from stage(), which may no longer return the same one. The weak
    // pointer keeps the input from prolonging the stage's life.
    if (auto watched = _watchedStage.lock()) watched->removeEventListener(_stageListener);
    _watchedStage.reset();
    _stageListener = 0;
    if (!on) return;
    Stage* s = stage();
    auto held = s ? s->weak_from_this().lock() : nullptr;
    // No stage, or one not owned by a shared pointer, means nothing is watched.
    if (!held) return;
    _stageListener = held->addEventListener(
        Events::TOUCH,
        [this](Event& e) {
            if (auto* touch = dynamic_cast<TouchEvent*>(&e)) onStageTouch(*touch);
        },
        this);
    _watchedStage = held;
}

void TextInput::onStageTouch(TouchEvent& e) {
    for (const Touch* t : e.getTouches(nullptr, TouchPhase::Began)) {
        DisplayObject* target = t->target();
        // A touch without a target counts as outside. Touches on the input or its children keep
        // the focus.
        if (!target || !contains(target)) {
            clearFocus();
            // One outside touch is enough; the others cannot change the result.
            return;
        }
    }
}

}  // namespace rt
