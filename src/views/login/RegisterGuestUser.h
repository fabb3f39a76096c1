#pragma once
// The guest-name popup: the welcome picture, a name input of at most 8 characters and an OK button
// (the text of id "ok_btn" on the "ok_btn" picture).
// OK and Enter submit: an empty name does nothing, a name of blanks only empties the input, any other
// name (exactly as typed) becomes the new guest's player record and the callback hears true. There is
// no way to cancel: the popup only ever reports acceptance. The input takes the focus as the popup
// comes on the stage, so the player types at once (a phone opens its keyboard on it).
//
// Building the popup replaces the theme's styling of text inputs for the rest of the run, with the
// input skin of the guest-name picture family.
#include <functional>
#include <memory>
#include <string>

#include "display/Sprite.h"

namespace rt {
class Button;
class Event;
class TextInput;
}  // namespace rt

class RegisterGuestUser : public rt::Sprite {
public:
    using Callback = std::function<void(bool isAccepted)>;

    static inline const std::string CLASS_NAME = "RegisterGuestUser";
    static constexpr size_t MAX_CHARS = 8;
    static inline const std::string NEW_GUEST_GENDER = "Male";
    // The text id of the OK button's word.
    static inline const std::string OK_LABEL_ID = "ok_btn";

    explicit RegisterGuestUser(Callback callback);
    ~RegisterGuestUser() override;

    // The name as typed so far.
    std::string text() const;
    // The OK button's and Enter's action.
    void submit();
    void dispose() override;

    std::shared_ptr<rt::TextInput> loginText;
    std::shared_ptr<rt::Button> loginButton;

    // Whether a text counts as blanks only: every piece of it split at " " is empty.
    static bool isBlank(const std::string& text);

private:
    static void registerInputStyling();
    void onOk(rt::Event& event);
    void onEnter(rt::Event& event);
    void onAddedToStage(rt::Event& event);

    Callback _callback;
};
