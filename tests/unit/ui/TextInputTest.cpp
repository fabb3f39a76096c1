/*
 * Checks text entry on two levels: the UTF-8 helpers on plain strings, then a text input on a
 * stage. Text and keys are dispatched to the stage, which passes them to the focused input, so
 * most tests call focus(), a tap on the field, before type() or key(). Lengths are counted in code
 * points throughout, whether for the limit, for backspace or for the password mask, and malformed
 * bytes never reach the stored text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "display/Keyboard.h"
#include "display/TextField.h"
#include "ui/StageTextEditor.h"
#include "ui/TextInput.h"
#include "ui/UiEvents.h"
#include "ui/Utf8.h"

namespace {

using rt::TextInput;
using rt::Utf8;

// Thai letters and marks are three bytes each, the emoji four.
const std::string kThai =
    "\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5";  // 6 code points
const std::string kGrin = "\xF0\x9F\x98\x80";
const std::string kCards = "\xF0\x9F\x83\x8F";

TEST(Utf8, CountsAndCutsInCodePoints) {
    EXPECT_EQ(Utf8::countCodePoints("abc"), 3u);
    EXPECT_EQ(Utf8::countCodePoints(kThai), 6u);
    EXPECT_EQ(Utf8::countCodePoints(kGrin + "a" + kCards), 3u);
    EXPECT_EQ(Utf8::truncate(kGrin + kCards + "z", 1), kGrin);
    // Two letters of three bytes each, so the cut falls after byte 6.
    EXPECT_EQ(Utf8::truncate(kThai, 2), kThai.substr(0, 6));
    EXPECT_EQ(Utf8::dropLast("a" + kGrin), "a");
    EXPECT_EQ(Utf8::dropLast(""), "");
}

// The overlong and surrogate sequences have the right pattern of lead and continuation bytes, so a
// decoder that checked only the pattern would accept them. They have to be refused by value.
TEST(Utf8, MalformedBytesCountAsNothingAndAreDropped) {
    const std::string stray = "\x80";              // a lone continuation byte
    const std::string overlong = "\xC0\xAF";       // "/" written in two bytes
    const std::string surrogate = "\xED\xA0\x80";  // U+D800
    const std::string cut = "\xF0\x9F\x98";        // an emoji missing its last byte
    // The cut emoji comes last, so its missing byte is also the end of the string, while the other
    // bad sequences sit between two good letters that must survive.
    std::string text = "a" + stray + overlong + surrogate + "b" + cut;
    EXPECT_EQ(Utf8::countCodePoints(text), 2u);
    EXPECT_EQ(Utf8::sanitize(text), "ab");
    // Tab and newline go as well as DEL.
    EXPECT_EQ(Utf8::withoutControlCharacters("a\tb\nc\x7F"), "abc");
}

// The input covers x 100 to 300 and y 100 to 140, so a tap at (150, 120) hits it and one at (10,
// 700) misses.
class TextInputOnStage : public uitest::UiTest {
protected:
    TextInputOnStage() : input(std::make_shared<TextInput>()) {
        input->setBackgroundSkin(skin(200, 40));
        input->setPosition(100, 100);
        stage.addChild(input);
        input->validate();
    }
    // A failed ASSERT returns from this helper only; the test that called it carries on.
    void focus() {
        tap(150, 120);
        ASSERT_TRUE(input->hasFocus());
    }
    // Goes to the stage and not to the input, so the text arrives only if the input has the focus.
    void type(const std::string& text) { stage.dispatchTextInput(text); }
    void key(std::uint32_t code) { stage.dispatchKey(rt::Events::KEY_DOWN, code); }

    std::shared_ptr<TextInput> input;
};

// One row of the limit table. Each string in `typed` is dispatched as a single text event, so a
// long one acts like a paste. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct LimitCase {
    const char* name;
    size_t maxChars;
    std::vector<std::string> typed;
    std::string expected;
};

class TextInputLimit : public TextInputOnStage, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(TextInputLimit, MaxCharsCountsCodePointsAndCutsAtABoundary) {
    const LimitCase& c = GetParam();
    input->setMaxChars(c.maxChars);
    focus();
    for (const auto& t : c.typed) type(t);
    EXPECT_EQ(input->text(), c.expected);
    EXPECT_LE(Utf8::countCodePoints(input->text()), c.maxChars);
}

// With a limit of 8, six Thai letters typed twice leave room for two of the second six, which is
// its first 6 bytes. In the mixed case "a", the emoji, one Thai letter and "b" fill the limit of
// 4, so "c" is refused. In the last case the half emoji is dropped at once and not kept to be
// completed by the next event.
INSTANTIATE_TEST_SUITE_P(
    Table, TextInputLimit,
    ::testing::Values(LimitCase{"EightAsciiLetters", 8, {"abcdefgh", "i"}, "abcdefgh"},
                      LimitCase{"PasteCutToTheLimit", 8, {"abcdefghijk"}, "abcdefgh"},
                      LimitCase{"ThaiLettersAreOneEach", 8, {kThai, kThai}, kThai + kThai.substr(0, 6)},
                      LimitCase{
                          "EmojiAreOneEach", 3, {kGrin + kCards + kGrin + kCards}, kGrin + kCards + kGrin},
                      LimitCase{"MixedOneAtATime",
                                4,
                                {"a", kGrin, kThai.substr(0, 3), "b", "c"},
                                "a" + kGrin + kThai.substr(0, 3) + "b"},
                      LimitCase{"MalformedTypingIgnored", 8, {"\xF0\x9F", "ok\x80"}, "ok"}),
    [](const ::testing::TestParamInfo<LimitCase>& p) { return std::string(p.param.name); });

TEST_F(TextInputOnStage, BackspaceRemovesWholeCharactersAndEveryChangeIsReported) {
    int changes = 0;
    input->addEventListener(rt::UiEvents::CHANGE, [&](rt::Event&) { ++changes; });
    focus();
    type("a" + kGrin);
    key(rt::Keyboard::BACKSPACE);
    EXPECT_EQ(input->text(), "a");
    key(rt::Keyboard::BACKSPACE);
    key(rt::Keyboard::BACKSPACE);  // nothing left: no change
    EXPECT_EQ(input->text(), "");
    // Typing both characters in one event is one change, and the two backspaces that removed
    // something are the others.
    EXPECT_EQ(changes, 3);
}

TEST_F(TextInputOnStage, ReturnDispatchesEnterOnlyWhileFocused) {
    int enters = 0;
    input->addEventListener(rt::UiEvents::ENTER, [&](rt::Event&) { ++enters; });
    // Sent before the input has the focus, so it must not count.
    key(rt::Keyboard::ENTER);
    EXPECT_EQ(enters, 0);
    focus();
    type("Bob");
    key(rt::Keyboard::ENTER);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(input->text(), "Bob");
}

TEST_F(TextInputOnStage, TypingReachesOnlyTheFocusedInput) {
    type("lost");
    EXPECT_EQ(input->text(), "");
    focus();
    // The stage's request for text input follows the focus: on here, off again once the focus is
    // lost.
    EXPECT_TRUE(stage.textInputRequested());
    type("kept");
    tap(10, 700);  // a touch elsewhere takes the focus away
    EXPECT_FALSE(input->hasFocus());
    EXPECT_FALSE(stage.textInputRequested());
    type("lost");
    EXPECT_EQ(input->text(), "kept");
}

TEST_F(TextInputOnStage, RemovingTheFocusedInputTurnsTextInputOff) {
    focus();
    input->removeFromParent();
    EXPECT_FALSE(input->hasFocus());
    EXPECT_FALSE(stage.textInputRequested());
}

TEST_F(TextInputOnStage, NotEditableOrDisabledInputTakesNoFocusOrTyping) {
    input->setIsEditable(false);
    tap(150, 120);
    EXPECT_FALSE(input->hasFocus());
    // Made editable again first, so that being disabled is the only reason left for refusing the
    // next tap.
    input->setIsEditable(true);
    input->setIsEnabled(false);
    tap(150, 120);
    EXPECT_FALSE(input->hasFocus());
    input->setIsEnabled(true);
    focus();
    input->setIsEnabled(false);  // disabling drops the focus
    EXPECT_FALSE(input->hasFocus());
    type("x");
    EXPECT_EQ(input->text(), "");
}

TEST_F(TextInputOnStage, PasswordShowsOneMaskPerCharacter) {
    input->setDisplayAsPassword(true);
    focus();
    type("p" + kGrin + "w");
    input->validate();
    // The mask is visible only in the editor's own text field; the input's text() still returns
    // what was typed. The emoji's four bytes make one asterisk.
    auto* editor = dynamic_cast<rt::StageTextEditor*>(input->textEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->textField().text(), "***");
    EXPECT_EQ(input->text(), "p" + kGrin + "w");
}

TEST_F(TextInputOnStage, PromptShowsOnlyWhileEmptyAndUnfocused) {
    input->setPrompt("Your name");
    // Three states are checked: empty without focus shows the prompt, empty with focus hides it,
    // and filled without focus hides it too.
    input->validate();
    EXPECT_TRUE(input->promptRenderer()->visible());
    focus();
    input->validate();
    EXPECT_FALSE(input->promptRenderer()->visible());
    type("A");
    input->clearFocus();
    input->validate();
    EXPECT_FALSE(input->promptRenderer()->visible());
}

TEST_F(TextInputOnStage, FocusedBackgroundWhileFocused) {
    auto normal = skin(200, 40, 0x111111);
    auto focused = skin(200, 40, 0x222222);
    input->setBackgroundSkin(normal);
    input->setBackgroundFocusedSkin(focused);
    input->validate();
    EXPECT_EQ(input->currentBackgroundSkin(), normal.get());
    // The skin is chosen during validation, so validate() follows the change of focus before the
    // skin is read.
    focus();
    input->validate();
    EXPECT_EQ(input->currentBackgroundSkin(), focused.get());
}

TEST_F(TextInputOnStage, SetTextIsNotLimitedAndIsSanitised) {
    input->setMaxChars(2);
    // Text set by code may exceed the limit of 2, but the malformed byte is still removed.
    input->setText("abc\xFF");
    EXPECT_EQ(input->text(), "abc");
    focus();
    // Already over the limit, so typing adds nothing, and the existing three letters are not cut
    // back either.
    type("d");
    EXPECT_EQ(input->text(), "abc");
}

}  // namespace
